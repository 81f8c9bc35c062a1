#include <atomic>
#include <thread>

#include <wx/thread.h>

#include "core/app_data.h"
#include "core/handshake.h"
#include "core/workers.h"
#include "trevanto_test.h"

namespace {

// Holds the stop lock on a thread of its own, as the export thread does
// through a copy, until told to let go; at the latest after `deadline_ms`,
// so that a call that wrongly waits for the lock ends and fails instead of
// hanging.
class StopLockHolder {
 public:
  explicit StopLockHolder(long deadline_ms) : held_(false), release_(false) {
    thread_ = std::thread([this, deadline_ms] {
      AppData::stop_export_device_file_lock_.Lock();
      held_ = true;
      for (long waited = 0; !release_ && waited < deadline_ms; waited += 5) wxMilliSleep(5);
      AppData::stop_export_device_file_lock_.Unlock();
    });
    while (!held_) wxMilliSleep(1);
  }
  ~StopLockHolder() {
    release_ = true;
    thread_.join();
  }

 private:
  std::atomic<bool> held_;
  std::atomic<bool> release_;
  std::thread thread_;
};

class WorkersTest : public TrevantoTest {
 protected:
  void SetUp() override {
    Handshake::Reopen();
    Workers::ClearExportStop();
  }
  void TearDown() override {
    Handshake::Reopen();
    Workers::ClearExportStop();
    TrevantoTest::TearDown();
  }
};

// The GUI thread never waits for the stop lock: with the lock busy the stop
// request sets nothing and says so, and the exit's wait gives up at its
// time-out. With the lock free both set the stop.
TEST_F(WorkersTest, AStopNeverWaitsForABusyStopLock) {
  const long deadline = 10000 * WaitScale();
  {
    StopLockHolder holder(deadline);
    EXPECT_FALSE(Workers::RequestExportStop());
    EXPECT_FALSE(Workers::Finish(50));
  }
  EXPECT_FALSE(AppData::stop_export_device_file_);
  EXPECT_TRUE(Handshake::IsClosed());

  Handshake::Reopen();
  EXPECT_TRUE(Workers::RequestExportStop());
  EXPECT_TRUE(AppData::stop_export_device_file_);
  Workers::ClearExportStop();
  EXPECT_FALSE(AppData::stop_export_device_file_);
  EXPECT_TRUE(Workers::Finish(deadline));
  EXPECT_TRUE(AppData::stop_export_device_file_);
}

// The exit's wait asks again while the lock is busy: the stop is set once
// the export thread lets the lock go.
TEST_F(WorkersTest, FinishSetsTheStopOnceTheLockComesFree) {
  const long deadline = 10000 * WaitScale();
  bool result = false;
  std::thread exit_wait;
  {
    StopLockHolder holder(deadline);
    exit_wait = std::thread([&] { result = Workers::Finish(deadline); });
    // It closes the handshakes first, then asks for the lock.
    for (long waited = 0; !Handshake::IsClosed() && waited < deadline; ++waited)
      wxMilliSleep(1);
    EXPECT_TRUE(Handshake::IsClosed());
    EXPECT_FALSE(AppData::stop_export_device_file_);
  }
  exit_wait.join();
  EXPECT_TRUE(result);
  EXPECT_TRUE(AppData::stop_export_device_file_);
}

// The release before the windows go: the handshakes close, both loaders'
// generations move on and, its lock being free, the export stops.
TEST_F(WorkersTest, ReleaseClosesMovesBothGenerationsAndStops) {
  int camera_roll, photo;
  {
    wxMutexLocker count(AppData::load_camera_roll_picture_count_lock_);
    camera_roll = AppData::load_camera_roll_picture_count_;
  }
  {
    wxMutexLocker count(AppData::load_photo_picture_count_lock_);
    photo = AppData::load_photo_picture_count_;
  }
  Workers::Release();
  EXPECT_TRUE(Handshake::IsClosed());
  EXPECT_TRUE(AppData::stop_export_device_file_);
  wxMutexLocker a(AppData::load_camera_roll_picture_count_lock_);
  wxMutexLocker b(AppData::load_photo_picture_count_lock_);
  EXPECT_EQ(AppData::load_camera_roll_picture_count_, camera_roll + 1);
  EXPECT_EQ(AppData::load_photo_picture_count_, photo + 1);
}

}  // namespace
