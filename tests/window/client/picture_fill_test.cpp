// A device choice fills the picture lists and icon views of a large device
// over several turns of the event loop: the loop comes round meanwhile, the
// items end up in the device's order with their records, the thumbnail
// hand-off names only icons that are in and never stops early, and a new
// choice, a scan or the close in the middle of a fill leaves nothing of it
// behind.
#include <string>
#include <vector>

#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>
#include <wx/timer.h>

#include "core/app_data.h"
#include "core/device/load_picture_info.h"
#include "core/device/plist_reader.h"
#include "core/handshake.h"
#include "core/thread_event_id.h"
#include "core/tq_string_helper.h"
#include "device_generator.h"
#include "frame_test_util.h"
#include "test_app.h"
#include "window/client/device_content_view.h"
#include "window/client/left_pane.h"
#include "window/client/list_view_data.h"
#include "window/client/picture_attempts.h"
#include "window/client/status_bar.h"
#include "window/tool/command_id.h"
#include "window/tool/tool_bar.h"

namespace {

TrevantoApp& App() { return wxGetApp(); }

PictureIconViewData* Icon(wxListView* view, long i) {
  return reinterpret_cast<PictureIconViewData*>(view->GetItemData(i));
}

struct Device {
  const char* id;
  const char* name;
  int camera_roll;
  int photos;
};

class PictureFillTest : public FrameTest {
 protected:
  // Shows the frame on `devices` and waits until the scan has ended and the
  // first device's pictures are all in. The pictures are alike and copy
  // slowly: the loaders take little of the machine meanwhile.
  void OpenDevices(std::initializer_list<Device> devices) {
    for (const Device& device : devices) {
      devgen::DeviceSpec plan;
      plan.id = device.id;
      plan.name = device.name;
      plan.camera_roll = device.camera_roll;
      plan.photos = device.photos;
      plan.distinct_pictures = 1;
      plan.copy_rate = 2000000;
      ASSERT_TRUE(devgen::WriteDevice(TestHome::DevicesDir(), plan));
    }
    NewFrame();
    frame_->Show();
    ASSERT_TRUE(PumpUntil([&] { return ScanEnded(); }, 30000));
  }

  // Chooses chooser entry `entry` as the chooser does; returns when the
  // choice does, with a large device's pictures still going in.
  void Choose(int entry) {
    App().selection_combo_box_->SetSelection(entry);
    wxCommandEvent event(wxEVT_COMBOBOX, ID_SELECTION_COMBO_BOX);
    event.SetInt(entry);
    App().left_pane_->GetEventHandler()->ProcessEvent(event);
  }

  static bool Filling() { return App().left_pane_->TQFillingPictures(); }

  // The chosen device's list of `kind`, as the device table holds it.
  static plist_t Pictures(plist_t DeviceRecord::*kind) {
    const CurrentDeviceList& devices = AppData::current_device_list_;
    return devices.records[devices.current].*kind;
  }

  // Each row of `list` and each icon of `view` is the picture of `tree` at
  // its place, with its own image-list entry, and the hand-off counts the
  // icons there are.
  static void ExpectFilledFrom(wxDataViewListCtrl* list, wxListView* view, plist_t tree) {
    const long n = PlistReader::GetItemCount(tree);
    ASSERT_EQ(list->GetItemCount(), n);
    ASSERT_EQ(view->GetItemCount(), n);
    // The entries an earlier fill left past the new icons go last.
    wxImageList* images = view->GetImageList(wxIMAGE_LIST_NORMAL);
    EXPECT_TRUE(PumpUntil([&] { return images->GetImageCount() == n; }))
        << images->GetImageCount() << " entries for " << n;
    for (long i = 0; i < n; ++i) {
      const wxString path = PlistReader::GetString(PlistReader::GetItem(tree, i), "path");
      const PictureListViewData* row = reinterpret_cast<PictureListViewData*>(
          list->GetItemData(list->RowToItem(static_cast<int>(i))));
      ASSERT_NE(row, nullptr) << i;
      ASSERT_EQ(row->path_, path) << i;
      ASSERT_EQ(list->GetTextValue(static_cast<unsigned int>(i), 2),
                LeftPane::GetPictureDisplayName(path))
          << i;
      const PictureIconViewData* icon = Icon(view, i);
      ASSERT_NE(icon, nullptr) << i;
      ASSERT_EQ(icon->path_, path) << i;
      ASSERT_EQ(icon->image_index_, i);
    }
    PictureAttempts* attempts = dynamic_cast<PictureAttempts*>(view->GetClientObject());
    ASSERT_NE(attempts, nullptr);
    EXPECT_EQ(attempts->count(), n);
  }
};

// The fill of 3,600 pictures does not hold the loop: the choice returns
// before they are all in, and the loop comes round while they go in.
TEST_F(PictureFillTest, ALargeFillLeavesTheLoopRunning) {
  OpenDevices({{"phone", "Phone", 600, 3000}});
  TrevantoApp& app = App();
  const auto missing = [&] {
    return app.camera_roll_icon_view_->GetItemCount() < 600 ||
           app.camera_roll_list_view_->GetItemCount() < 600 ||
           app.photo_icon_view_->GetItemCount() < 3000 ||
           app.photo_list_view_->GetItemCount() < 3000;
  };
  int rounds_while_filling = 0;
  wxTimer beat;
  beat.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { rounds_while_filling += missing(); });
  Choose(0);
  const bool in_at_once = !missing();
  beat.Start(1);
  ASSERT_TRUE(PumpUntil([&] { return !missing(); }, 30000));
  beat.Stop();
  EXPECT_FALSE(in_at_once) << "the choice held the loop until every picture was in";
  EXPECT_GT(rounds_while_filling, 0);
  ASSERT_TRUE(PumpUntil([] { return !Filling(); }));
  ExpectFilledFrom(app.camera_roll_list_view_, app.camera_roll_icon_view_,
                   Pictures(&DeviceRecord::camera_roll_list));
  ExpectFilledFrom(app.photo_list_view_, app.photo_icon_view_,
                   Pictures(&DeviceRecord::photo_list));
}

// Asked while the icons still go in, the hand-off names the first pending
// icon that is in, asks the loader to come again once it has caught up,
// and says stop only when every icon is in and tried: each picture once,
// in order, as the view is not on screen.
TEST_F(PictureFillTest, TheHandOffNamesOnlyIconsInAndStopsAtTheEnd) {
  OpenDevices({{"phone", "Phone", 3000, 0}});
  wxListView* view = App().camera_roll_icon_view_;
  Choose(0);
  // The choice's loaders end at their next look; the test asks in their
  // place, before the loop has answered them.
  int generation;
  {
    wxMutexLocker count(AppData::load_camera_roll_picture_count_lock_);
    generation = ++AppData::load_camera_roll_picture_count_;
  }
  const auto ask = [&] {
    LoadPictureInfo info;
    info.generation_ = generation;
    wxThreadEvent event(wxEVT_THREAD, ID_LOAD_CAMERA_ROLL_PICTURE_BEGIN);
    event.SetPayload(&info);
    App().left_pane_->OnGetLoadCameraRollPictureInfo(event);
    return info;
  };
  const auto tried = [&](int index) {
    LoadPictureInfo info;
    info.generation_ = generation;
    info.index_ = index;
    wxThreadEvent event(wxEVT_THREAD, ID_LOAD_CAMERA_ROLL_PICTURE_END);
    event.SetPayload(&info);
    App().left_pane_->OnUpdateCameraRollIconView(event);
  };
  std::vector<int> asked;
  int again = 0;
  for (;;) {
    const long in = view->GetItemCount();
    const LoadPictureInfo answer = ask();
    if (answer.stop_) {
      EXPECT_EQ(in, 3000) << "stopped with icons still to come";
      break;
    }
    if (answer.skip_) {
      ++again;
      ASSERT_TRUE(PumpUntil([&] { return view->GetItemCount() > in; }));
      continue;
    }
    ASSERT_LT(answer.index_, in) << "named an icon not yet in";
    ASSERT_EQ(answer.path_, Icon(view, answer.index_)->path_);
    asked.push_back(answer.index_);
    tried(answer.index_);
    ASSERT_LE(asked.size(), 3000u);
  }
  EXPECT_GT(again, 0) << "the icons were all in before the questions caught up";
  ASSERT_EQ(asked.size(), 3000u);
  for (int i = 0; i < 3000; ++i) ASSERT_EQ(asked[i], i);
}

// A choice in the middle of a fill fills the views from the new device
// only: nothing of the earlier fill comes in after it.
TEST_F(PictureFillTest, AChoiceInTheMiddleOfAFillLeavesOnlyTheNewDevice) {
  OpenDevices({{"a", "A Phone", 0, 3000}, {"b", "B Phone", 0, 1200}});
  ASSERT_EQ(ChooserNames(), (std::vector<std::string>{"A Phone", "B Phone"}));
  Choose(0);
  ASSERT_TRUE(Filling());
  ASSERT_LT(App().photo_icon_view_->GetItemCount(), 3000);
  Choose(1);
  ASSERT_TRUE(PumpUntil([] { return !Filling(); }));
  ExpectFilledFrom(App().photo_list_view_, App().photo_icon_view_,
                   Pictures(&DeviceRecord::photo_list));
  EXPECT_EQ(App().photo_icon_view_->GetItemCount(), 1200);
}

// A scan in the middle of a fill stops it before the scan frees the trees
// it reads; the device found again is filled anew.
TEST_F(PictureFillTest, AScanInTheMiddleOfAFillStopsIt) {
  OpenDevices({{"phone", "Phone", 600, 3000}});
  Choose(0);
  ASSERT_TRUE(Filling());
  App().left_pane_->TQDetectDevice();
  EXPECT_FALSE(Filling());
  ASSERT_TRUE(PumpUntil([&] { return ScanEnded(); }, 30000));
  ExpectFilledFrom(App().camera_roll_list_view_, App().camera_roll_icon_view_,
                   Pictures(&DeviceRecord::camera_roll_list));
  ExpectFilledFrom(App().photo_list_view_, App().photo_icon_view_,
                   Pictures(&DeviceRecord::photo_list));
}

// Closing the window in the middle of a fill ends it with the windows.
TEST_F(PictureFillTest, ClosingInTheMiddleOfAFillEndsCleanly) {
  OpenDevices({{"phone", "Phone", 600, 3000}});
  Choose(0);
  ASSERT_TRUE(Filling());
  CloseFrame();
  EXPECT_TRUE(Handshake::WaitForWorkers(10000));
}

// Photos opened while its pictures still go in show those in so far; Check
// All then acts on every one of them, in the icons and in the list, and
// the status hint counts them all.
TEST_F(PictureFillTest, CheckAllInTheMiddleOfAFillTakesEveryPicture) {
  OpenDevices({{"phone", "Phone", 0, 3000}});
  plist_t photos = Pictures(&DeviceRecord::photo_list);
  uint64_t bytes = 0;
  for (uint32_t i = 0; i < 3000; ++i)
    bytes += PlistReader::GetUInt(PlistReader::GetItem(photos, i), "size");
  const wxString hint =
      wxString::Format("Select 3000 files, total %s", TQStringHelper::GetCapacityFromBytes(bytes));
  wxStaticText* status = App().status_bar_->label_;
  const auto command = [](int id) {
    wxCommandEvent event(wxEVT_MENU, id);
    App().tool_bar_->GetEventHandler()->ProcessEvent(event);
  };

  Choose(0);
  Open("Photos");
  wxListView* icons = App().photo_icon_view_;
  ASSERT_TRUE(App().device_content_view_->TQIsShown(CONTENT_VIEW_PHOTO_ICON));
  ASSERT_LT(icons->GetItemCount(), 3000);
  command(ID_MENU_CHECK_ALL);
  EXPECT_EQ(icons->GetItemCount(), 3000);
  EXPECT_EQ(icons->GetSelectedItemCount(), 3000);
  EXPECT_TRUE(PumpUntil([&] { return status->GetLabel() == hint; })) << status->GetLabel();

  // The list of the same pictures, still filling.
  Choose(0);
  wxDataViewListCtrl* list = App().photo_list_view_;
  Open("Photos");
  wxCommandEvent as_list(wxEVT_BUTTON, ID_LIST_VIEW_BUTTON);
  App().tool_bar_->GetEventHandler()->ProcessEvent(as_list);
  ASSERT_TRUE(App().device_content_view_->TQIsShown(CONTENT_VIEW_PHOTO_LIST));
  ASSERT_LT(list->GetItemCount(), 3000);
  command(ID_MENU_CHECK_ALL);
  ASSERT_EQ(list->GetItemCount(), 3000);
  int checked = 0;
  for (unsigned int row = 0; row < 3000; ++row) checked += list->GetToggleValue(row, 0);
  EXPECT_EQ(checked, 3000);
  EXPECT_TRUE(PumpUntil([&] { return status->GetLabel() == hint; })) << status->GetLabel();
  ASSERT_TRUE(PumpUntil([] { return !Filling(); }));
  ExpectFilledFrom(list, icons, photos);
}

}  // namespace
