#include "worker_run.h"

#include <algorithm>
#include <atomic>

#include <gtest/gtest.h>

#include "core/device/do_detect_device.h"
#include "core/handshake.h"
#include "trevanto_test.h"

int ThreadEventCounter::FilterEvent(wxEvent& event) {
  if (event.GetEventType() == wxEVT_THREAD) ids_.push_back(event.GetId());
  return Event_Skip;
}

int ThreadEventCounter::Count(int id) const {
  return static_cast<int>(std::count(ids_.begin(), ids_.end(), id));
}

namespace {
// A scan that says when it has ended: a detached thread counts as a worker
// only once it runs, so the worker count alone cannot tell.
class ScanToEnd : public DoDetectDevice {
 public:
  explicit ScanToEnd(std::atomic<bool>* done) : done_(done) {}
  ExitCode Entry() override {
    ExitCode code = DoDetectDevice::Entry();
    *done_ = true;
    return code;
  }

 private:
  std::atomic<bool>* done_;
};
}  // namespace

void RunScanToEnd() {
  std::atomic<bool> done(false);
  ScanToEnd* scan = new ScanToEnd(&done);
  ASSERT_EQ(scan->Run(), wxTHREAD_NO_ERROR);
  ASSERT_TRUE(PumpUntil([&] { return done.load(); }, 10000));
  EXPECT_TRUE(Handshake::WaitForWorkers(10000));
}
