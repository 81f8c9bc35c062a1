#include <stdint.h>
#include <unistd.h>

#include <string>
#include <vector>

#include <plist/plist.h>

#include "child_run.h"
#include "device_generator.h"
#include "fifo_watch.h"
#include "hostile_plist.h"
#include "plist_guard.h"
#include "trevanto_test.h"

namespace {

using hostile_plist::NestedArrays;

std::string Wrap(const std::string& body) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist PUBLIC "
         "\"-//Apple//DTD PLIST 1.0//EN\" \"x.dtd\">\n<plist version=\"1.0\">" +
         body + "</plist>\n";
}

std::string Repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

class PlistGuardTest : public TrevantoTest {};

// Within the limit: <plist> plus 255 arrays.
const int kDeepestAccepted = plist_guard::kMaxDepth - 1;

TEST_F(PlistGuardTest, RefusesDocumentsThatNestTooDeep) {
  struct Case {
    const char* what;
    std::string text;
    bool parsed;
  } const cases[] = {
      {"ordinary list",
       Wrap("<dict><key>item</key><array><dict><key>title</key>"
            "<string>a &lt;b&gt;</string></dict></array></dict>"),
       true},
      {"at the limit", Wrap(NestedArrays(kDeepestAccepted)), true},
      {"one past the limit", Wrap(NestedArrays(kDeepestAccepted + 1)), false},
      {"crashing depth", hostile_plist::DeepDocument("", hostile_plist::kCrashingLevels),
       false},
      {"deep dictionaries",
       Wrap(Repeat("<dict><key>k</key>", 300) + "<true/>" + Repeat("</dict>", 300)),
       false},
      {"self-closed elements do not nest",
       Wrap("<array>" + Repeat("<dict/><array/>", 1000) + "</array>"), true},
      {"tags in comments and CDATA do not count",
       Wrap("<!-- " + Repeat("<array>", 1000) + " --><array><string><![CDATA[" +
            Repeat("<dict>", 1000) + "]]></string></array>"),
       true},
      // The property-list library would end the tag there: see below.
      {"'>' in an attribute value", Wrap("<array a=\"x>y\"><true/></array>"), false},
      {"stray closing tags make no room",
       Wrap(Repeat("</array>", 1000) + NestedArrays(kDeepestAccepted + 50)), false},
      {"binary list", std::string("bplist00\xd0\x08\x00\x00\x00\x00\x00\x00\x01\x01", 16) +
                          std::string(24, '\0'),
       false},
      {"empty", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    plist_t tree = plist_guard::ParseXml(c.text.data(), c.text.size());
    EXPECT_EQ(tree != NULL, c.parsed);
    if (tree) plist_free(tree);
  }
}

// How a child process that parses `text` ended: kParsed or kRefused, or a
// signal when the property-list library took it down.
const char kParsed[] = "exit 1";
const char kRefused[] = "exit 0";
std::string ParseInChild(const std::string& text) {
  return RunInChild([&text] {
    plist_t tree = plist_guard::ParseXml(text.data(), text.size());
    if (!tree) return 0;
    plist_free(tree);
    return 1;
  });
}

// The text is split the way the property-list library splits it, and shapes
// on which that could differ from XML's rules are refused, whatever they
// hold; everything a real list or options file looks like still parses.
TEST_F(PlistGuardTest, JudgesQuotingAndDeclarationsAsTheLibraryReadsThem) {
  struct Case {
    std::string what;
    std::string text;
    const char* outcome;
  };
  const std::string declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  const std::string doctype =
      "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
      "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n";
  const std::string root = "<plist version=\"1.0\"><dict><key>a</key><true/></dict></plist>\n";
  std::vector<Case> cases = {
      {"the standard prolog", declaration + doctype + root, kParsed},
      {"no prolog at all", root, kParsed},
      {"a DOCTYPE with a system id only",
       declaration + "<!DOCTYPE plist SYSTEM \"file://localhost/PropertyList.dtd\">" + root,
       kParsed},
      {"comments holding '>' and quotes",
       declaration + "<!-- a > b ' \" <array> -->\n" + doctype + "<!-- ' -->" +
           "<plist version=\"1.0\"><dict><!-- x > ' \" --><key>a</key><true/></dict></plist>",
       kParsed},
      {"'>' and quotes in text",
       declaration + "<plist version=\"1.0\"><dict><key>a'\"></key>"
                     "<string>x > ' \" ]]> ?></string></dict></plist>",
       kParsed},
      {"CDATA holding markup and quotes",
       declaration + "<plist version=\"1.0\"><dict><key>a</key>"
                     "<string><![CDATA[<array>' \" ?> ]> -->]]></string></dict></plist>",
       kParsed},
      {"attributes over several lines",
       declaration + "<plist\n  version=\"1.0\"\n\tx=\"y\"\n><dict/></plist>", kParsed},

      {"'>' inside a double-quoted attribute value",
       declaration + "<plist version=\"1>0\"><dict/></plist>", kRefused},
      {"'<' inside an attribute value", declaration + "<plist version=\"<1\"><dict/></plist>",
       kRefused},
      {"an attribute in single quotes", declaration + "<plist version='1.0'><dict/></plist>",
       kRefused},
      {"an unpaired double quote in a tag",
       declaration + "<plist version=\"1.0\"><dict a=\"><key>a</key><true/></dict></plist>",
       kRefused},
      {"single quotes in the XML declaration",
       "<?xml version='1.0' encoding='UTF-8'?>\n" + root, kRefused},
      {"an internal subset",
       declaration + "<!DOCTYPE plist [<!ENTITY a \"b\">]>\n" + root, kRefused},
      {"a DOCTYPE in single quotes",
       declaration + "<!DOCTYPE plist PUBLIC '-//Apple//DTD PLIST 1.0//EN' 'x.dtd'>\n" + root,
       kRefused},
      {"two DOCTYPEs", declaration + doctype + doctype + root, kRefused},
      {"a DOCTYPE in lower case", declaration + "<!doctype plist>\n" + root, kRefused},
      {"a processing instruction before <plist",
       declaration + "<?xml-stylesheet href=\"a.xsl\"?>\n" + root, kRefused},
      {"the XML declaration after a comment", "<!-- x -->" + declaration + root, kRefused},
      {"a processing instruction in the body",
       declaration + "<plist version=\"1.0\"><dict><?pi x?><key>a</key><true/></dict></plist>",
       kRefused},
      {"a DOCTYPE in the body",
       declaration + "<plist version=\"1.0\">" + doctype + "<dict/></plist>", kRefused},
      {"CDATA before <plist", declaration + "<![CDATA[x]]>" + root, kRefused},
      {"text before <plist", declaration + "x" + root, kRefused},
      {"a byte-order mark", "\xEF\xBB\xBF" + declaration + root, kRefused},
      {"no <plist> root", declaration + "<dict><key>a</key><true/></dict>", kRefused},
      {"an element before <plist", declaration + "<dict/>" + root, kRefused},
      {"a NUL byte in a tag", declaration + std::string("<plist\0 v=\"1\">", 14) + "<dict/></plist>",
       kRefused},
      {"an unclosed comment", declaration + "<plist version=\"1.0\"><dict/><!-- </plist>",
       kRefused},
      // The library itself refuses a reference to character 0: no tree.
      {"a reference to character 0 in a string",
       declaration + "<plist version=\"1.0\"><string>a&#0;b</string></plist>", kRefused},
      {"a closing tag with an attribute",
       declaration + "<plist version=\"1.0\"><dict></dict x=\"1\"></plist>", kRefused},
  };
  // Each disguise of a deep tree, and the same shape holding a shallow one:
  // the shape is refused, not only the depth.
  for (int levels : {hostile_plist::kCrashingLevels, 2}) {
    for (const hostile_plist::Shape& shape :
         hostile_plist::DisguisedDeepDocuments("<key>a</key><true/>", levels))
      cases.push_back({shape.name + " (" + std::to_string(levels) + " levels)", shape.text,
                       kRefused});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ParseInChild(c.text), c.outcome);
  }
}

TEST_F(PlistGuardTest, ReadsOnlyRegularFilesWithinTheSizeLimit) {
  const std::string dir = TestHome::Path();
  const std::string small = Wrap("<dict><key>a</key><string>b</string></dict>");
  devgen::WriteFile(dir + "/small.plist", small);
  devgen::WriteFile(dir + "/deep.plist",
                    hostile_plist::DeepDocument("", hostile_plist::kCrashingLevels));
  struct Case {
    const char* what;
    std::string path;
    size_t max_bytes;
    bool parsed;
  } const cases[] = {
      {"small", dir + "/small.plist", small.size(), true},
      {"one byte over the limit", dir + "/small.plist", small.size() - 1, false},
      {"deep", dir + "/deep.plist", SIZE_MAX, false},
      {"missing", dir + "/missing.plist", SIZE_MAX, false},
      {"a folder", dir, SIZE_MAX, false},
      // Links are followed, and what they lead to is judged.
      {"a link to a regular file", dir + "/link.plist", SIZE_MAX, true},
      {"a link to a character device", dir + "/zero.plist", SIZE_MAX, false},
      {"a named pipe nobody writes to", dir + "/pipe.plist", SIZE_MAX, false},
      {"a link to a named pipe", dir + "/pipe-link.plist", SIZE_MAX, false},
  };
  ASSERT_EQ(symlink("small.plist", (dir + "/link.plist").c_str()), 0);
  ASSERT_EQ(symlink("/dev/zero", (dir + "/zero.plist").c_str()), 0);
  ASSERT_EQ(symlink("pipe.plist", (dir + "/pipe-link.plist").c_str()), 0);
  FifoWatch pipe({dir + "/pipe.plist"});
  ASSERT_TRUE(pipe.ok());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    plist_t tree = plist_guard::ReadXmlFile(c.path.c_str(), c.max_bytes);
    EXPECT_EQ(tree != NULL, c.parsed);
    if (tree) plist_free(tree);
  }
  pipe.Done();
  EXPECT_FALSE(pipe.released()) << "a read waited for a writer to the pipe";
}

}  // namespace
