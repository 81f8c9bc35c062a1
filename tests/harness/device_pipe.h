#ifndef TREVANTO_TESTS_HARNESS_DEVICE_PIPE_H_
#define TREVANTO_TESTS_HARNESS_DEVICE_PIPE_H_

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

// A named pipe standing where a device file should be. A copy that still
// waits in open() on it when the pipe goes out of scope is let go: the pipe
// is opened for writing and closed, so the waiting open returns and reads
// the pipe's end. A hang then fails the test that caused it instead of
// blocking every test after it. Any thread.
class DevicePipe {
 public:
  explicit DevicePipe(const std::string& path) : path_(path) {
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    std::filesystem::remove(path, ignored);
    ok_ = mkfifo(path.c_str(), 0666) == 0;
  }
  ~DevicePipe() { Release(); }
  DevicePipe(const DevicePipe&) = delete;
  DevicePipe& operator=(const DevicePipe&) = delete;

  bool ok() const { return ok_; }
  const std::string& path() const { return path_; }

  // Lets a reader that waits in open() go; true when there was one.
  bool Release() const {
    const int fd = open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    close(fd);
    return true;
  }

 private:
  std::string path_;
  bool ok_;
};

#endif  // TREVANTO_TESTS_HARNESS_DEVICE_PIPE_H_
