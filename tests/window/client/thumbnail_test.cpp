#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <wx/imaglist.h>
#include <wx/settings.h>
#include <wx/listctrl.h>
#include <wx/treectrl.h>

#include "browser_test_util.h"
#include "core/app_data.h"
#include "core/device/load_picture_info.h"
#include "core/handshake.h"
#include "core/thread_event_id.h"
#include "device_generator.h"
#include "frame_test_util.h"
#include "screen_probe.h"
#include "test_app.h"
#include "window/base/image_util.h"
#include "window/client/device_content_view.h"
#include "window/client/left_pane.h"
#include "window/client/list_view_data.h"
#include "window/client/picture_attempts.h"
#include "window/client/right_pane.h"

namespace {

TrevantoApp& App() { return wxGetApp(); }

PictureIconViewData* Data(wxListView* view, long i) {
  return reinterpret_cast<PictureIconViewData*>(view->GetItemData(i));
}

bool AllAttempted(wxListView* view) {
  if (!view || view->GetItemCount() == 0) return false;
  for (long i = 0; i < view->GetItemCount(); ++i)
    if (!Data(view, i)->loaded_) return false;
  return true;
}

int Attempted(wxListView* view) {
  int n = 0;
  for (long i = 0; view && i < view->GetItemCount(); ++i) n += Data(view, i)->loaded_;
  return n;
}

class ThumbnailTest : public FrameTest {
 protected:
  // `change` may replace the device's files before the window comes up.
  void Open(int camera_roll, int photos, uint64_t copy_rate = 0,
            const std::function<void()>& change = std::function<void()>()) {
    devgen::DeviceSpec plan;
    plan.id = "phone";
    plan.name = "Phone";
    plan.camera_roll = camera_roll;
    plan.photos = photos;
    plan.copy_rate = copy_rate;
    ASSERT_TRUE(devgen::WriteDevice(TestHome::DevicesDir(), plan));
    if (change) change();
    NewFrame();
    frame_->Show();
    ASSERT_TRUE(PumpUntil([&] { return ScanEnded(); }, 10000));
  }

  // Asks the pane which camera-roll picture comes next, as the loader of
  // the current generation would.
  LoadPictureInfo Ask() {
    LoadPictureInfo info;
    info.generation_ = Generation();
    wxThreadEvent event(wxEVT_THREAD, ID_LOAD_CAMERA_ROLL_PICTURE_BEGIN);
    event.SetPayload(&info);
    App().left_pane_->OnGetLoadCameraRollPictureInfo(event);
    return info;
  }

  // Reports item `index` attempted without a thumbnail, as that loader's
  // end event does.
  void Tried(long index) {
    LoadPictureInfo info;
    info.generation_ = Generation();
    info.index_ = static_cast<int>(index);
    wxThreadEvent event(wxEVT_THREAD, ID_LOAD_CAMERA_ROLL_PICTURE_END);
    event.SetPayload(&info);
    App().left_pane_->OnUpdateCameraRollIconView(event);
  }

  static int Generation() {
    wxMutexLocker count(AppData::load_camera_roll_picture_count_lock_);
    return AppData::load_camera_roll_picture_count_;
  }

  // Ends the running camera-roll loader, as a new device choice does; the
  // test then asks and answers in its place.
  void TakeOverLoading() {
    {
      wxMutexLocker count(AppData::load_camera_roll_picture_count_lock_);
      ++AppData::load_camera_roll_picture_count_;
    }
    ASSERT_TRUE(PumpUntil([] { return Handshake::WaitForWorkers(0); }, 10000));
  }

  // The camera-roll view filled anew from the device's list, as a device
  // choice fills it, then the items `tried` holds for reported attempted.
  void Refill(const std::function<bool(long)>& tried) {
    wxListView* view = App().camera_roll_icon_view_;
    for (long i = 0; i < view->GetItemCount(); ++i) delete Data(view, i);
    view->DeleteAllItems();
    view->GetImageList(wxIMAGE_LIST_NORMAL)->RemoveAll();
    plist_t list = NULL;
    {
      wxMutexLocker lock(AppData::current_device_list_lock_);
      const CurrentDeviceList& devices = AppData::current_device_list_;
      list = devices.records[devices.current].camera_roll_list;
    }
    App().left_pane_->FillWithPictureList(view, list);
    for (long i = 0; i < view->GetItemCount(); ++i)
      if (tried(i)) Tried(i);
  }

  // Shows the camera-roll icons, scrolled down by `rows` rows.
  void ShowScrolled(int rows) {
    wxListView* view = App().camera_roll_icon_view_;
    if (!view->IsShownOnScreen()) {
      wxTreeCtrl* tree = App().navigation_tree_ctrl_;
      const wxTreeItemId node = FindNode(tree, "Camera Roll");
      ASSERT_TRUE(node.IsOk());
      tree->SelectItem(node);
      ASSERT_TRUE(PumpUntil([&] { return view->IsShownOnScreen(); }));
      ASSERT_TRUE(App().device_content_view_->TQIsShown(CONTENT_VIEW_CAMERA_ROLL_ICON));
    }
    wxRect first, below;
    ASSERT_TRUE(PumpUntil([&] {
      view->GetItemRect(0, first);
      return !first.IsEmpty();
    }));
    long next_row = 1;
    for (; next_row < view->GetItemCount(); ++next_row) {
      view->GetItemRect(next_row, below);
      if (below.y != first.y) break;
    }
    int unit_x = 0, unit_y = 0;
    view->GetScrollPixelsPerUnit(&unit_x, &unit_y);
    ASSERT_GT(unit_y, 0);
    const int units = rows * (below.y - first.y) / unit_y;
    view->Scroll(0, units);
    ASSERT_TRUE(PumpUntil([&] { return view->GetScrollPos(wxVERTICAL) == units; }));
  }

  // The first item whose icon is at least partly on screen.
  static long FirstOnScreen() {
    wxListView* view = App().camera_roll_icon_view_;
    const wxRect client(wxPoint(0, 0), view->GetClientSize());
    for (long i = 0; i < view->GetItemCount(); ++i) {
      wxRect icon;
      view->GetItemRect(i, icon, wxLIST_RECT_ICON);
      if (client.Intersects(icon)) return i;
    }
    return -1;
  }
};

// After a device is chosen both icon views get a 100 x 100 thumbnail for
// every picture in place of its placeholder.
TEST_F(ThumbnailTest, IconViewsGetTheirThumbnails) {
  Open(7, 4);
  const wxBitmap placeholder = ImageUtil::GetBitmapResource(
      "image/client/picture-view/unload_picture.png", wxBITMAP_TYPE_PNG);
  for (wxListView* view : {App().camera_roll_icon_view_, App().photo_icon_view_}) {
    ASSERT_TRUE(PumpUntil([&] { return AllAttempted(view); }));
    wxImageList* images = view->GetImageList(wxIMAGE_LIST_NORMAL);
    for (long i = 0; i < view->GetItemCount(); ++i) {
      SCOPED_TRACE(i);
      const wxBitmap shown = images->GetBitmap(Data(view, i)->image_index_);
      EXPECT_EQ(shown.GetSize(), wxSize(100, 100));
      EXPECT_FALSE(SamePixels(shown, placeholder));
    }
  }
  EXPECT_EQ(App().camera_roll_icon_view_->GetItemCount(), 7);
  EXPECT_EQ(App().photo_icon_view_->GetItemCount(), 4);
  EXPECT_TRUE(PumpUntil([] { return Handshake::WaitForWorkers(0); }, 10000));
}

// A fill gives every icon the same placeholder bitmap, shared by reference,
// not a copy of its own per icon; a thumbnail replaces one entry alone.
TEST_F(ThumbnailTest, FillSharesOnePlaceholder) {
  Open(40, 0);
  TakeOverLoading();
  Refill([](long) { return false; });
  wxListView* view = App().camera_roll_icon_view_;
  ASSERT_EQ(view->GetItemCount(), 40);
  wxImageList* images = view->GetImageList(wxIMAGE_LIST_NORMAL);
  ASSERT_EQ(images->GetImageCount(), 40);
  const wxBitmap first = images->GetBitmap(Data(view, 0)->image_index_);
  ASSERT_TRUE(first.IsOk());
  std::vector<int> entries;
  for (long i = 0; i < view->GetItemCount(); ++i) entries.push_back(Data(view, i)->image_index_);
  std::sort(entries.begin(), entries.end());
  // Each icon still has an entry of its own.
  EXPECT_EQ(std::unique(entries.begin(), entries.end()), entries.end());
  for (long i = 1; i < view->GetItemCount(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(images->GetBitmap(Data(view, i)->image_index_).IsSameAs(first));
  }
}

// A picture with pixels of the colour the image list masks with shows them
// whole: a thumbnail goes in opaque, without a mask made for it, where the
// list would otherwise cut holes of that colour into the picture.
TEST_F(ThumbnailTest, PixelsOfTheMaskColourStayInThePicture) {
  const wxColour grey = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
  Open(3, 0, 0, [&] {
    // The third camera-roll picture is a PNG: the colour stays exact.
    wxImage picture(300, 200);
    picture.SetRGB(wxRect(0, 0, 300, 200), grey.Red(), grey.Green(), grey.Blue());
    ASSERT_TRUE(picture.SaveFile(
        wxString::FromUTF8(devgen::DeviceFilePath(TestHome::DevicesDir(), "phone",
                                                  "/DCIM/100APPLE/IMG_0003.PNG")),
        wxBITMAP_TYPE_PNG));
  });
  wxListView* view = App().camera_roll_icon_view_;
  ASSERT_TRUE(PumpUntil([&] { return AllAttempted(view); }));
  ASSERT_TRUE(Data(view, 2)->path_.EndsWith("IMG_0003.PNG"));
  const wxBitmap shown =
      view->GetImageList(wxIMAGE_LIST_NORMAL)->GetBitmap(Data(view, 2)->image_index_);
  EXPECT_EQ(shown.GetMask(), nullptr);

  wxTreeCtrl* tree = App().navigation_tree_ctrl_;
  tree->SelectItem(FindNode(tree, "Camera Roll"));
  ASSERT_TRUE(PumpUntil([&] { return view->IsShownOnScreen(); }));
  ASSERT_FALSE(SameColour(grey, view->GetBackgroundColour(), 4));
  wxRect cell;
  ASSERT_TRUE(view->GetItemRect(2, cell));
  // The picture stands centred in its cell's width, as high from the top.
  const int margin = (cell.width - 100) / 2;
  const wxPoint centre = cell.GetPosition() + wxPoint(margin + 50, margin + 50);
  EXPECT_TRUE(PumpUntil([&] { return SameColour(ScreenPixel(view, centre), grey, 2); }, 5000))
      << ColourText(ScreenPixel(view, centre)) << " for " << ColourText(grey);
}

// The next picture is the first pending one, from the first visible icon
// when the view is shown; an all-done view answers stop.
TEST_F(ThumbnailTest, NextPictureIsTheFirstPending) {
  Open(60, 0);
  wxListView* view = App().camera_roll_icon_view_;
  ASSERT_TRUE(PumpUntil([&] { return AllAttempted(view); }));
  ASSERT_TRUE(PumpUntil([] { return Handshake::WaitForWorkers(0); }, 10000));

  // Hidden view: index order from 0.
  Refill([](long i) { return i < 3; });
  EXPECT_EQ(Ask().index_, 3);

  ShowScrolled(0);
  // Shown and unscrolled: the first visible icon is item 0.
  Refill([](long i) { return i == 0 || i == 1; });
  EXPECT_EQ(Ask().index_, 2);
  Tried(2);
  EXPECT_EQ(Ask().index_, 3);
  Refill([](long) { return true; });
  EXPECT_TRUE(Ask().stop_);
}

// The answers on patterns of tried items, with the view hidden, shown and
// scrolled: the icons on screen first, then those after them, then the
// rest from the start; stop once every item was tried.
TEST_F(ThumbnailTest, AnswersTakeTheScreenThenOnwardThenFromTheStart) {
  Open(150, 0);
  TakeOverLoading();
  const long n = App().camera_roll_icon_view_->GetItemCount();
  ASSERT_EQ(n, 150);
  struct Case {
    const char* name;
    int scrolled;  // rows; -1: the view is hidden
    std::function<bool(long i, long first)> tried;
    std::function<long(long first)> next;  // -1: stop
  } cases[] = {
      {"hidden, none tried", -1, [](long, long) { return false; }, [](long) { return 0; }},
      {"hidden, 0-2 tried", -1, [](long i, long) { return i < 3; }, [](long) { return 3; }},
      {"hidden, all but the last", -1, [&](long i, long) { return i < n - 1; },
       [&](long) { return n - 1; }},
      {"hidden, all tried", -1, [](long, long) { return true; }, [](long) { return -1; }},
      {"top, 0 and 1 tried", 0, [](long i, long) { return i < 2; }, [](long) { return 2; }},
      {"scrolled, none tried", 5, [](long, long) { return false; },
       [](long first) { return first; }},
      {"scrolled, the first two on screen tried", 5,
       [](long i, long first) { return i == first || i == first + 1; },
       [](long first) { return first + 2; }},
      {"scrolled, one pending far below", 5, [](long i, long first) { return i != first + 30; },
       [](long first) { return first + 30; }},
      {"scrolled, all from the screen on tried", 5,
       [](long i, long first) { return i >= first || i < 7; }, [](long) { return 7; }},
      {"scrolled, all tried", 5, [](long, long) { return true; }, [](long) { return -1; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fill starts at the top; the pattern is laid on what is on screen.
    Refill([](long) { return false; });
    if (c.scrolled >= 0) ShowScrolled(c.scrolled);
    const long first = c.scrolled >= 0 ? FirstOnScreen() : 0;
    if (c.scrolled > 0) {
      ASSERT_GT(first, 0);
    }
    for (long i = 0; i < n; ++i)
      if (c.tried(i, first)) Tried(i);
    const LoadPictureInfo answer = Ask();
    const long expected = c.next(first);
    if (expected < 0) {
      EXPECT_TRUE(answer.stop_);
    } else {
      EXPECT_FALSE(answer.stop_);
      EXPECT_FALSE(answer.skip_);
      EXPECT_EQ(answer.index_, expected);
      EXPECT_EQ(answer.path_, Data(App().camera_roll_icon_view_, expected)->path_);
    }
  }
}

// A whole hand-off, with the view scrolled to the middle and back on the
// way, asks each picture once, and all its answers together read a few
// item records and follow a few links per picture (each answer asks up to three questions: is all done,
// which from the screen on, which from the start): a scan per answer would
// visit some n x n / 2 items.
TEST_F(ThumbnailTest, WholeHandOffCostsAboutOneStepPerPicture) {
  Open(2000, 0);
  TakeOverLoading();
  wxListView* view = App().camera_roll_icon_view_;
  const long n = view->GetItemCount();
  ASSERT_EQ(n, 2000);
  Refill([](long) { return false; });
  ShowScrolled(0);
  const uint64_t visits_before = App().left_pane_->picture_visits();
  std::vector<int> asked(n, 0);
  long answers = 0;
  for (;;) {
    if (answers == n / 4) ShowScrolled(60);
    if (answers == n / 2) ShowScrolled(0);
    const LoadPictureInfo answer = Ask();
    if (answer.stop_) break;
    ASSERT_GE(answer.index_, 0);
    ASSERT_LT(answer.index_, n);
    ++asked[answer.index_];
    Tried(answer.index_);
    ASSERT_LE(++answers, n);
  }
  EXPECT_EQ(answers, n);
  EXPECT_EQ(std::count(asked.begin(), asked.end(), 1), n);
  EXPECT_LE(App().left_pane_->picture_visits() - visits_before, static_cast<uint64_t>(5 * n));
  PictureAttempts* attempts = dynamic_cast<PictureAttempts*>(view->GetClientObject());
  ASSERT_NE(attempts, nullptr);
  EXPECT_LE(attempts->steps(), static_cast<uint64_t>(5 * n));
}

// Closing the window while pictures are still coming ends every loader.
TEST_F(ThumbnailTest, ClosingWhileLoadingEndsCleanly) {
  // Slow copies, so that the close comes in the middle.
  Open(40, 40, 200000);
  ASSERT_TRUE(PumpUntil([] { return Attempted(App().camera_roll_icon_view_) >= 1; }));
  EXPECT_LT(Attempted(App().camera_roll_icon_view_), 40);
  CloseFrame();
  EXPECT_TRUE(Handshake::WaitForWorkers(10000));
}

}  // namespace
