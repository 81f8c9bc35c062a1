#include "platform/file_util/file_util_library.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace {

// Removes `name` inside the open folder `parent_fd`. Every level is opened
// relative to its parent with O_NOFOLLOW, so a link met on the way (even one
// swapped in while we work) is unlinked, never entered.
int RemoveAt(int parent_fd, const char* name) {
  if (unlinkat(parent_fd, name, 0) == 0) return 0;
  if (errno == ENOENT) return 0;
  if (errno != EISDIR && errno != EPERM) return -1;

  const int fd = openat(parent_fd, name,
                        O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return -1;
  DIR* dir = fdopendir(fd);
  if (!dir) {
    close(fd);
    return -1;
  }
  int result = 0;
  while (struct dirent* entry = readdir(dir)) {
    if (strcmp(entry->d_name, ".") == 0 || strcmp(entry->d_name, "..") == 0)
      continue;
    if (RemoveAt(dirfd(dir), entry->d_name) != 0) result = -1;
  }
  closedir(dir);
  if (unlinkat(parent_fd, name, AT_REMOVEDIR) != 0 && errno != ENOENT)
    result = -1;
  return result;
}

}  // namespace

extern "C" int GWDeleteDir(const char* dir) {
  if (!dir) return -1;
  std::string path(dir);
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  if (path.empty() || path == "/") return -1;

  const std::string::size_type slash = path.rfind('/');
  const std::string parent =
      slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
  const std::string name =
      slash == std::string::npos ? path : path.substr(slash + 1);
  // "." and ".." would name the parent or a folder above it.
  if (name == "." || name == "..") return -1;

  struct stat info;
  if (lstat(path.c_str(), &info) != 0) return errno == ENOENT ? 0 : -1;
  // Only folders (or links standing where one was asked for) are removed.
  if (!S_ISDIR(info.st_mode) && !S_ISLNK(info.st_mode)) return -1;

  const int parent_fd = open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (parent_fd < 0) return -1;
  const int result = RemoveAt(parent_fd, name.c_str());
  close(parent_fd);
  return result;
}

extern "C" uint64_t GWGetFileSize(const char* path) {
  if (!path || !*path) return 0;
  // O_NONBLOCK: opening a FIFO must not hang the caller.
  const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return 0;
  struct stat info;
  uint64_t size = 0;
  if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode))
    size = static_cast<uint64_t>(info.st_size);
  close(fd);
  return size;
}
