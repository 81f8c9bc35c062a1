// Marks made while a device choice still fills the picture lists and icon
// views reach every picture of the device, with the real pointer and keys:
// the check header, the keys that select all or run to the end (Ctrl+A,
// End, Shift+End, Ctrl+End), the context menu's Check All, and the export
// of what the header checked. A click with Shift marks its range, whose
// pictures are all in already, and no more. The fill is held between its
// turns, so that each input lands with pictures still to come however fast
// the machine fills.
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtk/gtk.h>

#include <wx/button.h>
#include <wx/dataview.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include "client_test_util.h"
#include "core/app_data.h"
#include "core/device/plist_reader.h"
#include "core/option_data.h"
#include "core/tq_string_helper.h"
#include "device_generator.h"
#include "frame_test_util.h"
#include "gui_probe.h"
#include "pointer.h"
#include "test_app.h"
#include "timer_script.h"
#include "window/base/tq_button.h"
#include "window/client/device_content_view.h"
#include "window/client/left_pane.h"
#include "window/client/status_bar.h"
#include "window/tool/command_id.h"
#include "window/tool/tool_bar.h"

namespace {

TrevantoApp& App() { return wxGetApp(); }

// More than the first turn of a fill takes (at most 2,048 items, the icon
// views first), so that every view has pictures to come after it.
const int kPictures = 3000;
// Rows and icons a view holds before the tests act on it: a screen.
const int kShownRows = 12;

// One kind of picture as the user opens it.
struct Kind {
  const char* name;
  const char* node;
  wxListView* TrevantoApp::*icons;
  wxDataViewListCtrl* TrevantoApp::*list;
  plist_t DeviceRecord::*tree;
};
const Kind kCameraRoll = {"camera roll", "Camera Roll", &TrevantoApp::camera_roll_icon_view_,
                          &TrevantoApp::camera_roll_list_view_, &DeviceRecord::camera_roll_list};
const Kind kPhotos = {"photos", "Photos", &TrevantoApp::photo_icon_view_,
                      &TrevantoApp::photo_list_view_, &DeviceRecord::photo_list};

long Items(const wxWindow* control) {
  if (const wxListView* icons = dynamic_cast<const wxListView*>(control))
    return icons->GetItemCount();
  return static_cast<const wxDataViewListCtrl*>(control)->GetItemCount();
}

// Items [first, last] and no other are selected.
bool SelectedRun(wxListView* icons, long first, long last) {
  return icons->GetSelectedItemCount() == last - first + 1 &&
         icons->GetFirstSelected() == first && icons->IsSelected(last);
}

std::string ListState(wxDataViewListCtrl* list) {
  int first_checked = -1;
  for (int row = 0; row < static_cast<int>(list->GetItemCount()) && first_checked < 0; ++row)
    if (list->GetToggleValue(row, 0)) first_checked = row;
  return std::to_string(CountChecked(list)) + " of " + std::to_string(list->GetItemCount()) +
         " rows checked from row " + std::to_string(first_checked) + ", " +
         std::to_string(list->GetSelectedItemsCount()) + " selected";
}

std::string IconState(wxListView* icons) {
  return std::to_string(icons->GetSelectedItemCount()) + " of " +
         std::to_string(icons->GetItemCount()) + " icons selected, first " +
         std::to_string(icons->GetFirstSelected()) + ", focused " +
         std::to_string(icons->GetFocusedItem());
}

class PictureFillMarksTest : public FrameTest {
 protected:
  // The real window on one device of kPictures alike photos and, unless
  // said otherwise, as many camera-roll pictures, its scan ended; the first
  // fill may still run, as every test chooses the device again. Slow
  // copies keep the thumbnail loaders from taking the machine meanwhile.
  void OpenDevice(int camera_roll = kPictures, uint64_t copy_rate = 2000000) {
    devgen::DeviceSpec plan;
    plan.id = "phone";
    plan.name = "Phone";
    plan.camera_roll = camera_roll;
    plan.photos = kPictures;
    plan.distinct_pictures = 1;
    plan.copy_rate = copy_rate;
    ASSERT_TRUE(devgen::WriteDevice(TestHome::DevicesDir(), plan));
    NewFrame();
    frame_->Show();
    ASSERT_TRUE(WaitFramed(frame_));
    ASSERT_TRUE(PumpUntil([] {
      return CountingService::scans > 0 && App().refresh_button_->IsEnabled() &&
             FindNode(App().navigation_tree_ctrl_, "Photos").IsOk();
    })) << "the scan did not end";
  }

  // Chooses the device again as the chooser does, with the fill held from
  // the turn on that gives `control` a screen of pictures (the choice's own
  // turn, for an icon view: the icon views fill first). Then opens the
  // kind's node, and its List View for a list, and waits until the control
  // is on screen with its pictures placed.
  void ChooseHeldAndShow(const Kind& kind, wxWindow* control) {
    LeftPane* pane = App().left_pane_;
    pane->TQHoldPictureFill(true);
    App().selection_combo_box_->SetSelection(0);
    wxCommandEvent choice(wxEVT_COMBOBOX, ID_SELECTION_COMBO_BOX);
    choice.SetInt(0);
    pane->GetEventHandler()->ProcessEvent(choice);
    // A screen of them at least. A turn takes at most 2,048 items: the one
    // that brings the screen leaves the rest to come.
    while (Items(control) < kShownRows && pane->TQFillingPictures())
      pane->TQRunPictureFillTurn();
    ASSERT_GE(Items(control), kShownRows) << "the pictures did not come in";
    ASSERT_LT(Items(control), kPictures) << "no picture left to come";
    Open(kind.node);
    if (dynamic_cast<wxDataViewListCtrl*>(control)) {
      wxCommandEvent as_list(wxEVT_BUTTON, ID_LIST_VIEW_BUTTON);
      App().tool_bar_->GetEventHandler()->ProcessEvent(as_list);
    }
    ASSERT_TRUE(WaitAllocated(control));
    if (wxDataViewListCtrl* list = dynamic_cast<wxDataViewListCtrl*>(control)) {
      // The tree view measures new rows later: until then they overlap.
      ASSERT_TRUE(PumpUntil([&] {
        for (int row = 1; row < kShownRows; ++row) {
          const wxRect above = list->GetItemRect(list->RowToItem(row - 1), list->GetColumn(0));
          const wxRect cell = list->GetItemRect(list->RowToItem(row), list->GetColumn(0));
          if (cell.height <= 0 || cell.y < above.GetBottom()) return false;
        }
        return true;
      })) << "the rows were never placed";
    }
    // Showing the view finished nothing.
    ASSERT_LT(Items(control), kPictures);
  }

  // The status hint for every picture of `kind`.
  static wxString HintForAll(const Kind& kind) {
    const CurrentDeviceList& devices = AppData::current_device_list_;
    plist_t tree = devices.records[devices.current].*(kind.tree);
    uint64_t bytes = 0;
    for (uint32_t i = 0; i < PlistReader::GetItemCount(tree); ++i)
      bytes += PlistReader::GetUInt(PlistReader::GetItem(tree, i), "size");
    return wxString::Format("Select %d files, total %s", kPictures,
                            TQStringHelper::GetCapacityFromBytes(bytes));
  }

  static wxString Hint() { return App().status_bar_->label_->GetLabel(); }

  // Clicks the "√" header of `list` until a click has put the marks on:
  // the alternation of its clicks lives for the whole run, and the camera
  // roll's list and the photos' share it.
  static void ClickHeaderUntilChecked(wxDataViewListCtrl* list) {
    const wxPoint header = HeaderCentre(list, 0);
    for (int click = 0; click < 2; ++click) {
      ValueChangeCounter changes(list);
      ASSERT_TRUE(Pointer::ClickAt(header));
      // The click changes every mark at once.
      ASSERT_TRUE(PumpUntil([&] { return changes.count() > 0; })) << ListState(list);
      if (list->GetToggleValue(0, 0)) return;
    }
    FAIL() << "two clicks and no mark on: " << ListState(list);
  }

  wxUIActionSimulator keys_;
};

// The "√" header of either picture list, clicked while its rows still come
// in, checks every picture of the device, and the hint counts them all.
TEST_F(PictureFillMarksTest, TheCheckHeaderChecksEveryPicture) {
  ASSERT_NO_FATAL_FAILURE(OpenDevice());
  for (const Kind& kind : {kCameraRoll, kPhotos}) {
    SCOPED_TRACE(kind.name);
    wxDataViewListCtrl* list = App().*(kind.list);
    ASSERT_NO_FATAL_FAILURE(ChooseHeldAndShow(kind, list));
    ASSERT_NO_FATAL_FAILURE(ClickHeaderUntilChecked(list));
    EXPECT_EQ(CountChecked(list), kPictures) << ListState(list);
    EXPECT_TRUE(PumpUntil([&] { return Hint() == HintForAll(kind); })) << Hint();
  }
}

// In a list whose rows still come in, a click on a row and then a key:
// the keys that select all or run to the end reach the device's last
// picture, and the selection checks what they select. A click with Shift
// on a row shown checks the rows up to it and no more.
TEST_F(PictureFillMarksTest, KeysInAListReachTheLastPicture) {
  ASSERT_NO_FATAL_FAILURE(OpenDevice(0));
  wxDataViewListCtrl* list = App().*(kPhotos.list);
  const int last = kPictures - 1;
  struct Case {
    const char* name;
    int key;  // 0: a click with Shift on row 8
    int modifiers;
    int first, last;  // rows checked: [first, last] and, with `also`, row 1
    bool also_row_1;
  } cases[] = {
      {"ctrl+a", 'A', wxMOD_CONTROL, 0, last, false},
      {"shift+end", WXK_END, wxMOD_SHIFT, 1, last, false},
      {"end", WXK_END, wxMOD_NONE, last, last, true},
          {"shift+click", 0, wxMOD_NONE, 1, 8, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(ChooseHeldAndShow(kPhotos, list));
    ASSERT_TRUE(Pointer::ClickAt(CellCentre(list, 1, 2)));
    ASSERT_TRUE(PumpUntil([&] { return list->GetToggleValue(1, 0); })) << ListState(list);
    if (c.key != 0) {
      keys_.Char(c.key, c.modifiers);
    } else {
      ASSERT_LT(list->GetItemCount(), kPictures);
      keys_.KeyDown(WXK_SHIFT);
      const bool clicked = Pointer::ClickAt(CellCentre(list, 8, 2));
      keys_.KeyUp(WXK_SHIFT);
      ASSERT_TRUE(clicked);
    }
    const int checked = c.last - c.first + 1 + (c.also_row_1 ? 1 : 0);
    EXPECT_TRUE(PumpUntil([&] {
      return static_cast<int>(list->GetItemCount()) > c.last &&
             CountChecked(list) == checked && list->GetToggleValue(c.first, 0) &&
             list->GetToggleValue(c.last, 0) && (!c.also_row_1 || list->GetToggleValue(1, 0));
    })) << ListState(list);
  }
}

// In an icon view whose icons still come in, a click on an icon and then
// a key: End and Ctrl+End move to the device's last picture, Shift+End
// selects up to it; the view shows it.
TEST_F(PictureFillMarksTest, EndInAnIconViewReachesTheLastPicture) {
  ASSERT_NO_FATAL_FAILURE(OpenDevice(0));
  wxListView* icons = App().*(kPhotos.icons);
  const long last = kPictures - 1;
  struct Case {
    const char* name;
    int modifiers;
    long first, last;  // the icons selected
  } cases[] = {
      {"end", wxMOD_NONE, last, last},
      {"shift+end", wxMOD_SHIFT, 1, last},
      {"ctrl+end", wxMOD_CONTROL, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(ChooseHeldAndShow(kPhotos, icons));
    wxRect icon;
    ASSERT_TRUE(icons->GetItemRect(1, icon, wxLIST_RECT_ICON));
    ASSERT_TRUE(Pointer::ClickAt(icons->ClientToScreen(icon.GetPosition() + icon.GetSize() / 2)));
    ASSERT_TRUE(PumpUntil([&] { return SelectedRun(icons, 1, 1); })) << IconState(icons);
    keys_.Char(WXK_END, c.modifiers);
    const wxRect client(wxPoint(0, 0), icons->GetClientSize());
    EXPECT_TRUE(PumpUntil([&] {
      wxRect shown;
      return icons->GetItemCount() == kPictures && icons->GetFocusedItem() == last &&
             SelectedRun(icons, c.first, c.last) &&
             icons->GetItemRect(last, shown, wxLIST_RECT_ICON) && client.Contains(shown);
    })) << IconState(icons);
  }
}

// The context menu's Check All on a list whose rows still come in checks
// every picture: the command finds the shown list and fills it first.
TEST_F(PictureFillMarksTest, TheContextMenuChecksEveryPicture) {
  ASSERT_NO_FATAL_FAILURE(OpenDevice(0));
  wxDataViewListCtrl* list = App().*(kPhotos.list);
  wxMenu* menu = App().edit_menu_;
  ASSERT_NE(menu, nullptr);
  ASSERT_NO_FATAL_FAILURE(ChooseHeldAndShow(kPhotos, list));
  TimerScript script([=] { gtk_menu_shell_cancel(GTK_MENU_SHELL(menu->m_menu)); });
  script.Add("menu open", [=] { return MenuShown(menu); },
             [=] { Pointer::SendMove(MenuItemCentre(menu, ID_MENU_CHECK_ALL)); });
  script.Add("choose",
             [=] {
               return Pointer::IsAt(MenuItemCentre(menu, ID_MENU_CHECK_ALL)) &&
                      Pointer::MayPress();
             },
             [] { Pointer::SendClick(); });
  script.Run();
  ASSERT_TRUE(Pointer::MoveTo(CellCentre(list, 1, 2)));
  ASSERT_TRUE(Pointer::Click(wxMOUSE_BTN_RIGHT));
  ASSERT_TRUE(PumpUntil([&] { return script.finished(); }, 10000));
  EXPECT_EQ(script.failed_step(), "");
  EXPECT_TRUE(PumpUntil([&] { return CountChecked(list) == kPictures; })) << ListState(list);
}

// What the header checked while the rows still came in is what Export
// writes: every picture, and the run ends as a whole one.
TEST_F(PictureFillMarksTest, ExportWritesEveryPictureTheHeaderChecked) {
  const std::string out = TestHome::DocumentsDir() + "/Out";
  OptionData::data_.select_folder = false;
  OptionData::data_.show_finished = true;
  OptionData::data_.copy_rule = COPY_RULE_ASK_ME;
  OptionData::data_.apply_to_all_rule = COPY_RULE_ASK_ME;
  OptionData::data_.photo_path = wxString::FromUTF8((out + "/Photos").c_str());
  // Copies at full speed, for the export's sake.
  ASSERT_NO_FATAL_FAILURE(OpenDevice(0, 0));
  wxDataViewListCtrl* list = App().*(kPhotos.list);
  ASSERT_NO_FATAL_FAILURE(ChooseHeldAndShow(kPhotos, list));
  ASSERT_NO_FATAL_FAILURE(ClickHeaderUntilChecked(list));
  EXPECT_TRUE(PumpUntil([&] { return Hint() == HintForAll(kPhotos); })) << Hint();

  DialogAnswerer boxes;
  boxes.Add(wxID_NO);
  ASSERT_TRUE(ClickCentre(App().tool_bar_->export_button()));
  ASSERT_TRUE(PumpUntil([&] { return !boxes.seen().empty(); }, 60000)) << "the export did not end";
  EXPECT_EQ(boxes.seen()[0].message,
            "Export finished! Would you like to open the export folder now?");
  std::set<std::string> written;
  for (const auto& entry : std::filesystem::directory_iterator(out + "/Photos"))
    written.insert(entry.path().filename().string());
  EXPECT_EQ(written.size(), static_cast<size_t>(kPictures));
  EXPECT_EQ(written.count("PHOTO_0001.JPG"), 1u);
  EXPECT_EQ(written.count("PHOTO_3000.JPG"), 1u);
}

}  // namespace
