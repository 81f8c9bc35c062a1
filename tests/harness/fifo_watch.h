#ifndef TREVANTO_TESTS_HARNESS_FIFO_WATCH_H_
#define TREVANTO_TESTS_HARNESS_FIFO_WATCH_H_

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Named pipes with no writer where the program expects files: a reader that
// opens one the plain way waits in open() for ever. So that a test of that
// hang fails instead of hanging, the watch lets such readers go when the test
// has not called Done() within `timeout_ms`: from then on until Done() it
// opens each pipe for writing without blocking, which succeeds only while a
// reader holds the pipe open, and closes it again. released() tells that
// this happened: a reader was stuck. A slow test alone never sets it.
//
// Thread rule: construct, Done() and released() on the test's thread; the
// watch's own thread touches only the pipes and the members under mutex_.
class FifoWatch {
 public:
  // Makes a named pipe at each of `paths`.
  explicit FifoWatch(const std::vector<std::string>& paths, long timeout_ms = 20000);
  ~FifoWatch();
  FifoWatch(const FifoWatch&) = delete;
  FifoWatch& operator=(const FifoWatch&) = delete;

  // True when every pipe was made.
  bool ok() const { return ok_; }
  // The watched work has ended; the watch stops.
  void Done();
  bool released();

 private:
  void Watch(long timeout_ms);

  const std::vector<std::string> paths_;
  bool ok_ = true;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool done_ = false;      // guarded by mutex_
  bool released_ = false;  // guarded by mutex_
  std::thread thread_;
};

#endif  // TREVANTO_TESTS_HARNESS_FIFO_WATCH_H_
