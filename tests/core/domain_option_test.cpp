#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "domain_option.h"
#include "test_home.h"
#include "tq_app_path.h"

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

// The install's sample file names every link, so the program's commands and
// the update answer have somewhere to go.
TEST(DomainOptionTest, InstalledSampleIsComplete) {
  DomainOption option(TQAppPath::GetUrlFilePath());
  EXPECT_TRUE(option.init());
  EXPECT_TRUE(option.help_url_.StartsWith("https://"));
  EXPECT_TRUE(option.download_url_.StartsWith("https://"));
  EXPECT_TRUE(option.update_url_.EndsWith("-update.xml"));
}
