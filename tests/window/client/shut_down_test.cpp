#include <filesystem>
#include <string>

#include <wx/stopwatch.h>

#include "core/app_data.h"
#include "core/device/do_export_device_file.h"
#include "core/device/export_catalog_info.h"
#include "core/thread_event_id.h"
#include "core/workers.h"
#include "device_generator.h"
#include "frame_test_util.h"

namespace fs = std::filesystem;

// Closing the window while a worker runs: the worker is let go (it neither
// posts to nor waits on the windows being destroyed) and ends by itself.

// A scan stopped in its first device's message box: the window closes from
// inside the box. The box's worker wakes, later devices' boxes never show,
// and the completion event is never delivered.
TEST_F(FrameTest, CloseDuringScanReleasesTheScan) {
  AddDevice("a-locked", "Locked One", 4);
  AddDevice("b-fine", "Fine");
  AddDevice("c-locked", "Locked Two", 4);
  NewFrame();
  ThreadEventCounter events;
  DialogAnswerer boxes;
  boxes.Add([&](wxDialog*) {
    frame_->Close(true);
    return wxID_OK;
  });
  boxes.Add(wxID_OK);  // would be taken by a second box
  frame_->Show();

  ASSERT_TRUE(PumpUntil([] { return wxTopLevelWindows.empty(); }, 10000));
  frame_ = NULL;
  EXPECT_TRUE(Handshake::IsClosed());
  wxStopWatch watch;
  EXPECT_TRUE(Workers::Finish(5000));
  EXPECT_LT(watch.Time(), 5000);
  PumpFor(200);  // the workers are done: a box or event they queued would land now
  EXPECT_EQ(boxes.seen().size(), 1u);
  EXPECT_EQ(events.Count(ID_DETECT_DEVICE_COMPLETED), 0);
  EXPECT_EQ(CountingService::scans, 1);
}

// An export copying a slowed file: the window closes after the first
// progress report. The copy stops at its next report, leaves no partial
// file, and the completion event never comes.
TEST_F(FrameTest, CloseDuringExportStopsTheExport) {
  const std::string id = "slow";
  devgen::DeviceSpec plan;
  plan.id = id;
  plan.name = "Slow";
  plan.copy_rate = 8 << 20;  // bytes per second: 1 MiB chunks of 1/8 s
  ASSERT_TRUE(devgen::WriteDevice(TestHome::DevicesDir(), plan));
  ASSERT_TRUE(devgen::WriteFile(devgen::DeviceFilePath(TestHome::DevicesDir(), id,
                                                       "/Music/big.mp3"),
                                std::string(8 << 20, 'x')));
  NewFrame();
  frame_->Show();
  ASSERT_TRUE(PumpUntil([&] { return ScanEnded(); }, 10000));
  ASSERT_EQ(ChooserNames(), std::vector<std::string>{"Slow"});

  const std::string out = TestHome::DocumentsDir() + "/Export";
  fs::create_directories(out);
  ExportCatalogInfo* request = new ExportCatalogInfo;
  request->catalog_id_ = 1;
  request->export_folder_ = wxString::FromUTF8(out.c_str());
  ExportItemInfo* item = new ExportItemInfo;
  item->path_ = "/Music/big.mp3";
  item->title_ = "Big";
  request->items_.Add(item);

  ThreadEventCounter events;
  Workers::ClearExportStop();
  DoExportDeviceFile* thread = new DoExportDeviceFile(request);
  ASSERT_EQ(thread->Run(), wxTHREAD_NO_ERROR);
  ASSERT_TRUE(PumpUntil([&] { return events.Count(ID_UPDATE_CURRENT_PROGRESS_STEP) > 0; },
                        10000));
  frame_->Close(true);
  ASSERT_TRUE(PumpUntil([] { return wxTopLevelWindows.empty(); }));
  frame_ = NULL;

  wxStopWatch watch;
  EXPECT_TRUE(Workers::Finish(5000));
  EXPECT_LT(watch.Time(), 2000);
  EXPECT_TRUE(AppData::stop_export_device_file_);
  PumpFor(100);  // the copy is done: a completion it queued would land now
  EXPECT_EQ(events.Count(ID_EXPORT_COMPLETE), 0);
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(out)) {
    if (entry.is_regular_file()) {
      ++files;
      ADD_FAILURE() << "left behind: " << entry.path();
    }
  }
  EXPECT_EQ(files, 0);
}

// Loaders end when their generation changes: closing moves both.
TEST_F(FrameTest, CloseMovesBothPictureGenerations) {
  NewFrame();
  int camera_roll, photo;
  {
    wxMutexLocker lock(AppData::load_camera_roll_picture_count_lock_);
    camera_roll = AppData::load_camera_roll_picture_count_;
  }
  {
    wxMutexLocker lock(AppData::load_photo_picture_count_lock_);
    photo = AppData::load_photo_picture_count_;
  }
  CloseFrame();
  wxMutexLocker a(AppData::load_camera_roll_picture_count_lock_);
  wxMutexLocker b(AppData::load_photo_picture_count_lock_);
  EXPECT_NE(AppData::load_camera_roll_picture_count_, camera_roll);
  EXPECT_NE(AppData::load_photo_picture_count_, photo);
}
