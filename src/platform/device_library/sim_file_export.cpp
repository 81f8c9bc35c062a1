#include "platform/device_library/sim_file_export.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#if __has_include(<linux/openat2.h>)
#include <linux/openat2.h>
#endif

#include <chrono>
#include <thread>
#include <vector>

#include "platform/file_util/file_move.h"
#include "platform/file_util/part_name.h"
#include "platform/file_util/path_text.h"

namespace sim_device {

namespace {

// A copy slowed to a rate: waits until `done` bytes are due.
class Throttle {
 public:
  explicit Throttle(uint64_t bytes_per_second)
      : rate_(bytes_per_second), start_(std::chrono::steady_clock::now()) {}

  void Wait(uint64_t done) const {
    if (rate_ == 0) return;
    const std::chrono::duration<double> due(static_cast<double>(done) / rate_);
    const auto at = start_ + std::chrono::duration_cast<
                                 std::chrono::steady_clock::duration>(due);
    std::this_thread::sleep_until(at);
  }

 private:
  uint64_t rate_;
  std::chrono::steady_clock::time_point start_;
};

class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  ~Fd() { Reset(); }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  // Closes now; false when the close reported a write error.
  bool Reset() {
    if (fd_ < 0) return true;
    const int result = close(fd_);
    fd_ = -1;
    return result == 0;
  }

 private:
  int fd_;
};

bool IsInside(const std::string& real_path, const std::string& real_root) {
  if (real_path == real_root) return true;
  if (real_path.size() <= real_root.size()) return false;
  if (real_path.compare(0, real_root.size(), real_root) != 0) return false;
  return real_root == "/" || real_path[real_root.size()] == '/';
}

std::string RealPath(const std::string& path) {
  char buffer[PATH_MAX];
  if (!realpath(path.c_str(), buffer)) return std::string();
  return buffer;
}

// Copies one chunk; falls back to read/write where the kernel cannot copy
// between the two files itself. Returns the bytes copied, 0 at the end of the
// source, -1 on error.
ssize_t CopyChunk(int in, int out, size_t length, bool* kernel_copy,
                  std::vector<char>* buffer) {
  if (*kernel_copy) {
    const ssize_t copied = copy_file_range(in, NULL, out, NULL, length, 0);
    if (copied >= 0) return copied;
    if (errno != ENOSYS && errno != EXDEV && errno != EINVAL &&
        errno != EOPNOTSUPP && errno != EPERM && errno != ETXTBSY)
      return -1;
    *kernel_copy = false;
  }
  if (buffer->size() < length) buffer->resize(kCopyChunkBytes);
  ssize_t got;
  do {
    got = read(in, buffer->data(), length);
  } while (got < 0 && errno == EINTR);
  if (got <= 0) return got;
  size_t written = 0;
  while (written < static_cast<size_t>(got)) {
    const ssize_t put = write(out, buffer->data() + written, got - written);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return -1;
    written += static_cast<size_t>(put);
  }
  return got;
}

// Copies exactly `total` bytes, the size the source had when it was opened,
// from `in` to `out`, calling `callback` after each chunk with state 0.
// A source that ends sooner, or still has more after them, changed during
// the copy: half an old file, or a cut one, must never pass for the device's
// file. False then, and when the copy failed or the callback asked to stop.
bool CopyContents(int in, int out, uint64_t total, PodProgressCallback callback,
                  const Throttle& throttle, uint64_t* throttled_done) {
  // A file of one chunk is read once anyway.
  if (total > kCopyChunkBytes) posix_fadvise(in, 0, 0, POSIX_FADV_SEQUENTIAL);
  bool kernel_copy = true;
  std::vector<char> buffer;
  uint64_t done = 0;
  while (done < total) {
    const uint64_t left = total - done;
    const ssize_t copied = CopyChunk(in, out, left < kCopyChunkBytes ? left : kCopyChunkBytes,
                                     &kernel_copy, &buffer);
    if (copied <= 0) return false;
    done += static_cast<uint64_t>(copied);
    *throttled_done += static_cast<uint64_t>(copied);
    throttle.Wait(*throttled_done);
    if (callback && callback(total, done, 0, NULL) == -1) return false;
  }
  return CopyChunk(in, out, 1, &kernel_copy, &buffer) == 0;
}

// Creates a new hidden file in `dir`, mode 0666 less the umask.
int CreateTempFile(const std::string& dir, std::string* path) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    *path = dir + "/" + part_name::Next();
    const int fd = open(path->c_str(),
                        O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// How files of the device are opened: a named pipe would wait for a writer
// in open() and a device node might never answer; neither may hold a copy
// (and the locks its caller holds) for ever.
const int kReadFlags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

// `fd` when it is open on a regular file, with its size; otherwise closes it
// and gives -1.
int KeepRegular(int fd, uint64_t* size) {
  if (fd < 0) return -1;
  struct stat info;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    return -1;
  }
  *size = static_cast<uint64_t>(info.st_size);
  return fd;
}

// Opens a regular file for reading; -1 for anything else.
int OpenRegular(const std::string& path, uint64_t* size) {
  return KeepRegular(open(path.c_str(), kReadFlags), size);
}

// The device path's parts below the root, "/" separated; "." and empty
// parts dropped, ".." kept for the resolution to judge.
std::string RelativePath(const char* device_path) {
  std::string relative;
  const std::string path(device_path);
  std::string::size_type start = 0;
  while (start <= path.size()) {
    std::string::size_type end = path.find_first_of("/\\", start);
    if (end == std::string::npos) end = path.size();
    if (end > start && !(end - start == 1 && path[start] == '.')) {
      if (!relative.empty()) relative += '/';
      relative.append(path, start, end - start);
    }
    start = end + 1;
  }
  return relative;
}

// The real path of `relative` under `real_root`, or empty when it does not
// exist or lies outside.
std::string ResolveUnder(const std::string& real_root, const std::string& relative) {
  const std::string real =
      RealPath(relative.empty() ? real_root : real_root + "/" + relative);
  if (real.empty() || !IsInside(real, real_root)) return std::string();
  return real;
}

// Opens `relative` under the folder `dir_fd` in one step, the kernel
// refusing every way out of it (an absolute path or link, ".." above it);
// -1 when it cannot, or when the kernel has no such call.
int OpenBeneath(int dir_fd, const std::string& relative) {
#if defined(SYS_openat2) && defined(RESOLVE_BENEATH)
  struct open_how how = {};
  how.flags = kReadFlags;
  how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
  return static_cast<int>(syscall(SYS_openat2, dir_fd, relative.c_str(), &how, sizeof(how)));
#else
  errno = ENOSYS;
  return -1;
#endif
}

// Removes `path` and, for a real folder, everything in it. Links are removed,
// never followed.
void RemoveTree(const std::string& path) {
  struct stat info;
  if (lstat(path.c_str(), &info) != 0) return;
  if (!S_ISDIR(info.st_mode)) {
    unlink(path.c_str());
    return;
  }
  if (DIR* dir = opendir(path.c_str())) {
    std::vector<std::string> names;
    while (struct dirent* entry = readdir(dir)) {
      const std::string name = entry->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    closedir(dir);
    for (const std::string& name : names) RemoveTree(path + "/" + name);
  }
  rmdir(path.c_str());
}

// A folder nested deeper than this is not a book; it also bounds recursion.
const int kMaxDepth = 64;

bool CopyTree(const std::string& source, const std::string& target,
              const std::string& real_root, const Throttle& throttle,
              uint64_t* done, int depth) {
  if (depth > kMaxDepth) return false;
  if (mkdir(target.c_str(), 0777) != 0) return false;
  DIR* dir = opendir(source.c_str());
  if (!dir) return false;
  std::vector<std::string> names;
  while (struct dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  closedir(dir);
  for (const std::string& name : names) {
    const std::string from = source + "/" + name;
    const std::string to = target + "/" + name;
    struct stat info;
    if (lstat(from.c_str(), &info) != 0) return false;
    std::string file;
    if (S_ISDIR(info.st_mode)) {
      if (!CopyTree(from, to, real_root, throttle, done, depth + 1))
        return false;
      continue;
    } else if (S_ISREG(info.st_mode)) {
      file = from;
    } else if (S_ISLNK(info.st_mode)) {
      // Only a link to a file of the device's own is taken, as that file.
      const std::string real = RealPath(from);
      struct stat real_info;
      if (real.empty() || !IsInside(real, real_root) ||
          stat(real.c_str(), &real_info) != 0 || !S_ISREG(real_info.st_mode))
        continue;
      file = real;
    } else {
      // A named pipe or a device node is no part of a book.
      return false;
    }
    uint64_t size = 0;
    Fd in(OpenRegular(file, &size));
    if (in.get() < 0) return false;
    Fd out(open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (out.get() < 0) return false;
    if (!CopyContents(in.get(), out.get(), size, NULL, throttle, done))
      return false;
    if (!out.Reset()) return false;
  }
  return true;
}

}  // namespace

DeviceFiles::DeviceFiles(const std::string& root) : root_(root), root_fd_(-1) {}

DeviceFiles::~DeviceFiles() {
  if (root_fd_ >= 0) close(root_fd_);
}

bool DeviceFiles::Root(std::string* real_root, int* fd) const {
  std::lock_guard<std::mutex> lock(mutex_);
  if (real_root_.empty()) {
    // Until the folder exists, every copy looks again.
    real_root_ = RealPath(root_);
    if (real_root_.empty()) return false;
    root_fd_ = open(real_root_.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  }
  *real_root = real_root_;
  *fd = root_fd_;
  return true;
}

std::string DeviceFiles::RealRoot() const {
  std::string real_root;
  int fd = -1;
  return Root(&real_root, &fd) ? real_root : std::string();
}

std::string DeviceFiles::Resolve(const char* device_path) const {
  if (!device_path) return std::string();
  std::string real_root;
  int fd = -1;
  if (!Root(&real_root, &fd)) return std::string();
  return ResolveUnder(real_root, RelativePath(device_path));
}

int DeviceFiles::OpenFile(const char* device_path, uint64_t* size) const {
  if (!device_path) return -1;
  std::string real_root;
  int fd = -1;
  if (!Root(&real_root, &fd)) return -1;
  const std::string relative = RelativePath(device_path);
  if (fd >= 0 && !relative.empty()) {
    const int file = OpenBeneath(fd, relative);
    if (file >= 0) return KeepRegular(file, size);
  }
  // What the one step could not open (a missing file, an absolute link that
  // leads back inside, a kernel without the call) is resolved part by part
  // and judged as before.
  const std::string real = ResolveUnder(real_root, relative);
  if (real.empty()) return -1;
  return OpenRegular(real, size);
}

int ExportFile(const DeviceFiles& files, const char* device_path,
               const char* local_path, PodProgressCallback callback,
               uint64_t bytes_per_second) {
  if (!local_path || !*local_path) return -1;
  uint64_t total = 0;
  Fd in(files.OpenFile(device_path, &total));
  if (in.get() < 0) return -1;

  const std::string target(local_path);
  // A hidden working name of this very process is already the temporary
  // file: nobody else writes, takes or clears it, so the copy goes there
  // straight. Any other name gets a hidden file that takes it once whole.
  const bool straight = part_name::IsOwn(path_text::NameOf(target).c_str());
  std::string written = target;
  Fd out(straight ? open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666)
                  : CreateTempFile(path_text::ParentOf(target), &written));
  if (out.get() < 0) return -1;
  struct stat mine;
  const bool known = fstat(out.get(), &mine) == 0;
  bool ok = known;
  const Throttle throttle(bytes_per_second);
  uint64_t done = 0;
  ok = ok && CopyContents(in.get(), out.get(), total, callback, throttle, &done);
  ok = out.Reset() && ok;
  // Whatever has the name by now, even a file that came during the copy, is
  // not ours to replace.
  if (ok && !straight) ok = file_move::MoveNoReplace(written.c_str(), target.c_str()) == 0;
  if (!ok) {
    // Only the file this copy made goes, should the name have changed hands.
    struct stat now;
    if (!known || (lstat(written.c_str(), &now) == 0 && now.st_dev == mine.st_dev &&
                   now.st_ino == mine.st_ino))
      unlink(written.c_str());
    return -1;
  }
  // The last chunk has told the whole size already; only an empty file,
  // which has no chunk, is told its end here.
  if (callback && total == 0) callback(total, total, 1, NULL);
  return 0;
}

int ExportDirectory(const DeviceFiles& files, const char* device_path,
                    const char* local_dir, uint64_t bytes_per_second) {
  if (!local_dir || !*local_dir) return -1;
  const std::string target(local_dir);
  // Whatever was there goes first: an old copy must never pass for this one.
  RemoveTree(target);
  const std::string source = files.Resolve(device_path);
  if (source.empty()) return -1;
  struct stat info;
  if (stat(source.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return -1;
  const Throttle throttle(bytes_per_second);
  uint64_t done = 0;
  if (!CopyTree(source, target, files.RealRoot(), throttle, &done, 0)) {
    RemoveTree(target);
    return -1;
  }
  return 0;
}

}  // namespace sim_device
