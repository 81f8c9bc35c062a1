#include <stddef.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "child_run.h"
#include "core/device/export_file_names.h"
#include "platform/file_util/part_name.h"
#include "test_home.h"
#include "trevanto_test.h"

namespace {

// Non-ASCII literals are spelled in UTF-8 and converted explicitly, so the
// test means the same under every locale.
wxString U(const std::string& utf8) { return wxString::FromUTF8(utf8.c_str()); }
std::string Utf8(const wxString& text) { return std::string(text.utf8_str()); }

std::string Repeat(const std::string& text, int times) {
  std::string result;
  for (int i = 0; i < times; ++i) result += text;
  return result;
}

const size_t kLimit = 255;

// A mark of the same length that differs in every digit.
std::string Unlike(const std::string& mark) {
  std::string other(mark);
  for (char& c : other) c = c == 'a' ? 'b' : 'a';
  return other;
}

}  // namespace

class ExportFileNamesTest : public TrevantoTest {};

// The whole way from an item's title and device path to the name it is
// exported under.
TEST_F(ExportFileNamesTest, TargetNameOfAnItem) {
  const std::string a260(260, 'a');
  const struct {
    std::string title;
    std::string device_path;
    size_t limit;
    std::string name;
  } cases[] = {
      {"Song", "/Music/S.mp3", kLimit, "Song.mp3"},
      {"Live: A/B", "/Music/ABCD.m4a", kLimit, "Live  A B.m4a"},
      {"a\\b|c>d<e?f*g\"h", "/Music/x.mp3", kLimit, "a b c d e f g h.mp3"},
      {"line\nbreak\ttab\x7f", "/Music/x.mp3", kLimit, "line break tab .mp3"},
      {"", "/Music/F\x01" "01.mp3", kLimit, "F 01.mp3"},
      // The extension keeps the case it has on the device.
      {"Loud", "/Music/X.MP3", kLimit, "Loud.MP3"},
      {"a.b", "/Music/x.mp3", kLimit, "a.b.mp3"},
      {"Plain", "/Music/NOEXT", kLimit, "Plain"},
      {"Film", "/Movies/dir.d/NOEXT", kLimit, "Film"},
      {"Bare", "song.ogg", kLimit, "Bare.ogg"},
      {"Pic", "/DCIM/100APPLE/IMG_0001.JPG", kLimit, "Pic.JPG"},
      {"  ", "/Music/x.mp3", kLimit, "  .mp3"},
      // No title: the device file's own name.
      {"", "/Music/F01.mp3", kLimit, "F01.mp3"},
      {"", "/Music/dotted.", kLimit, "dotted."},
      {"", "/Music/NOEXT", kLimit, "NOEXT"},
      {"", "/Music/", kLimit, "_"},
      {"", "/Music/.mp3", kLimit, "_.mp3"},
      {"", "/Music/.hidden.mp3", kLimit, "_hidden.mp3"},
      // No name is hidden, and none names a folder above.
      {"..", "/Music/NOEXT", kLimit, "__"},
      {".", "/Music/NOEXT", kLimit, "_"},
      {"..", "/Music/x.mp3", kLimit, "__.mp3"},
      {".hidden", "/Music/x.mp3", kLimit, "_hidden.mp3"},
      {"...x.y", "/Music/x.mp3", kLimit, "___x.y.mp3"},
      // Books, in any case on the device, are packed into ".epub" files.
      {"One", "/Books/B1.EPUB", kLimit, "One.epub"},
      {"One", "/Books/B1.epub", kLimit, "One.epub"},
      {"\xc3\x9c" "ber", "/Books/B2.epub", kLimit, "\xc3\x9c" "ber.epub"},
      {"", "/Books/B2.ePub", kLimit, "B2.epub"},
      {"", "/Books/.epub", kLimit, "_.epub"},
      {"..", "/Books/B.epub", kLimit, "__.epub"},
      // Too long: whole characters come off the title; the extension stays.
      {a260, "/Music/a.mp3", kLimit, std::string(251, 'a') + ".mp3"},
      {Repeat("\xe6\xbc\xa2", 90), "/Music/a.mp3", kLimit,
       Repeat("\xe6\xbc\xa2", 83) + ".mp3"},
      {"a" + Repeat("\xe6\xbc\xa2", 90), "/Music/a.mp3", kLimit,
       "a" + Repeat("\xe6\xbc\xa2", 83) + ".mp3"},
      {std::string(260, 'b'), "/Books/B.epub", kLimit, std::string(250, 'b') + ".epub"},
      {"", "/Music/" + std::string(300, 'f') + ".mp3", kLimit,
       std::string(251, 'f') + ".mp3"},
      {"abcdef", "/Music/x.mp3", 6, "ab.mp3"},
      // A limit that leaves the title no room: the extension alone, visible.
      {"abcdef", "/Music/x.mp3", 4, "_mp3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title + " | " + c.device_path);
    EXPECT_EQ(Utf8(ExportFileNames::TargetName(U(c.title), U(c.device_path), c.limit)),
              c.name);
  }
}

TEST_F(ExportFileNamesTest, GroupFolderName) {
  const struct {
    std::string group;
    size_t limit;
    std::string name;
  } cases[] = {
      {"Road Trip", kLimit, "Road Trip"},
      {"AC/DC", kLimit, "AC DC"},
      {"Live: A\\B", kLimit, "Live  A B"},
      {"Mix\nTape\t2\x1b", kLimit, "Mix Tape 2 "},
      {"..", kLimit, "__"},
      {"...", kLimit, "___"},
      {".hidden", kLimit, "_hidden"},
      {"a.b", kLimit, "a.b"},
      {Repeat("\xc3\xa9", 130), kLimit, Repeat("\xc3\xa9", 127)},
      {std::string(300, 'g'), kLimit, std::string(255, 'g')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.group);
    EXPECT_EQ(Utf8(ExportFileNames::GroupFolderName(U(c.group), c.limit)), c.name);
  }
}

// What makes a book: a device path ending in ".epub", in any case.
TEST_F(ExportFileNamesTest, Books) {
  const struct {
    const char* device_path;
    bool book;
  } cases[] = {
      {"/Music/F01.mp3", false},
      {"/Music/..", false},
      {"/Music/", false},
      {"/Music/.hidden", false},
      {"/Books/B.epub", true},
      {"/Books/B.EPUB", true},
      {"/Books/B.epub.mp3", false},
      {"/Books/epub", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.device_path);
    EXPECT_EQ(ExportFileNames::IsBook(c.device_path), c.book);
  }
}

// Only the names this very process makes are its own: a live run's of
// another pid, another boot's or machine's, and look-alikes are not.
TEST_F(ExportFileNamesTest, OwnWorkingNamesAreThisProcesssOnly) {
  const part_name::Marks& own = part_name::Own();
  const long self = static_cast<long>(getpid());
  const long parent = static_cast<long>(getppid());
  const struct {
    std::string name;
    bool own;
  } cases[] = {
      {part_name::Next(), true},
      {wxString(ExportFileNames::HiddenPartName("/any")).AfterLast('/').ToStdString(), true},
      {part_name::Make(own, self, 3, 0xbeef), true},
      {part_name::Make(own, parent, 3, 0xbeef), false},
      {part_name::Make({Unlike(own.machine), own.boot}, self, 3, 0xbeef), false},
      {part_name::Make({own.machine, Unlike(own.boot)}, self, 3, 0xbeef), false},
      {part_name::Make(own, self, 3, 0xbeef) + "x", false},
      {part_name::Make(own, self, 3, 0xbeef).substr(1), false},
      {"S.mp3", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(part_name::IsOwn(c.name.c_str()), c.own);
  }
}

// The clean-up before an export removes a working name only when it has
// exactly the shape this program writes and its writer, a process of this
// machine, is gone: one of this boot that no longer runs, or any of an
// earlier boot. The user's look-alikes, live runs' parts and those of
// another machine sharing the folder stay, files and folders alike.
TEST_F(ExportFileNamesTest, SweepRemovesOnlyThisMachinesDeadRunsParts) {
  namespace fs = std::filesystem;
  const part_name::Marks& own = part_name::Own();
  const part_name::Marks other_machine = {Unlike(own.machine), own.boot};
  const part_name::Marks earlier_boot = {own.machine, Unlike(own.boot)};
  const long dead = ExitedChildPid();
  const long live = getpid();
  const std::string pid = std::to_string(dead);
  const std::string ours = part_name::Make(own, dead, 7, 0xbeef);
  const std::string marks = ours.substr(0, ours.size() - ("-" + pid + "-7-0000beef").size());
  ASSERT_EQ(marks + "-" + pid + "-7-0000beef", ours);
  const struct {
    std::string name;
    bool folder;   // made as a folder with a file in it
    bool removed;
  } cases[] = {
      {ours, false, true},
      {part_name::Make(own, dead, 8, 0), true, true},
      // Before a reboot every process of the machine is gone, whatever runs
      // now under the same pid.
      {part_name::Make(earlier_boot, live, 7, 0xbeef), false, true},
      {part_name::Make(earlier_boot, live, 8, 0xbeef), true, true},
      {part_name::Make(own, live, 7, 0xbeef), false, false},
      {part_name::Make(own, live, 8, 0xbeef), true, false},
      {part_name::Make(other_machine, dead, 7, 0xbeef), false, false},
      {part_name::Make(other_machine, dead, 8, 0xbeef), true, false},
      // The user's own entries that look like working names.
      {".trevanto-part-4242-photos", true, false},
      {".trevanto-part-999999-x.mp3", false, false},
      {".trevanto-part-" + pid + "-7-0000beef", false, false},
      {".trevanto-part-" + pid + "-e3", true, false},
      {".trevanto-part-", false, false},
      {".trevanto-part-notes", false, false},
      {ours + ".mp3", false, false},
      {ours + "-x", true, false},
      {"x" + ours, false, false},
      {ours.substr(1), false, false},
      {marks + "-" + pid + "-7-0000BEEF", false, false},
      {marks + "-" + pid + "-7-000beef", false, false},
      {marks + "-" + pid + "-7-00000beef", false, false},
      {marks + "-0" + pid + "-7-0000beef", false, false},
      {marks + "-" + pid + "-07-0000beef", false, false},
      {marks + "-" + pid + "--7-0000beef", false, false},
      {marks + "-" + pid + "-0000beef", false, false},
      {marks + "--" + pid + "-7-0000beef", false, false},
      {marks + "-0-7-0000beef", false, false},
      {marks + "-99999999999-7-0000beef", false, false},
      {marks.substr(0, marks.size() - 1) + "-" + pid + "-7-0000beef", false, false},
  };
  const std::string folder = TestHome::Path() + "/out";
  fs::create_directories(folder);
  for (const auto& c : cases) {
    const std::string path = folder + "/" + c.name;
    ASSERT_FALSE(fs::exists(path)) << c.name;
    if (c.folder) {
      fs::create_directories(path + "/OEBPS");
      std::ofstream(path + "/OEBPS/page.xhtml") << "page";
    } else {
      std::ofstream(path) << "file";
    }
  }
  int removed = 0;
  for (const auto& c : cases) removed += c.removed;
  EXPECT_EQ(ExportFileNames::SweepLeftovers(wxString::FromUTF8(folder.c_str())), removed);
  for (const auto& c : cases) {
    const std::string path = folder + "/" + c.name;
    EXPECT_EQ(fs::exists(path), !c.removed) << c.name;
    if (c.folder && !c.removed) {
      EXPECT_TRUE(fs::exists(path + "/OEBPS/page.xhtml")) << c.name;
    }
  }
}
