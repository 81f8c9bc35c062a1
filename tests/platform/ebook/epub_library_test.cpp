/*
 * Tests GW_CreateEpubFromDir, which packs a folder into an EPUB archive: SetUp builds a small book
 * folder in the test home, each test packs it and then inspects what is on disk. The archive's raw
 * bytes are checked for the leading mimetype entry, and its entries are read back through the wx
 * zip reader to check names, content and compression method. Other tests check that links inside
 * the folder or at the output path are not followed, and that a failed or refused pack creates no
 * file and leaves an existing one untouched.
 */
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include "platform/ebook/epub_library.h"
#include "test_home.h"
#include "trevanto_test.h"

namespace {

// The temporary stream is flushed and closed at the end of the statement, so the file is complete
// once the call returns.
void WriteFile(const std::string& path, const std::string& content) {
  std::ofstream(path, std::ios::binary) << content;
}

// Reads in binary mode, so archive bytes compare exactly, offset by offset.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

// lstat rather than stat, so a dangling link or a link left at the output path still counts as
// present.
bool Exists(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0;
}

struct Entry {
  std::string content;
  wxZipMethod method;
};

// Reads every entry back, in archive order.
std::vector<std::pair<std::string, Entry>> ReadArchive(const std::string& path) {
  std::vector<std::pair<std::string, Entry>> entries;
  wxFFileInputStream file(wxString::FromUTF8(path.c_str()));
  wxZipInputStream zip(file, wxConvUTF8);
  // GetNextEntry hands over an entry the caller must free, or null after the last one; the
  // unique_ptr frees each entry per pass.
  while (wxZipEntry* raw = zip.GetNextEntry()) {
    std::unique_ptr<wxZipEntry> entry(raw);
    std::string content;
    char buffer[4096];
    // Reads 4096 bytes at a time until a read yields nothing, so the 20000-byte chapter arrives in
    // five reads and is joined here.
    while (zip.Read(buffer, sizeof(buffer)).LastRead() > 0)
      content.append(buffer, zip.LastRead());
    // Names use '/' and are UTF-8, so the non-ASCII path compares equal to the source literal.
    entries.push_back({std::string(entry->GetName(wxPATH_UNIX).utf8_str()),
                       Entry{content, static_cast<wxZipMethod>(entry->GetMethod())}});
  }
  return entries;
}

// Zip header fields are little-endian: bytes 0x08 0x00 read as 8.
uint16_t Le16(const std::string& bytes, size_t at) {
  return static_cast<uint16_t>(static_cast<unsigned char>(bytes[at]) |
                               static_cast<unsigned char>(bytes[at + 1]) << 8);
}

}  // namespace

class EpubLibraryTest : public TrevantoTest {
 protected:
  void SetUp() override {
    home_ = TestHome::Path();
    book_ = home_ + "/Book.epub.dir";
    mkdir(book_.c_str(), 0777);
    mkdir((book_ + "/META-INF").c_str(), 0777);
    mkdir((book_ + "/OEBPS").c_str(), 0777);
    // A non-ASCII folder and file name check that entry names keep their UTF-8 bytes.
    mkdir((book_ + "/OEBPS/Ünïcode").c_str(), 0777);
    WriteFile(book_ + "/META-INF/container.xml", "<container/>");
    // A long run of one byte compresses well, so the writer is expected to deflate it.
    WriteFile(book_ + "/OEBPS/chapter.xhtml", std::string(20000, 'x'));
    WriteFile(book_ + "/OEBPS/Ünïcode/página.xhtml", "<p>olá</p>");
    // A stale or wrong mimetype file must not replace the archive's own.
    WriteFile(book_ + "/mimetype", "text/plain");
  }

  std::string home_;
  std::string book_;
};

TEST_F(EpubLibraryTest, MimetypeFirstStoredThenFilesDeflatedUnderRelativePaths) {
  const std::string epub = home_ + "/Book.epub";
  // The folder is given with a trailing slash, yet entry names must still come out relative with
  // no leading slash.
  ASSERT_EQ(GW_CreateEpubFromDir((book_ + "/").c_str(), epub.c_str()), 0);

  // EPUB readers look for the media type at a fixed offset: a stored
  // "mimetype" entry right at the start, no data descriptor, no extra field.
  const std::string bytes = ReadFile(epub);
  // 58 = 30-byte local header + 8-byte name + 20-byte media type.
  ASSERT_GT(bytes.size(), 58u);
  EXPECT_EQ(bytes.substr(0, 4), std::string("PK\x03\x04", 4));
  // Bit 3 of the general purpose flags at offset 6 marks a data descriptor after the data.
  EXPECT_EQ(Le16(bytes, 6) & 0x0008, 0) << "data descriptor flag set";
  // Offset 8 holds the compression method; 0 means stored.
  EXPECT_EQ(Le16(bytes, 8), 0) << "mimetype is not stored";
  // Offset 26 holds the file name length: 8 for "mimetype".
  EXPECT_EQ(Le16(bytes, 26), 8);
  EXPECT_EQ(Le16(bytes, 28), 0) << "mimetype has an extra field";
  EXPECT_EQ(bytes.substr(30, 8), "mimetype");
  EXPECT_EQ(bytes.substr(38, 20), "application/epub+zip");

  const auto entries = ReadArchive(epub);
  // Four entries: the generated mimetype plus three files, so the folder's own mimetype file is
  // not packed as a second entry.
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0].first, "mimetype");
  EXPECT_EQ(entries[0].second.content, "application/epub+zip");
  // Order after the first entry is not fixed, so the rest are looked up by name.
  std::map<std::string, Entry> rest(entries.begin() + 1, entries.end());
  ASSERT_EQ(rest.count("META-INF/container.xml"), 1u);
  ASSERT_EQ(rest.count("OEBPS/chapter.xhtml"), 1u);
  ASSERT_EQ(rest.count("OEBPS/Ünïcode/página.xhtml"), 1u);
  EXPECT_EQ(rest["OEBPS/chapter.xhtml"].content, std::string(20000, 'x'));
  EXPECT_EQ(rest["OEBPS/Ünïcode/página.xhtml"].content, "<p>olá</p>");
  // Content is deflated; the zip writer keeps a tiny entry stored only when
  // deflating would make it larger.
  EXPECT_EQ(rest["OEBPS/chapter.xhtml"].method, wxZIP_METHOD_DEFLATE);

  // unzip -t checks every entry's CRC; the path is single-quoted for the shell.
  const std::string command = "unzip -tq '" + epub + "' >/dev/null 2>&1";
  EXPECT_EQ(system(command.c_str()), 0) << "unzip -t rejects the archive";
}

TEST_F(EpubLibraryTest, LinksInsideTheBookAreNotPacked) {
  const std::string secret = home_ + "/secret.txt";
  WriteFile(secret, "private");
  // One link leads to a file outside the book, the other to a folder above it that holds the book
  // itself.
  ASSERT_EQ(symlink(secret.c_str(), (book_ + "/OEBPS/leak.xhtml").c_str()), 0);
  ASSERT_EQ(symlink(home_.c_str(), (book_ + "/OEBPS/home").c_str()), 0);

  const std::string epub = home_ + "/Book.epub";
  ASSERT_EQ(GW_CreateEpubFromDir(book_.c_str(), epub.c_str()), 0);
  // No entry may carry a link's name or the secret's content.
  for (const auto& entry : ReadArchive(epub)) {
    EXPECT_EQ(entry.first.find("leak"), std::string::npos);
    EXPECT_EQ(entry.first.find("home"), std::string::npos);
    EXPECT_NE(entry.second.content, "private");
  }
}

TEST_F(EpubLibraryTest, FailureLeavesNoFile) {
  // A missing folder, a plain file, an output in a folder that does not exist, and an empty folder
  // path.
  struct Case {
    std::string dir;
    std::string output;
  } cases[] = {
      {home_ + "/missing.dir/", home_ + "/out.epub"},
      {home_ + "/secret-file", home_ + "/out.epub"},  // not a folder
      {book_ + "/", home_ + "/no/such/folder/out.epub"},
      {"", home_ + "/out.epub"},
  };
  // Created after the cases are built but before any is run, so the second case meets a file and
  // not a missing path.
  WriteFile(home_ + "/secret-file", "x");
  for (const Case& c : cases) {
    EXPECT_EQ(GW_CreateEpubFromDir(c.dir.c_str(), c.output.c_str()), -1) << c.dir;
    EXPECT_FALSE(Exists(c.output)) << c.dir;
  }
}

// A link at the output path is refused: nothing is written through it, to
// a file that exists or to one it would create.
TEST_F(EpubLibraryTest, ALinkAtTheOutputIsNotFollowed) {
  const std::string outside = home_ + "/outside";
  const std::string epub = home_ + "/Book.epub";
  // Two passes; the unlinks clear whatever the previous pass left.
  for (bool outside_exists : {false, true}) {
    SCOPED_TRACE(outside_exists ? "link to a file" : "dangling link");
    unlink(outside.c_str());
    unlink(epub.c_str());
    if (outside_exists) WriteFile(outside, "keep");
    ASSERT_EQ(symlink(outside.c_str(), epub.c_str()), 0);
    EXPECT_EQ(GW_CreateEpubFromDir(book_.c_str(), epub.c_str()), -1);
    struct stat info;
    // The link itself must remain, not be replaced by an archive.
    ASSERT_EQ(lstat(epub.c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    if (outside_exists) {
      EXPECT_EQ(ReadFile(outside), "keep");
    } else {
      EXPECT_FALSE(Exists(outside));
    }
  }
}

// A file at the output path is never replaced, nor cut: the pack is refused
// and the file keeps what it held.
TEST_F(EpubLibraryTest, AFileAtTheOutputIsKept) {
  const std::string epub = home_ + "/Book.epub";
  // The pack must refuse rather than overwrite, leaving these bytes unchanged.
  WriteFile(epub, "the user's own book");
  EXPECT_EQ(GW_CreateEpubFromDir(book_.c_str(), epub.c_str()), -1);
  EXPECT_EQ(ReadFile(epub), "the user's own book");
}
