#include "fifo_watch.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>

FifoWatch::FifoWatch(const std::vector<std::string>& paths, long timeout_ms)
    : paths_(paths) {
  for (const std::string& path : paths_)
    if (mkfifo(path.c_str(), 0600) != 0) ok_ = false;
  thread_ = std::thread(&FifoWatch::Watch, this, timeout_ms);
}

FifoWatch::~FifoWatch() {
  Done();
  thread_.join();
}

void FifoWatch::Done() {
  std::lock_guard<std::mutex> lock(mutex_);
  done_ = true;
  changed_.notify_all();
}

bool FifoWatch::released() {
  std::lock_guard<std::mutex> lock(mutex_);
  return released_;
}

void FifoWatch::Watch(long timeout_ms) {
  std::unique_lock<std::mutex> lock(mutex_);
  if (changed_.wait_for(lock, std::chrono::milliseconds(timeout_ms), [this] { return done_; }))
    return;
  // Each stuck reader needs a writer once; a reader after it, another.
  while (!done_) {
    for (const std::string& path : paths_) {
      // Without blocking: this succeeds only while a reader has the pipe
      // open, which a reader that judges the file first never does.
      const int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
      if (fd >= 0) {
        released_ = true;
        close(fd);
      }
    }
    changed_.wait_for(lock, std::chrono::milliseconds(100), [this] { return done_; });
  }
}
