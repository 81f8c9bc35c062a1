#include <stddef.h>

#include <string>

#include <gtest/gtest.h>

#include "export_file_names.h"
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

// Where a device file is staged, and what makes a book.
TEST_F(ExportFileNamesTest, StagedNameAndBooks) {
  const struct {
    const char* device_path;
    const char* staged;
    bool book;
  } cases[] = {
      {"/Music/F01.mp3", "F01.mp3", false},
      {"/Music/..", "__", false},
      {"/Music/.", "_", false},
      {"/Music/", "_", false},
      {"F01.mp3", "F01.mp3", false},
      {"/Music/.hidden", ".hidden", false},
      {"/Books/B.epub", "B.epub", true},
      {"/Books/B.EPUB", "B.EPUB", true},
      {"/Books/B.epub.mp3", "B.epub.mp3", false},
      {"/Books/epub", "epub", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.device_path);
    EXPECT_EQ(Utf8(ExportFileNames::StagedName(c.device_path)), c.staged);
    EXPECT_EQ(ExportFileNames::IsBook(c.device_path), c.book);
  }
}
