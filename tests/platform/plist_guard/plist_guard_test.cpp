#include <stdint.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <unistd.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include <plist/plist.h>

#include "child_run.h"
#include "device_generator.h"
#include "fifo_watch.h"
#include "hostile_plist.h"
#include "platform/plist_guard/plist_guard.h"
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

// A tree as "key=value;..." of its root dictionary: texts, numbers and
// booleans as such, an array as "[elements]", a dictionary as "{entries}";
// another root as its value alone.
std::string Describe(plist_t node) {
  switch (plist_get_node_type(node)) {
    case PLIST_STRING: {
      uint64_t length = 0;
      const char* text = plist_get_string_ptr(node, &length);
      return std::string(text, static_cast<size_t>(length));
    }
    case PLIST_UINT: {
      uint64_t value = 0;
      plist_get_uint_val(node, &value);
      return std::to_string(value);
    }
    case PLIST_BOOLEAN: {
      uint8_t value = 0;
      plist_get_bool_val(node, &value);
      return value ? "true" : "false";
    }
    case PLIST_ARRAY:
      return "[" + std::to_string(plist_array_get_size(node)) + "]";
    case PLIST_DICT:
      break;
    default:
      return "?";
  }
  std::string entries;
  plist_dict_iter iter = NULL;
  plist_dict_new_iter(node, &iter);
  for (;;) {
    char* key = NULL;
    plist_t value = NULL;
    plist_dict_next_item(node, iter, &key, &value);
    if (!key) break;
    const std::string entry = std::string(key) + "=" +
                              (plist_get_node_type(value) == PLIST_DICT
                                   ? "{" + std::to_string(plist_dict_get_size(value)) + "}"
                                   : Describe(value));
    entries += (entries.empty() ? "" : ";") + entry;
    free(key);
  }
  free(iter);
  return entries;
}

// The depth of the deepest node of `tree` (a root alone is 1), without
// recursion: the tree may be deep.
int TreeDepth(plist_t tree) {
  int deepest = 0;
  std::vector<std::pair<plist_t, int>> open = {{tree, 1}};
  while (!open.empty()) {
    const std::pair<plist_t, int> at = open.back();
    open.pop_back();
    if (at.second > deepest) deepest = at.second;
    if (plist_get_node_type(at.first) == PLIST_ARRAY) {
      for (uint32_t i = 0; i < plist_array_get_size(at.first); ++i)
        open.push_back({plist_array_get_item(at.first, i), at.second + 1});
    } else if (plist_get_node_type(at.first) == PLIST_DICT) {
      plist_dict_iter iter = NULL;
      plist_dict_new_iter(at.first, &iter);
      for (;;) {
        char* key = NULL;
        plist_t value = NULL;
        plist_dict_next_item(at.first, iter, &key, &value);
        if (!key) break;
        free(key);
        open.push_back({value, at.second + 1});
      }
      free(iter);
    }
  }
  return deepest;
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
      // The property-list library skips double-quoted values in a tag.
      {"'>' in an attribute value", Wrap("<array a=\"x>y\"><true/></array>"), true},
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

// What a child process that parses `text` read: kRefused (no tree), or the
// Describe() text of the tree; a signal when the library took it down.
const char kRefused[] = "refused";
std::string ParseInChild(const std::string& text) {
  const std::string out = TestHome::Path() + "/read.txt";
  const std::string ended = RunInChild([&] {
    plist_t tree = plist_guard::ParseXml(text.data(), text.size());
    devgen::WriteFile(out, tree ? Describe(tree) : kRefused);
    plist_free(tree);
    return 0;
  });
  if (ended != "exit 0") return ended;
  std::string read;
  char buffer[4096];
  FILE* file = fopen(out.c_str(), "rb");
  if (!file) return "no answer";
  for (size_t got; (got = fread(buffer, 1, sizeof buffer, file)) > 0;) read.append(buffer, got);
  fclose(file);
  return read;
}

struct ShapeCase {
  std::string what;
  std::string text;
  std::string read;  // Describe() of the tree, or kRefused
};

void ExpectRead(const std::vector<ShapeCase>& cases) {
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ParseInChild(c.text), c.read);
  }
}

const std::string kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
const std::string kDoctype =
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
    "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n";
const std::string kRoot = "<plist version=\"1.0\"><dict><key>a</key><true/></dict></plist>\n";
const std::string kEntries =
    "<key>DeviceName</key><string>Anna</string><key>Catacity</key><integer>64</integer>";
const std::string kEntriesRead = "DeviceName=Anna;Catacity=64";

// Every shape that XML writers produce and the property-list library reads
// is accepted, and reads as the library reads it.
TEST_F(PlistGuardTest, AcceptsEveryShapeTheLibraryReads) {
  const std::string body = "<plist version=\"1.0\"><dict>" + kEntries + "</dict></plist>\n";
  ExpectRead({
      {"the standard prolog", kDeclaration + kDoctype + body, kEntriesRead},
      {"no prolog at all", body, kEntriesRead},
      {"single quotes in the XML declaration",
       "<?xml version='1.0' encoding='UTF-8'?>\n" + kDoctype + body, kEntriesRead},
      {"single quotes on <plist>",
       kDeclaration + "<plist version='1.0'><dict>" + kEntries + "</dict></plist>",
       kEntriesRead},
      {"a style sheet before the root",
       kDeclaration + "<?xml-stylesheet type=\"text/xsl\" href=\"plist.xsl\"?>\n" + kDoctype +
           body,
       kEntriesRead},
      {"processing instructions before and inside the body",
       kDeclaration + "<?a?><?b x='1'?>" + "<plist version=\"1.0\"><?c \"?>\"?><dict>" +
           "<key>DeviceName</key><?d?><string>Anna</string><?e x?>" +
           "<key>Catacity</key><integer>64</integer></dict><?f?></plist>",
       kEntriesRead},
      {"an empty internal subset", kDeclaration + "<!DOCTYPE plist []>\n" + body, kEntriesRead},
      {"an internal subset with declarations",
       kDeclaration + "<!DOCTYPE plist [\n<!ENTITY x \"]>\">\n<!ELEMENT plist ANY>\n]>\n" + body,
       kEntriesRead},
      {"a DOCTYPE in single quotes",
       kDeclaration +
           "<!DOCTYPE plist PUBLIC '-//Apple//DTD PLIST 1.0//EN' "
           "'http://www.apple.com/DTDs/PropertyList-1.0.dtd'>\n" +
           body,
       kEntriesRead},
      {"a DOCTYPE with a system id only",
       kDeclaration + "<!DOCTYPE plist SYSTEM \"file://localhost/PropertyList.dtd\">" + body,
       kEntriesRead},
      {"comments holding markup and quotes everywhere",
       kDeclaration + "<!-- a > b ' \" <array> -->\n" + kDoctype + "<!-- ' -->" +
           "<plist version=\"1.0\"><dict><!-- x > ' \" --><key>DeviceName</key>"
           "<string>An<!-- <array> -->na</string><key>Catacity</key><integer>64</integer>"
           "</dict></plist><!-- <dict> -->",
       kEntriesRead},
      {"'>' and quotes in text",
       kDeclaration + "<plist version=\"1.0\"><dict><key>a'\"></key>"
                      "<string>x > ' \" ]]> ?></string></dict></plist>",
       "a'\">=x > ' \" ]]> ?>"},
      {"CDATA holding markup and quotes",
       kDeclaration + "<plist version=\"1.0\"><dict><key>a</key>"
                      "<string><![CDATA[<array>' \" ?> ]> -->]]></string></dict></plist>",
       "a=<array>' \" ?> ]> -->"},
      {"attributes over several lines, '>' in a double-quoted one",
       kDeclaration + "<plist\n  version=\"1.0\"\n\tx=\"y>z\"\n><dict a=\"1\">" + kEntries +
           "</dict></plist>",
       kEntriesRead},
      {"space inside closing tags",
       kDeclaration + "<plist version=\"1.0\"><dict ><key>DeviceName</key><string>Anna</string >"
                      "<key>Catacity</key><integer>64</integer\n></dict\t></plist >",
       kEntriesRead},
  });
}

// Shapes that no XML writer makes but the library reads all the same: judged
// by the nesting the library builds from them, like any other.
TEST_F(PlistGuardTest, JudgesOddShapesByWhatTheLibraryBuilds) {
  std::vector<ShapeCase> cases = {
      {"'<' inside an attribute value", kDeclaration + "<plist version=\"<1\">" + kRoot.substr(21),
       "a=true"},
      {"two DOCTYPEs", kDeclaration + kDoctype + kDoctype + kRoot, "a=true"},
      {"the XML declaration after a comment", "<!-- x -->" + kDeclaration + kRoot, "a=true"},
      {"a DOCTYPE in the body",
       kDeclaration + "<plist version=\"1.0\">" + kDoctype + "<dict><key>a</key><true/></dict></plist>",
       "a=true"},
      {"no <plist> root", kDeclaration + "<dict><key>a</key><true/></dict>", "a=true"},
      // The library stops at a second root: only the first is read.
      {"an element before <plist", kDeclaration + "<dict/>" + kRoot, ""},
      {"a NUL byte in a tag name",
       kDeclaration + std::string("<plist\0 v=\"1\">", 14) + "<dict><key>a</key><true/></dict></plist>",
       "a=true"},
      {"an attribute on a closing tag",
       kDeclaration + "<plist version=\"1.0\"><dict><key>a</key><array></array x=\"1\"></dict></plist>",
       "a=[0]"},
      {"a root read to its end, the rest never read",
       kDeclaration + "<plist><dict><key>a</key><true/></dict>" + NestedArrays(300) + "<x",
       "a=true"},
  };
  // Each disguise that once hid a deep tree from a reader with XML's rules,
  // holding a shallow tree: the library reads it, and so it is accepted.
  const std::vector<hostile_plist::Shape> shapes =
      hostile_plist::DisguisedDeepDocuments("<key>a</key><true/>", 2);
  // In the last one an empty array under "a" takes the place of the first.
  const char* const reads[] = {"a=true;deep=[1]", "a=true;deep=[1]", "a=true;deep=[1]",
                               "a=true;deep=[1]", "a=[0];deep=[1]"};
  ASSERT_EQ(shapes.size(), sizeof(reads) / sizeof(reads[0]));
  for (size_t i = 0; i < shapes.size(); ++i)
    cases.push_back({shapes[i].name, shapes[i].text, reads[i]});
  ExpectRead(cases);
}

// Shapes the library cannot read give no tree, and every disguise of a deep
// tree is refused however the nesting is hidden: first in a child, where a
// crash of the library takes only the child down.
TEST_F(PlistGuardTest, RefusesWhatTheLibraryCannotReadAndEveryDisguisedDeepTree) {
  std::vector<ShapeCase> cases = {
      {"an unpaired double quote in a tag",
       kDeclaration + "<plist version=\"1.0\"><dict a=\"><key>a</key><true/></dict></plist>",
       kRefused},
      {"a DOCTYPE in lower case", kDeclaration + "<!doctype plist>\n" + kRoot, kRefused},
      {"CDATA before <plist", kDeclaration + "<![CDATA[x]]>" + kRoot, kRefused},
      {"text before <plist", kDeclaration + "x" + kRoot, kRefused},
      {"a byte-order mark", "\xEF\xBB\xBF" + kDeclaration + kRoot, kRefused},
      {"an unclosed comment", kDeclaration + "<plist version=\"1.0\"><dict/><!-- </plist>",
       kRefused},
      {"a processing instruction inside a text",
       kDeclaration + "<plist version=\"1.0\"><string>a<?pi?></string></plist>", kRefused},
      {"a reference to character 0 in a string",
       kDeclaration + "<plist version=\"1.0\"><string>a&#0;b</string></plist>", kRefused},
  };
  for (const hostile_plist::Shape& shape : hostile_plist::DisguisedDeepDocuments(
           "<key>a</key><true/>", hostile_plist::kCrashingLevels))
    cases.push_back({shape.name, shape.text, kRefused});
  // Nesting hidden from an XML reader in more places where the library
  // splits the text its own way, deep enough to crash it.
  const std::string deep = "<key>d</key>" + NestedArrays(hostile_plist::kCrashingLevels);
  const std::string open = "<plist version=\"1.0\"><dict><key>a</key><true/>";
  cases.push_back({"a comment holding ']>' inside an internal subset",
                   kDeclaration + "<!DOCTYPE plist [<!-- ]>" + open + deep +
                       "</dict></plist> -->]>",
                   kRefused});
  cases.push_back({"'?>' in double quotes in a processing instruction of the body",
                   kDeclaration + open + "<?pi x=\"?><!--\"?>" + deep + "</dict></plist>-->",
                   kRefused});
  cases.push_back({"entries after an empty root",
                   kDeclaration + "<plist><dict/></plist>" + deep, kRefused});
  ExpectRead(cases);
}

// Property lists of every shape, to hold the guard against the library:
// markup that the library splits its own way (quotes in processing
// instructions, DOCTYPEs, internal subsets and attributes; comments and
// CDATA holding markup; unclosed ones), around trees from a few levels to
// past the limit and to a couple of thousand levels, a few characters then
// changed at random.
class PlistShapes {
 public:
  explicit PlistShapes(uint32_t seed) : random_(seed) {}

  std::string Next() {
    // Most texts are ones the library reads, so that both sides of the limit
    // are reached; the others break its rules anywhere.
    sloppy_ = Pick(4) == 0;
    std::string text;
    for (int i = Pick(4); i > 0; --i) text += Markup();
    text += Choose({"<plist version=\"1.0\">", "<plist version='1.0'>", "<plist>", "",
                    "<plist" + Attributes() + ">"});
    text += Tree(Depth());
    for (int i = Pick(3); i > 0; --i) text += Markup();
    text += Choose({"</plist>\n", "</plist >", "", "</plist>" + Markup()});
    if (sloppy_ || Pick(4) == 0) {
      for (int i = 1 + Pick(3); i > 0; --i) Mutate(&text);
    }
    return text;
  }

 private:
  int Pick(int count) { return static_cast<int>(random_() % static_cast<uint32_t>(count)); }

  std::string Choose(const std::vector<std::string>& choices) {
    return choices[static_cast<size_t>(Pick(static_cast<int>(choices.size())))];
  }

  int Depth() {
    const int kind = Pick(20);
    if (kind < 12) return Pick(8);
    if (kind < 19) return plist_guard::kMaxDepth - 4 + Pick(8);
    // Past what the small stack below holds (about 1,300 levels).
    return 1500 + Pick(400);
  }

  // Markup the library reads as a whole, or (sloppy) that may swallow or
  // break what follows.
  std::string Markup() {
    if (sloppy_) {
      return Choose({"<?pi \"", "<!-- ", "<!DOCTYPE plist [", "<!DOCTYPE plist [<!-- ]> -->]>",
                     "<![CDATA[<array>]]>", "<?pi a='?>'?>", "<!DOCTYPE plist '>'>"});
    }
    return Choose({"<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
                   "<?xml version='1.0' encoding='UTF-8'?>",
                   "<?xml-stylesheet type=\"text/xsl\" href=\"a.xsl\"?>",
                   "<?pi a=\"?>\"?>",
                   "<?pi a='?>",
                   "<?>",
                   "<!-- <array> \" ' -->",
                   "<!---->",
                   "<!-- -- --->",
                   "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"x.dtd\">",
                   "<!DOCTYPE plist PUBLIC '-//Apple//DTD PLIST 1.0//EN' 'x.dtd'>",
                   "<!DOCTYPE plist []>",
                   "<!DOCTYPE plist [<!ENTITY a \"b]>\">]>",
                   "<!DOCTYPE plist [ ' ]>",
                   "<!DOCTYPE plist \"[\" >",
                   "<!DOCTYPE plist '>",
                   "\n  "});
  }

  std::string Attributes() {
    if (sloppy_) return Choose({" a='x>y'", " /", " a=\"", " a='\"'"});
    return Choose({"", " version=\"1.0\"", " version='1.0'", " a=\"x>y\"", " a=\"<b\"",
                   " a=\"/\"", "\n\tb=\"c\"", " a='\"' b=\"'\"\""});
  }

  std::string Text() {
    std::string text;
    for (int i = Pick(3); i > 0; --i) {
      text += Choose({"a", "&lt;&amp;", "<!-- <array> \" ' -->", "<![CDATA[<dict> \" ?> ]]>",
                      "x > y", "\"", "'", "]]>", "<!-- </string> -->"});
    }
    return text;
  }

  std::string Leaf() {
    return Choose({"<string>" + Text() + "</string>", "<integer>5</integer>", "<true/>",
                   "<false></false>", "<dict/>", "<array />", "<real>1.5</real>",
                   "<data>AAAA</data>", "<date>2020-01-01T00:00:00Z</date>", "<string/>",
                   "<key>k</key>"});
  }

  // A value in `parent` ('d' a dictionary, 'a' an array): a key first in a
  // dictionary. Keys differ, so that no entry replaces another: the tree
  // then shows every level the library built.
  std::string Entry(char parent, const std::string& value) {
    if (parent != 'd' || (sloppy_ && Pick(8) == 0)) return value;
    return "<key>k" + std::to_string(++keys_) + "</key>" + value;
  }

  // A chain of `depth` containers, with a few entries beside it.
  std::string Tree(int depth) {
    std::string text;
    std::vector<char> chain;
    char parent = 'a';
    for (int level = 0; level < depth; ++level) {
      const char kind = Pick(2) == 0 ? 'd' : 'a';
      std::string open = kind == 'd' ? "<dict" : "<array";
      if (Pick(16) == 0) open += Attributes();
      if (level > 0 && Pick(16) == 0) text += Entry(parent, Leaf());
      if (Pick(16) == 0) text += Markup();
      text += Entry(parent, open + ">");
      chain.push_back(kind);
      parent = kind;
    }
    text += Entry(parent, Leaf());
    while (!chain.empty()) {
      const char kind = chain.back();
      chain.pop_back();
      if (Pick(16) == 0) text += Entry(kind, Leaf());
      if (Pick(16) == 0) text += Markup();
      const std::string name = kind == 'd' ? "dict" : "array";
      text += Pick(16) == 0 ? Choose({"</" + name + " >", "</" + name + " a=\"1\">",
                                      "</" + name + Attributes() + ">"})
                            : "</" + name + ">";
    }
    return text;
  }

  void Mutate(std::string* text) {
    const size_t at = text->empty() ? 0 : random_() % text->size();
    const std::string marks("<>\"'[]!?-/ \0", 12);
    switch (Pick(3)) {
      case 0:
        text->insert(at, 1, marks[static_cast<size_t>(Pick(static_cast<int>(marks.size())))]);
        break;
      case 1:
        if (!text->empty()) text->erase(at, 1);
        break;
      default:
        text->insert(at, text->substr(at, static_cast<size_t>(Pick(20))));
        break;
    }
  }

  std::mt19937 random_;
  bool sloppy_ = false;
  int keys_ = 0;
};

size_t CountOf(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++count;
  return count;
}

// What the library built of each text, written by the children: 0 no tree,
// else the tree's depth; `next` the text a child is at.
struct Built {
  int next;
  int depth[1];
};

// Texts the guard accepts are parsed through it on a small stack, which
// holds a tree a few times deeper than the limit but not the deepest ones
// generated: none may crash, and each tree stays within the limit. Texts it
// refuses are parsed by the library alone, on a stack large enough for all
// of them: whatever tree it builds there must be deeper than the limit, so
// the guard refused nothing the library reads within it.
TEST_F(PlistGuardTest, AgreesWithTheLibraryOnGeneratedShapes) {
  const int kTexts = 1000;
  PlistShapes shapes(23);
  std::vector<std::string> texts;
  std::vector<bool> accepted;
  for (int i = 0; i < kTexts; ++i) {
    texts.push_back(shapes.Next());
    accepted.push_back(
        plist_guard::IsReadablePlist(texts[i].data(), texts[i].size(), plist_guard::kMaxDepth));
  }
  const size_t bytes = sizeof(Built) + sizeof(int) * kTexts;
  void* shared = mmap(NULL, bytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(shared, MAP_FAILED);
  Built* built = static_cast<Built*>(shared);

  auto parse = [&](bool guarded) {
    for (int i = 0; i < kTexts; ++i) {
      if (accepted[i] != guarded) continue;
      built->next = i;
      plist_t tree = NULL;
      if (guarded) {
        tree = plist_guard::ParseXml(texts[i].data(), texts[i].size());
      } else {
        plist_from_xml(texts[i].data(), static_cast<uint32_t>(texts[i].size()), &tree);
      }
      built->depth[i] = tree ? TreeDepth(tree) : 0;
      plist_free(tree);
    }
    return 0;
  };
  for (const bool guarded : {true, false}) {
    SCOPED_TRACE(guarded ? "accepted texts, small stack" : "refused texts, large stack");
    built->next = -1;
    // A hang guard only: a thousand parses take long under the sanitizers.
    const std::string ended = RunInChildOnStack([&] { return parse(guarded); },
                                                guarded ? 64 << 10 : 64 << 20, 600000);
    const std::string at = built->next < 0 ? std::string() : texts[built->next];
    EXPECT_EQ(ended, "exit 0") << "at text " << built->next << ": " << at.substr(0, 400);
  }

  int read_within = 0, refused_deep = 0;
  for (int i = 0; i < kTexts; ++i) {
    SCOPED_TRACE("text " + std::to_string(i) + ": " + texts[i].substr(0, 400));
    const int depth = built->depth[i];
    if (accepted[i]) {
      EXPECT_LE(depth, plist_guard::kMaxDepth);
      if (depth > 0) ++read_within;
    } else if (depth > 0) {
      // Each <plist> the library opens counts as a level too.
      EXPECT_GT(depth + CountOf(texts[i], "<plist"), static_cast<size_t>(plist_guard::kMaxDepth));
      ++refused_deep;
    }
  }
  // The shapes reach both sides of the limit.
  EXPECT_GT(read_within, kTexts / 4);
  EXPECT_GT(refused_deep, kTexts / 20);
  munmap(shared, bytes);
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
