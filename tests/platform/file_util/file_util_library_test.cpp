/*
 * Tests GWDeleteDir and GWGetFileSize on real files in the test home. SetUp makes an outside
 * folder holding keep.txt, and MakeTree builds a nested folder with links to that folder, to its
 * file and to nothing, so a deletion can be checked to remove the links without reaching their
 * targets. Other cases cover paths that must be refused, a path already gone, and sizes of files,
 * links, folders and a named pipe.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/file_util/file_util_library.h"
#include "test_home.h"
#include "trevanto_test.h"

namespace {

void WriteFile(const std::string& path, const std::string& content) {
  std::ofstream(path, std::ios::binary) << content;
}

// lstat, so a link left behind after a delete is still seen.
bool Exists(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0;
}

}  // namespace

class FileUtilLibraryTest : public TrevantoTest {
 protected:
  void SetUp() override {
    home_ = TestHome::Path();
    // Things outside the folder that links inside it point at.
    outside_ = home_ + "/outside";
    // The outside folder sits beside the trees, never inside them, so only following a link could
    // reach it.
    mkdir(outside_.c_str(), 0777);
    WriteFile(outside_ + "/keep.txt", "keep");
  }

  // A folder with nested content and links leading out of it.
  std::string MakeTree(const std::string& name) {
    // Each call needs a distinct name, since a tree is built fresh per case.
    const std::string root = home_ + "/" + name;
    mkdir(root.c_str(), 0777);
    mkdir((root + "/a").c_str(), 0777);
    mkdir((root + "/a/b").c_str(), 0777);
    WriteFile(root + "/top.txt", "1");
    WriteFile(root + "/a/b/deep.txt", "2");
    // Link results are not checked; the tree is only as complete as the calls allow.
    symlink(outside_.c_str(), (root + "/a/to-outside-dir").c_str());
    symlink((outside_ + "/keep.txt").c_str(), (root + "/to-outside-file").c_str());
    symlink("/nonexistent", (root + "/dangling").c_str());
    return root;
  }

  std::string home_;
  std::string outside_;
};

TEST_F(FileUtilLibraryTest, DeletesTheTreeButNothingLinksPointAt) {
  const struct {
    std::string name;
    std::string suffix;  // the caller may or may not end the path with "/"
  } cases[] = {{"plain", ""}, {"slashed", "/"}};
  for (const auto& c : cases) {
    const std::string root = MakeTree(c.name);
    // 0 means the whole tree, links included, was removed.
    EXPECT_EQ(GWDeleteDir((root + c.suffix).c_str()), 0) << c.name;
    EXPECT_FALSE(Exists(root)) << c.name;
    // keep.txt survives even though two links in the tree led to it.
    EXPECT_TRUE(Exists(outside_ + "/keep.txt")) << c.name;
  }
}

TEST_F(FileUtilLibraryTest, AFolderThatIsALinkLosesOnlyTheLink) {
  const std::string link = home_ + "/link.dir";
  ASSERT_EQ(symlink(outside_.c_str(), link.c_str()), 0);
  EXPECT_EQ(GWDeleteDir(link.c_str()), 0);
  EXPECT_FALSE(Exists(link));
  EXPECT_TRUE(Exists(outside_ + "/keep.txt"));
}

TEST_F(FileUtilLibraryTest, RefusesWhatIsNoFolderOfItsOwn) {
  WriteFile(home_ + "/file.txt", "x");
  // Empty, the filesystem root, a plain file, and paths ending in ".." and "." that name folders
  // reached through another.
  const std::string refused[] = {"", "/", home_ + "/file.txt", outside_ + "/..",
                                 outside_ + "/."};
  for (const std::string& path : refused) {
    EXPECT_EQ(GWDeleteDir(path.c_str()), -1) << path;
  }
  // A refusal removes nothing.
  EXPECT_TRUE(Exists(home_ + "/file.txt"));
  EXPECT_TRUE(Exists(outside_ + "/keep.txt"));
  EXPECT_EQ(GWDeleteDir(NULL), -1);
  // Already gone counts as done.
  EXPECT_EQ(GWDeleteDir((home_ + "/never-made").c_str()), 0);
}

TEST_F(FileUtilLibraryTest, FileSize) {
  WriteFile(home_ + "/five", "12345");
  WriteFile(home_ + "/empty", "");
  // A pipe with no writer would block a read or an open for reading, so a size must come from
  // metadata alone.
  ASSERT_EQ(mkfifo((home_ + "/fifo").c_str(), 0600), 0);
  // The size follows the link to its target, unlike the lstat used by Exists.
  symlink((home_ + "/five").c_str(), (home_ + "/link-to-five").c_str());
  const struct {
    std::string path;
    uint64_t size;
  } cases[] = {
      {home_ + "/five", 5},
      {home_ + "/link-to-five", 5},
      {home_ + "/empty", 0},
      {home_ + "/missing", 0},
      {home_, 0},            // a folder
      {home_ + "/fifo", 0},  // must not block
      {"", 0},
  };
  // A missing path, a folder, a pipe and an empty path all report 0.
  for (const auto& c : cases) EXPECT_EQ(GWGetFileSize(c.path.c_str()), c.size) << c.path;
  EXPECT_EQ(GWGetFileSize(NULL), 0u);
}
