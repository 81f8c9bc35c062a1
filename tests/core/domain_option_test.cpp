#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "child_run.h"
#include "core/domain_option.h"
#include "core/tq_app_path.h"
#include "fifo_watch.h"
#include "test_home.h"

namespace {

std::string WriteUrlFile(const std::string& text) {
  const std::string path = TestHome::Path() + "/option.cfg";
  std::ofstream(path) << text;
  return path;
}

std::string Links(const DomainOption& option) {
  return std::string((option.help_url_ + "|" + option.purchase_url_ + "|" +
                      option.support_url_ + "|" + option.update_url_ + "|" +
                      option.download_url_)
                         .utf8_str());
}

}  // namespace

TEST(DomainOptionTest, ReadsLinksByPosition) {
  struct Case {
    const char* name;
    const char* text;
    bool complete;
    const char* links;
  };
  const Case cases[] = {
      {"six positions; names are never read, whitespace is no node",
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<a>\n  <b>\n"
       "    <x>h</x>\n    <x>p</x>\n    <y>s</y>\n    <z>unused</z>\n"
       "    <q>https://u.example/stem</q>\n    <r>d</r>\n  </b>\n</a>\n",
       true, "h|p|s|https://u.example/stem-update.xml|d"},
      {"three positions", "<a><b><x>h</x><x>p</x><x>s</x></b></a>", false, "h|p|s||"},
      {"five positions", "<a><b><x>h</x><x>p</x><x>s</x><x>4</x><x>u</x></b></a>", false,
       "h|p|s|u-update.xml|"},
      {"CDATA and non-ASCII values",
       "<a><b><x><![CDATA[h?a=1&b=2]]></x><x>pür</x><x>s</x><x/><x>u</x><x>d</x></b></a>",
       true, "h?a=1&b=2|pür|s|u-update.xml|d"},
      {"only the first child of the root is read",
       "<a><b><x>h</x></b><c><x>1</x><x>2</x><x>3</x><x>4</x><x>5</x><x>6</x></c></a>",
       false, "h||||"},
      {"root without children", "<a/>", false, "||||"},
      {"first child without children", "<a><b/><c><x>h</x></c></a>", false, "||||"},
      {"not XML", "this is not xml <", false, "||||"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = WriteUrlFile(c.text);
    DomainOption option(path);
    EXPECT_EQ(option.file_path_, wxString::FromUTF8(path));
    EXPECT_EQ(Links(option), c.links);
    EXPECT_EQ(option.init(), c.complete);
  }
}

TEST(DomainOptionTest, MissingFileLeavesLinksEmpty) {
  DomainOption option(TestHome::Path() + "/nothing-here.cfg");
  EXPECT_FALSE(option.CheckIntegrity());
  EXPECT_EQ(Links(option), "||||");
  DomainOption unset;
  EXPECT_FALSE(unset.init());
  EXPECT_TRUE(unset.file_path_.empty());
}

// A link file of six positions, padded with a comment to `size` bytes.
std::string PaddedUrlFile(size_t size) {
  const std::string head = "<a><b><x>h</x><x>p</x><x>s</x><x>4</x><x>u</x><x>d</x></b></a><!--";
  const std::string tail = "-->";
  return head + std::string(size - head.size() - tail.size(), ' ') + tail;
}

// A link file of six positions whose root also holds `levels` nested
// elements: the root and those levels deep.
std::string NestedUrlFile(int levels) {
  std::string text = "<a><b><x>h</x><x>p</x><x>s</x><x>4</x><x>u</x><x>d</x></b>";
  for (int i = 0; i < levels; ++i) text += "<c>";
  for (int i = 0; i < levels; ++i) text += "</c>";
  return text + "</a>";
}

// A file the reader refuses leaves every link empty, so the update check has
// no address: too large (it is not read at all, however long the parser
// would take), too deep (the toolkit frees its tree recursively), not a
// regular file (a named pipe is never waited on).
TEST(DomainOptionTest, RefusedFilesLeaveLinksEmpty) {
  const std::string dir = TestHome::Path();
  struct Case {
    const char* what;
    std::string text;  // none for a named pipe or a folder
    const char* links;
  } const cases[] = {
      {"at the size limit", PaddedUrlFile(DomainOption::kMaxUrlFileBytes),
       "h|p|s|u-update.xml|d"},
      {"one byte past the size limit", PaddedUrlFile(DomainOption::kMaxUrlFileBytes + 1),
       "||||"},
      {"nested at the limit", NestedUrlFile(DomainOption::kMaxUrlFileDepth - 1),
       "h|p|s|u-update.xml|d"},
      {"nested one level past the limit", NestedUrlFile(DomainOption::kMaxUrlFileDepth), "||||"},
      {"nested 200,000 levels deep", NestedUrlFile(200000), "||||"},
      {"an internal subset",
       "<!DOCTYPE a [<!ENTITY e \"<x>h</x>\">]><a><b>&e;<x>p</x><x>s</x><x>4</x><x>u</x>"
       "<x>d</x></b></a>",
       "||||"},
      {"a named pipe nobody writes to", "", "||||"},
      {"a folder", "", "||||"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string what(c.what);
    const std::string path = dir + "/option.cfg";
    unlink(path.c_str());
    rmdir(path.c_str());
    if (what == "a folder") {
      ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
    }
    FifoWatch pipe(what == "a named pipe nobody writes to" ? std::vector<std::string>{path}
                                                           : std::vector<std::string>{});
    ASSERT_TRUE(pipe.ok());
    if (!c.text.empty()) std::ofstream(path) << c.text;
    // In a child first, where a crash fails only this case.
    const std::string ended = RunInChild([&] {
      DomainOption option(path);
      return Links(option) == c.links ? 0 : 1;
    });
    EXPECT_EQ(ended, "exit 0");
    if (ended == "exit 0") {
      DomainOption option(path);
      EXPECT_EQ(Links(option), c.links);
    }
    pipe.Done();
    EXPECT_FALSE(pipe.released()) << "the link file's read waited for a writer";
    unlink(path.c_str());
  }
}

// The install's sample file names every link, so the program's commands and
// the update answer have somewhere to go.
TEST(DomainOptionTest, InstalledSampleIsComplete) {
  DomainOption option(TQAppPath::GetUrlFilePath());
  EXPECT_TRUE(option.init());
  EXPECT_TRUE(option.help_url_.StartsWith("https://"));
  EXPECT_TRUE(option.download_url_.StartsWith("https://"));
  EXPECT_TRUE(option.update_url_.EndsWith("-update.xml"));
}
