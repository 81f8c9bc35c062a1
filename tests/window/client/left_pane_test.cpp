#include <algorithm>
#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include <gtk/gtk.h>

#include <wx/frame.h>
#include <wx/msgdlg.h>
#include <wx/tooltip.h>

#include "core/app_data.h"
#include "core/device/do_detect_device.h"
#include "core/handshake.h"
#include "device_generator.h"
#include "frame_test_util.h"
#include "gui_probe.h"
#include "platform/desktop/chooser_text.h"
#include "test_app.h"
#include "trevanto_test.h"
#include "window/client/left_pane.h"

namespace {

TrevantoApp& App() { return wxGetApp(); }

std::vector<std::string> ChooserNames(wxComboBox* chooser) {
  std::vector<std::string> names;
  for (unsigned int i = 0; i < chooser->GetCount(); ++i)
    names.push_back(std::string(chooser->GetString(i).utf8_str()));
  return names;
}

// A pane in a plain frame, routed as the scan's target.
class LeftPaneTest : public TrevantoTest {
 protected:
  void SetUp() override {
    Handshake::Reopen();
    frame_ = new wxFrame(NULL, wxID_ANY, "pane", wxPoint(50, 50), wxSize(300, 500));
    pane_ = new LeftPane(NULL, frame_, wxID_ANY);
    frame_->Show();
    EXPECT_TRUE(WaitFramed(frame_));
    Handshake::SetTargetResolver([this](Handshake::Target target) -> wxEvtHandler* {
      return target == Handshake::TARGET_LEFT_PANE ? pane_ : NULL;
    });
    pane_->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent& event) {
      ++selections_;
      event.Skip();
    });
  }

  void TearDown() override {
    EXPECT_TRUE(Handshake::WaitForWorkers(10000));
    Handshake::SetTargetResolver(Handshake::TargetResolver());
    frame_->Destroy();
    PumpUntil([] { return wxTopLevelWindows.empty(); });
    App().selection_combo_box_ = NULL;
    App().refresh_button_ = NULL;
    App().navigation_tree_ctrl_ = NULL;
    // The next test starts from an empty table.
    ClearDevices();
    RunScanToEnd();
    TrevantoTest::TearDown();
  }

  void ClearDevices() {
    for (const auto& entry : std::filesystem::directory_iterator(TestHome::DevicesDir()))
      std::filesystem::remove_all(entry.path());
  }

  void AddDevice(const std::string& id, const std::string& name, uint64_t init = 0) {
    devgen::DeviceSpec plan;
    plan.id = id;
    plan.name = name;
    plan.init_result = init;
    plan.songs = 3;
    ASSERT_TRUE(devgen::WriteDevice(TestHome::DevicesDir(), plan));
  }


  bool ScanDone() { return App().refresh_button_ && App().refresh_button_->IsEnabled(); }

  wxFrame* frame_ = NULL;
  LeftPane* pane_ = NULL;
  int selections_ = 0;
};

}  // namespace

TEST_F(LeftPaneTest, BuildsTheControlsAndRegistersThem) {
  EXPECT_EQ(App().selection_combo_box_, pane_->selection_combo_box_);
  EXPECT_EQ(App().refresh_button_, pane_->refresh_button_);
  EXPECT_EQ(App().navigation_tree_ctrl_, pane_->navigation_tree_ctrl_);
  EXPECT_EQ(pane_->selection_combo_box_->GetId(), 201);
  EXPECT_EQ(pane_->refresh_button_->GetId(), 202);
  EXPECT_EQ(pane_->navigation_tree_ctrl_->GetId(), 203);
  EXPECT_EQ(pane_->refresh_button_->GetLabel(), "Refresh");
  EXPECT_TRUE(pane_->selection_combo_box_->HasFlag(wxCB_READONLY));
  ASSERT_NE(pane_->navigation_tree_ctrl_->GetImageList(), nullptr);
  EXPECT_EQ(pane_->navigation_tree_ctrl_->GetImageList()->GetImageCount(), 15);
  int width = 0, height = 0;
  pane_->navigation_tree_ctrl_->GetImageList()->GetSize(0, width, height);
  EXPECT_EQ(wxSize(width, height), wxSize(16, 16));
  // The tree fills the pane below the chooser row.
  frame_->Layout();
  const wxRect tree = pane_->navigation_tree_ctrl_->GetRect();
  EXPECT_GT(tree.height, pane_->GetClientSize().y / 2);
  EXPECT_GE(tree.y, pane_->selection_combo_box_->GetRect().GetBottom());
}

// Names sort opposite to the records; a locked device sits between them.
// The locked device's message box holds the scan open, which shows the
// pane's state while a scan runs. The box is the pane's warning box:
// "Warn!", OK only, centred.
TEST_F(LeftPaneTest, ScanFillsChooserSortedWithConnectedDevicesOnly) {
  AddDevice("a-first", "Zulu Phone");
  AddDevice("b-locked", "Locked Pad", 4);
  AddDevice("c-third", "Alpha Player");

  // Leftovers of an earlier device that the scan must clear at its start.
  pane_->selection_combo_box_->Append("stale");
  pane_->navigation_tree_ctrl_->AddRoot("stale");

  bool refresh_during = true, chooser_empty_during = false, tree_empty_during = false;
  long style = 0;
  DialogAnswerer boxes;
  boxes.Add([&](wxDialog* dialog) {
    if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog))
      style = box->GetMessageDialogStyle();
    refresh_during = pane_->refresh_button_->IsEnabled();
    chooser_empty_during = pane_->selection_combo_box_->GetCount() == 0;
    tree_empty_during = pane_->navigation_tree_ctrl_->GetCount() == 0;
    return wxID_OK;
  });

  pane_->TQDetectDevice();
  EXPECT_FALSE(pane_->refresh_button_->IsEnabled());
  ASSERT_TRUE(PumpUntil([&] { return ScanDone(); }, 10000));

  ASSERT_EQ(boxes.seen().size(), 1u);
  EXPECT_EQ(boxes.seen()[0].title, "Warn!");
  EXPECT_EQ(boxes.seen()[0].message, "Device is protected by passcode,unlock it first.");
  EXPECT_EQ(style & (wxOK | wxCENTRE | wxCANCEL | wxYES_NO), wxOK | wxCENTRE);
  EXPECT_FALSE(refresh_during);
  EXPECT_TRUE(chooser_empty_during);
  EXPECT_TRUE(tree_empty_during);

  EXPECT_EQ(ChooserNames(pane_->selection_combo_box_),
            (std::vector<std::string>{"Alpha Player", "Zulu Phone"}));
  EXPECT_EQ(pane_->selection_combo_box_->GetSelection(), 0);
  EXPECT_EQ(selections_, 1);
  auto* first = static_cast<SelectionComboBoxData*>(
      pane_->selection_combo_box_->GetClientObject(0));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->index_, 2);
  EXPECT_EQ(first->record_.id, "c-third");
  auto* second = static_cast<SelectionComboBoxData*>(
      pane_->selection_combo_box_->GetClientObject(1));
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->index_, 0);
  wxMutexLocker lock(AppData::current_device_list_lock_);
  EXPECT_EQ(AppData::current_device_list_.current, 2);
}

// A long device name neither pushes the Refresh button out of the pane nor
// is cut off unseen: the chooser keeps its room, ellipsizes what does not
// fit and names the whole device in its tool tip.
TEST_F(LeftPaneTest, LongDeviceNameStaysReadable) {
  const std::string name =
      "Anna's phone with a very long name that no chooser of this width can hold whole";
  AddDevice("long", name);
  pane_->TQDetectDevice();
  ASSERT_TRUE(PumpUntil([&] { return ScanDone(); }, 10000));
  frame_->Layout();
  wxComboBox* chooser = pane_->selection_combo_box_;
  // The chooser shortens its text when its new size reaches it.
  PumpUntil([&] { return ChooserText::Shown(chooser).Contains("..."); });
  ASSERT_EQ(chooser->GetSelection(), 0);
  const wxRect pane(wxPoint(0, 0), pane_->GetClientSize());
  const wxRect chooser_rect = chooser->GetRect();
  const wxRect refresh = pane_->refresh_button_->GetRect();
  EXPECT_TRUE(pane.Contains(refresh)) << refresh.GetRight() << " > " << pane.GetRight();
  EXPECT_LT(chooser_rect.GetRight(), refresh.x);
  ASSERT_NE(chooser->GetToolTip(), nullptr);
  EXPECT_EQ(std::string(chooser->GetToolTip()->GetTip().utf8_str()), name);
  // Both ends of the name show, around an ellipsis, and the shortened text
  // fits the field.
  const std::string shown(ChooserText::Shown(chooser).utf8_str());
  const size_t dots = shown.find("...");
  ASSERT_NE(dots, std::string::npos) << shown;
  EXPECT_GT(dots, 4u) << shown;
  EXPECT_EQ(name.compare(0, dots, shown, 0, dots), 0) << shown;
  const std::string tail = shown.substr(dots + 3);
  EXPECT_GT(tail.size(), 4u) << shown;
  EXPECT_TRUE(name.size() > tail.size() &&
              name.compare(name.size() - tail.size(), tail.size(), tail) == 0)
      << shown;
  EXPECT_LT(chooser->GetTextExtent(ChooserText::Shown(chooser)).x, chooser_rect.width);
  // The selection is the device's entry still.
  EXPECT_EQ(chooser->GetSelection(), 0);
  EXPECT_EQ(std::string(chooser->GetString(0).utf8_str()), name);
}

TEST_F(LeftPaneTest, ScanWithoutDevicesLeavesChooserEmptyAndEnablesRefresh) {
  pane_->TQDetectDevice();
  ASSERT_TRUE(PumpUntil([&] { return ScanDone(); }, 10000));
  EXPECT_EQ(pane_->selection_combo_box_->GetCount(), 0u);
  EXPECT_EQ(selections_, 0);
  EXPECT_EQ(pane_->navigation_tree_ctrl_->GetCount(), 0u);
}

// A real click on Refresh while devices are listed: the chooser empties at
// once and Refresh stays off until the new scan has ended.
TEST_F(LeftPaneTest, RefreshClickRescans) {
  AddDevice("one", "One");
  pane_->TQDetectDevice();
  ASSERT_TRUE(PumpUntil([&] { return ScanDone(); }, 10000));
  ASSERT_EQ(pane_->selection_combo_box_->GetCount(), 1u);

  AddDevice("two", "Two", 3);
  AddDevice("zz-three", "Three");
  bool refresh_during = true;
  unsigned int entries_during = 99;
  long style = 0;
  DialogAnswerer boxes;
  boxes.Add([&](wxDialog* dialog) {
    if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog))
      style = box->GetMessageDialogStyle();
    refresh_during = pane_->refresh_button_->IsEnabled();
    entries_during = pane_->selection_combo_box_->GetCount();
    return wxID_OK;
  });
  int clicks = 0;
  pane_->Bind(wxEVT_BUTTON, [&](wxCommandEvent& event) {
    ++clicks;
    event.Skip();
  }, ID_REFRESH_BUTTON);

  // The window manager may still be placing the frame: aim once the
  // pointer really is over the button.
  ASSERT_TRUE(ClickCentre(pane_->refresh_button_));
  ASSERT_TRUE(PumpUntil([&] { return boxes.seen().size() == 1; }, 10000));
  ASSERT_TRUE(PumpUntil([&] { return ScanDone(); }, 10000));

  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(refresh_during);
  EXPECT_EQ(entries_during, 0u);
  EXPECT_EQ(boxes.seen()[0].message, "No device detected, try to connect it.");
  EXPECT_EQ(ChooserNames(pane_->selection_combo_box_),
            (std::vector<std::string>{"One", "Three"}));
}

// The loaders wait for an answer to every hand-off request; the pane must
// answer even where it does nothing with it.
TEST_F(LeftPaneTest, EveryThumbnailRequestIsAnswered) {
  Handshake::SetTargetResolver([this](Handshake::Target target) -> wxEvtHandler* {
    return target == Handshake::TARGET_LEFT_PANE ? pane_ : NULL;
  });
  const int ids[] = {205, 206, 207, 208};
  for (int id : ids) {
    SCOPED_TRACE(id);
    std::atomic<bool> answered(false), finished(false);
    class Requester : public wxThread {
     public:
      Requester(int id, std::atomic<bool>* answered, std::atomic<bool>* finished)
          : wxThread(wxTHREAD_DETACHED), id_(id), answered_(answered), finished_(finished) {}
      ExitCode Entry() override {
        WorkerScope scope;
        *answered_ = Handshake::Request(id_, new wxThreadEvent(wxEVT_THREAD, id_));
        *finished_ = true;
        return 0;
      }
      int id_;
      std::atomic<bool>* answered_;
      std::atomic<bool>* finished_;
    };
    ASSERT_EQ((new Requester(id, &answered, &finished))->Run(), wxTHREAD_NO_ERROR);
    ASSERT_TRUE(PumpUntil([&] { return finished.load(); }, 5000));
    EXPECT_TRUE(answered);
  }
}

namespace {

// What the chooser's field draws, measured as GTK draws it.
struct FieldState {
  std::string shown;
  int width = 0;  // of the shown text
  int room = 0;   // the field's text area
  int widest = 0; // the widest letter of `whole`
};

FieldState ReadField(wxComboBox* chooser, const std::string& whole) {
  FieldState state;
  GtkWidget* combo = chooser->GetHandle();
  GtkEntry* field = GTK_ENTRY(gtk_bin_get_child(GTK_BIN(combo)));
  state.shown = gtk_entry_get_text(field);
  int height = 0;
  pango_layout_get_pixel_size(gtk_entry_get_layout(field), &state.width, &height);
  GdkRectangle area = {0, 0, 0, 0};
  gtk_entry_get_text_area(field, &area);
  state.room = area.width;
  const wxString letters = wxString::FromUTF8(whole);
  for (wxString::const_iterator it = letters.begin(); it != letters.end(); ++it) {
    PangoLayout* letter =
        gtk_widget_create_pango_layout(GTK_WIDGET(field), wxString(*it).utf8_str());
    int w = 0;
    pango_layout_get_pixel_size(letter, &w, &height);
    g_object_unref(letter);
    state.widest = std::max(state.widest, w);
  }
  return state;
}

// The chooser of the real main frame, shortening the chosen name as the
// frame's width changes.
class ChooserInFrameTest : public FrameTest {};

}  // namespace

// The frame made narrower and wider again by steps, as a border drag does,
// through a width of 853 where the shortened name lost its last letter under
// the arrow button: at each width the field shows the phone's name shortened
// in the middle to the room the field has then, not to the room it had at
// the width before: wholly inside it, and with less room to spare than one
// more letter would take.
TEST_F(ChooserInFrameTest, ShortenedNameFitsTheFieldAtEachFrameWidth) {
  ASSERT_TRUE(devgen::WriteSampleDevices(TestHome::DevicesDir()));
  NewFrame();
  frame_->Show();
  ASSERT_TRUE(WaitFramed(frame_));
  ASSERT_TRUE(PumpUntil([&] { return ScanEnded(); }, 10000));
  const std::string phone = "Trevanto D\xc3\xa9mo Phone";
  wxComboBox* chooser = App().selection_combo_box_;
  const int entry = chooser->FindString(wxString::FromUTF8(phone));
  ASSERT_NE(entry, wxNOT_FOUND);
  chooser->SetSelection(entry);
  wxCommandEvent choose(wxEVT_COMBOBOX, chooser->GetId());
  choose.SetInt(entry);
  choose.SetEventObject(chooser);
  chooser->GetEventHandler()->ProcessEvent(choose);

  const int smallest = frame_->GetMinSize().x;
  const int widths[] = {1000, 960, 920, 880, 853, 830, smallest, 853, 920, 1000};
  const int height = frame_->GetSize().y;
  for (int width : widths) {
    SCOPED_TRACE(width);
    frame_->SetSize(wxSize(width, height));
    // The toolkit's new width has reached GTK's field.
    ASSERT_TRUE(PumpUntil([&] {
      return frame_->GetSize().x == width &&
             gtk_widget_get_allocated_width(chooser->GetHandle()) == chooser->GetSize().x;
    })) << "frame " << frame_->GetSize().x << ", chooser " << chooser->GetSize().x;
    FieldState field;
    const bool fitted = PumpUntil([&] {
      field = ReadField(chooser, phone);
      return field.room > 0 && field.width <= field.room &&
             (field.shown == phone || field.room - field.width < field.widest);
    });
    EXPECT_TRUE(fitted) << "\"" << field.shown << "\" " << field.width << " px wide in a room of "
                        << field.room << " (letters up to " << field.widest << ")";
    const size_t dots = field.shown.find("...");
    if (field.shown != phone) {
      ASSERT_NE(dots, std::string::npos) << field.shown;
      EXPECT_EQ(phone.compare(0, dots, field.shown, 0, dots), 0) << field.shown;
      const std::string tail = field.shown.substr(dots + 3);
      EXPECT_EQ(phone.compare(phone.size() - tail.size(), tail.size(), tail), 0) << field.shown;
    }
    EXPECT_EQ(chooser->GetSelection(), entry);
  }
}
