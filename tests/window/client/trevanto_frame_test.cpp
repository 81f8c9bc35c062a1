/*
 * Tests the main frame as a whole. Building it must create the bars, the panes and fourteen border
 * pieces laid out in a fixed grid, and the grid's fixed rows must hold through programmatic and
 * real pointer resizes. Border drags must stop at the frame's minimum size, and the device scan
 * must start only on the first idle after Show. The update answers, the close button and Quit are
 * checked too. Each test builds a fresh frame with NewFrame and reads widgets through the
 * application's public pointers. ScanControls takes a snapshot of what a scan switches, so a
 * snapshot taken from inside a dialog shown mid-scan can be compared with one taken after it.
 */
#include <string>
#include <vector>

#include <wx/combobox.h>
#include <wx/msgdlg.h>
#include <wx/srchctrl.h>
#include <wx/stattext.h>

#include "core/app_data.h"
#include "core/domain_option.h"
#include "core/product_info.h"
#include "core/tq_app_path.h"
#include "frame_test_util.h"
#include "gui_probe.h"
#include "pointer.h"
#include "test_app.h"
#include "window/base/tq_border.h"
#include "window/base/tq_button.h"
#include "window/base/tq_title_bar.h"
#include "window/client/client.h"
#include "window/client/left_pane.h"
#include "window/client/right_pane.h"
#include "window/client/status_bar.h"
#include "window/launch/launcher.h"
#include "window/tool/command_id.h"
#include "window/tool/tool_bar.h"

namespace {

// Shorthand for the running application, whose widget pointers the tests read directly.
TrevantoApp& App() { return wxGetApp(); }

// The state of every control a scan switches off.
struct ScanControls {
  // One flag per control, true when the control or menu item was enabled at the moment of Read.
  bool refresh, export_button, list_view_button, filter_view_button, search;
  bool export_music_item, check_all_item, quit_item, about_item, help_item;
  // The status bar's label as UTF-8, so it compares with plain string literals.
  std::string status;
  // Whether the right pane currently shows its no-device view.
  bool no_device_page;

  // Takes every value at one moment; menu items are looked up by command id in their own menu, so
  // the tool bar must already exist.
  static ScanControls Read() {
    TrevantoApp& app = App();
    ToolBar* bar = app.tool_bar_;
    ScanControls c;
    c.refresh = app.refresh_button_->IsEnabled();
    c.export_button = bar->export_button()->IsEnabled();
    c.list_view_button = bar->list_view_button()->IsEnabled();
    c.filter_view_button = bar->filter_view_button()->IsEnabled();
    c.search = bar->search_entry()->IsEnabled();
    c.export_music_item = bar->file_menu()->IsEnabled(ID_MENU_EXPORT_MUSIC);
    c.check_all_item = bar->edit_menu()->IsEnabled(ID_MENU_CHECK_ALL);
    c.quit_item = bar->file_menu()->IsEnabled(ID_MENU_QUIT);
    c.about_item = bar->help_menu()->IsEnabled(ID_MENU_ABOUT);
    c.help_item = bar->help_menu()->IsEnabled(ID_MENU_HELP);
    c.status = Utf8(app.status_bar_->label_->GetLabel());
    c.no_device_page = app.right_pane_->TQIsShown(VIEW_NO_DEVICE);
    return c;
  }
  // Everything the scan switches, all in one state.
  bool AllScanSwitched(bool enabled) const {
    // help_item, status and no_device_page are not part of this check; the scan test expects the
    // help item to stay enabled while the rest are off.
    return refresh == enabled && export_button == enabled && list_view_button == enabled &&
           filter_view_button == enabled && search == enabled &&
           export_music_item == enabled && check_all_item == enabled &&
           quit_item == enabled && about_item == enabled;
  }
};

}  // namespace

// The frame is built but not shown here, so detection must not have started yet.
TEST_F(FrameTest, BuildsTheRegistryAndTheGrid) {
  NewFrame();
  TrevantoApp& app = App();
  ASSERT_NE(app.title_bar_, nullptr);
  ASSERT_NE(app.tool_bar_, nullptr);
  ASSERT_NE(app.status_bar_, nullptr);
  ASSERT_NE(app.left_pane_, nullptr);
  ASSERT_NE(app.right_pane_, nullptr);
  EXPECT_EQ(app.title_bar_->GetParent(), frame_);
  EXPECT_EQ(app.title_bar_->frame_, frame_);
  EXPECT_TRUE(app.title_bar_->frame_attached_);
  EXPECT_EQ(app.title_bar_->title_text_->GetLabel(), ProductInfo::GetTitle());
  EXPECT_TRUE(app.title_bar_->title_text_->GetFont().GetWeight() >= wxFONTWEIGHT_BOLD);
  EXPECT_EQ(TrevantoFrame::HandshakeTarget(Handshake::TARGET_TOOL_BAR), app.tool_bar_);
  EXPECT_EQ(TrevantoFrame::HandshakeTarget(Handshake::TARGET_LEFT_PANE), app.left_pane_);
  EXPECT_FALSE(frame_->IsShown());
  EXPECT_FALSE(frame_->detection_started_);
  EXPECT_TRUE(frame_->HasFlag(wxFRAME_SHAPED));
  EXPECT_FALSE(frame_->HasFlag(wxCAPTION));

  // Only the count of border pieces is checked here; the resize test tells them apart by kind_.
  int borders = 0;
  for (wxWindow* child : frame_->GetChildren()) {
    if (TQBorder* border = dynamic_cast<TQBorder*>(child)) {
      ++borders;
      EXPECT_EQ(border->frame_, frame_);
      EXPECT_TRUE(border->enabled_);
    }
  }
  EXPECT_EQ(borders, 14);
  // The client area asks for at least 800 x 450; the frame's minimum is
  // the grid's.
  EXPECT_GE(frame_->GetMinSize().x, 810);
  EXPECT_GE(frame_->GetMinSize().y, 450 + 102);
}

// Edge rows and the title, tool and status rows keep 5, 20, 42, 30 and 5
// pixels, the edge columns 5: all extra size goes to the client cell. One
// resize is a real drag of the bottom-right corner.
TEST_F(FrameTest, RowHeightsStayFixedWhileResized) {
  NewFrame();
  frame_->Show();
  ASSERT_TRUE(WaitFramed(frame_));
  // Layout is read only after the scan has finished, with up to 10000 ms allowed for it.
  ASSERT_TRUE(PumpUntil([&] { return ScanEnded(); }, 10000));

  TrevantoApp& app = App();
  auto check_rows = [&](const wxSize& size) {
    SCOPED_TRACE(testing::Message() << size.x << " x " << size.y);
    const wxSize frame_size = frame_->GetSize();
    EXPECT_EQ(app.title_bar_->GetSize().y, 20);
    EXPECT_EQ(app.tool_bar_->GetSize().y, 42);
    EXPECT_EQ(app.status_bar_->GetSize().y, 30);
    wxWindow* client = app.left_pane_->GetParent();
    // At 1100 x 700, for example, the client cell must be 1090 x 598.
    EXPECT_EQ(client->GetSize().y, frame_size.y - 5 - 20 - 42 - 30 - 5);
    EXPECT_EQ(client->GetSize().x, frame_size.x - 10);
    EXPECT_EQ(app.title_bar_->GetPosition(), wxPoint(5, 5));
    EXPECT_EQ(app.tool_bar_->GetPosition(), wxPoint(5, 25));
    // 67 is 5 + 20 + 42, the edge, title and tool rows above the client cell.
    EXPECT_EQ(client->GetPosition(), wxPoint(5, 67));
    // 35 is the 30-pixel status row plus the 5-pixel bottom edge.
    EXPECT_EQ(app.status_bar_->GetPosition().y, frame_size.y - 35);
    for (wxWindow* child : frame_->GetChildren()) {
      TQBorder* border = dynamic_cast<TQBorder*>(child);
      if (!border) continue;
      const wxRect rect = border->GetRect();
      switch (border->kind_) {
        case BORDER_TOP_LEFT:
        case BORDER_TOP_RIGHT:
        case BORDER_BOTTOM_LEFT:
        case BORDER_BOTTOM_RIGHT:
          EXPECT_EQ(rect.GetSize(), wxSize(5, 5)) << border->kind_;
          break;
        case BORDER_TOP:
        case BORDER_BOTTOM:
          EXPECT_EQ(rect.GetSize(), wxSize(frame_size.x - 10, 5)) << border->kind_;
          break;
        default:
          // Side pieces are checked by width only, since each one's height follows the row it sits
          // beside.
          EXPECT_EQ(rect.width, 5) << border->kind_;
      }
    }
  };

  // Whether the rows have followed the frame to `size`.
  auto laid_out = [&](const wxSize& size) {
    // The frame can report its new size before its children are moved, so this waits on the client
    // width and the status bar position too.
    return App().left_pane_->GetParent()->GetSize().x == size.x - 10 &&
           App().status_bar_->GetPosition().y == size.y - 35;
  };
  const wxSize minimum = frame_->GetMinSize();
  check_rows(frame_->GetSize());
  // The list covers the exact minimum, one pixel above the minimum width, and a height held at its
  // minimum.
  const wxSize sizes[] = {wxSize(1100, 700), wxSize(minimum.x + 1, 790), minimum,
                          wxSize(1000, minimum.y)};
  for (const wxSize& size : sizes) {
    frame_->SetSize(wxRect(wxPoint(10, 0), size));
    ASSERT_TRUE(PumpUntil([&] { return frame_->GetSize() == size; }));
    // The result is not asserted; check_rows reports any row that is out of place.
    PumpUntil([&] { return laid_out(size); });
    check_rows(size);
  }

  // A real drag of the bottom-right corner by (+120, +60).
  TQBorder* corner = NULL;
  for (wxWindow* child : frame_->GetChildren()) {
    TQBorder* border = dynamic_cast<TQBorder*>(child);
    if (border && border->kind_ == BORDER_BOTTOM_RIGHT) corner = border;
  }
  ASSERT_NE(corner, nullptr);
  const wxSize before = frame_->GetSize();
  // Two pixels in from the corner's top-left keeps the press inside the 5 x 5 piece.
  const wxPoint grip = corner->GetScreenRect().GetTopLeft() + wxPoint(2, 2);
  Pointer::MoveTo(grip);
  Pointer::Press();
  // Six steps of (20, 10) add up to (+120, +60); the wait below asks only that the width grew by
  // more than 100.
  for (int step = 1; step <= 6; ++step) Pointer::MoveTo(grip + wxPoint(20 * step, 10 * step));
  Pointer::Release();
  ASSERT_TRUE(PumpUntil([&] { return frame_->GetSize().x > before.x + 100; }));
  PumpUntil([&] { return laid_out(frame_->GetSize()); });
  check_rows(frame_->GetSize());
}

// The frame's own minimum, the grid's: a real drag of an edge far past it
// in one step ends the frame exactly at it, and a dragged left edge leaves
// the right edge where it was.
TEST_F(FrameTest, BorderDragPastTheMinimumStopsAtIt) {
  NewFrame();
  frame_->Show();
  ASSERT_TRUE(WaitFramed(frame_));
  ASSERT_TRUE(PumpUntil([&] { return ScanEnded(); }, 10000));
  const wxSize minimum = frame_->GetMinSize();
  const wxRect start(100, 50, 1000, 700);
  // From 100,50 at 1000 x 700: the bottom edge dragged to y 100 leaves the minimum height. The
  // right edge dragged to x 300 leaves the minimum width. The left edge dragged to x 1000 keeps
  // the right edge at 1100, so x becomes 1100 minus the minimum width.
  const struct {
    int kind;
    wxPoint to;
    wxRect expected;
  } cases[] = {
      {BORDER_BOTTOM, {600, 100}, {100, 50, 1000, minimum.y}},
      {BORDER_RIGHT, {300, 400}, {100, 50, minimum.x, 700}},
      {BORDER_LEFT, {1000, 400}, {1100 - minimum.x, 50, minimum.x, 700}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    frame_->SetSize(start);
    ASSERT_TRUE(PumpUntil([&] { return frame_->GetRect() == start; }));
    // The longest piece of the kind: the client row's at the sides.
    TQBorder* piece = NULL;
    for (wxWindow* child : frame_->GetChildren()) {
      TQBorder* border = dynamic_cast<TQBorder*>(child);
      // With a strict comparison, the first piece found wins when heights tie, as they do for the
      // bottom pieces.
      if (border && border->kind_ == c.kind &&
          (!piece || border->GetSize().y > piece->GetSize().y))
        piece = border;
    }
    ASSERT_NE(piece, nullptr);
    const wxRect grip = piece->GetScreenRect();
    ASSERT_TRUE(Pointer::MoveTo(grip.GetTopLeft() + wxPoint(grip.width / 2, grip.height / 2)));
    ASSERT_TRUE(Pointer::Press());
    // A single move takes the pointer far past the minimum in one step.
    ASSERT_TRUE(Pointer::MoveTo(c.to));
    ASSERT_TRUE(Pointer::Release());
    EXPECT_TRUE(PumpUntil([&] { return frame_->GetRect() == c.expected; }))
        << frame_->GetPosition().x << "," << frame_->GetPosition().y << " "
        << frame_->GetSize().x << " x " << frame_->GetSize().y;
  }
}

// One scan, on the first idle after the frame is shown; none while hidden.
// A locked device's message box holds the scan open, so its middle can be
// read back.
TEST_F(FrameTest, ScanStartsOnceOnFirstIdleAfterShown) {
  AddDevice("a-first", "Zulu Phone");
  AddDevice("b-locked", "Locked Pad", 4);
  AddDevice("c-third", "Alpha Player");
  NewFrame();
  // Counts thread events by id; only id 204 is checked, and it must arrive exactly once.
  ThreadEventCounter events;
  // Idle events the application has handled: each round below waits for one.
  struct IdleCounter {
    IdleCounter() { wxTheApp->Bind(wxEVT_IDLE, &IdleCounter::OnIdle, this); }
    ~IdleCounter() { wxTheApp->Unbind(wxEVT_IDLE, &IdleCounter::OnIdle, this); }
    void OnIdle(wxIdleEvent& e) {
      ++count;
      e.Skip();
    }
    int count = 0;
  } idles;
  // Each of the five rounds wakes the idle machinery and waits until the application has handled
  // at least one more idle event.
  auto idle_rounds = [&] {
    for (int i = 0; i < 5; ++i) {
      const int seen = idles.count;
      wxWakeUpIdle();
      EXPECT_TRUE(PumpUntil([&] { return idles.count > seen; }));
      PumpFor(60);  // a scan that should not start has nothing to wait for
    }
  };

  // The frame is still hidden, so no round may start a scan.
  idle_rounds();
  EXPECT_EQ(CountingService::scans, 0);
  EXPECT_FALSE(frame_->detection_started_);

  // Zero-initialised: unfilled, it would pass AllScanSwitched(false), which is why the one-box
  // assertion comes first.
  ScanControls during{};
  DialogAnswerer boxes;
  // The locked device's box comes mid-scan; the snapshot is taken there, and OK lets the scan go
  // on.
  boxes.Add([&](wxDialog*) {
    during = ScanControls::Read();
    return wxID_OK;
  });
  frame_->Show();
  ASSERT_TRUE(PumpUntil([&] { return ScanEnded(); }, 10000));

  ASSERT_EQ(boxes.seen().size(), 1u);
  EXPECT_TRUE(during.AllScanSwitched(false));
  EXPECT_TRUE(during.help_item) << "the web links stay usable during a scan";
  EXPECT_EQ(during.status, "Detecting ...");
  EXPECT_TRUE(during.no_device_page);

  // The locked pad is absent, and the names come sorted even though Zulu Phone was added first.
  EXPECT_EQ(ChooserNames(), (std::vector<std::string>{"Alpha Player", "Zulu Phone"}));
  EXPECT_EQ(App().selection_combo_box_->GetSelection(), 0);
  const ScanControls after = ScanControls::Read();
  EXPECT_TRUE(after.AllScanSwitched(true));
  EXPECT_EQ(after.status, "");
  EXPECT_EQ(events.Count(204), 1);

  // More idle rounds after the scan must not start a second one.
  idle_rounds();
  EXPECT_EQ(CountingService::scans, 1);
  EXPECT_TRUE(frame_->detection_started_);
}

namespace {
// A global, because RecordLaunch is handed to Launcher as a plain function pointer and cannot
// capture.
std::vector<std::string> launched;
bool RecordLaunch(const wxString& url, int flags) {
  launched.push_back(Utf8(url));
  return true;
}
}  // namespace

// The update answer: failure, up to date, and a newer version answered No
// and Yes. Yes opens the URL file's download page.
TEST_F(FrameTest, UpdateResultOutcomes) {
  NewFrame();
  frame_->Show();
  ASSERT_TRUE(PumpUntil([&] { return ScanEnded(); }, 10000));
  launched.clear();
  Launcher::SetBrowserLauncher(&RecordLaunch);

  const std::string alias = Utf8(TQAppPath::GetWholeProductAlias());
  const std::string installed = Utf8(ProductInfo::GetVersion());
  const std::string download = Utf8(DomainOption(TQAppPath::GetUrlFilePath()).download_url_);
  ASSERT_FALSE(download.empty());
  struct Case {
    std::string remote;
    int answer;
    std::string message;
    bool question;
    std::vector<std::string> launched;
  };
  // An empty answer means failure. The installed version or a lower one counts as up to date. A
  // higher one asks a question, and only Yes launches the download page.
  const Case cases[] = {
      {"", wxID_OK, "Update failed!Please check if the network is available.", false, {}},
      {installed, wxID_OK,
       "This version of " + alias + "(" + installed + ") is the latest version.", false, {}},
      {"1.0", wxID_OK,
       "This version of " + alias + "(" + installed + ") is the latest version.", false, {}},
      {"999.0.1", wxID_NO,
       "A new version of " + alias + "(999.0.1) is available. Click Yes to open download page.",
       true, {}},
      {"999.0.1", wxID_YES,
       "A new version of " + alias + "(999.0.1) is available. Click Yes to open download page.",
       true, {download}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.remote + " answered " + std::to_string(c.answer));
    launched.clear();
    DialogAnswerer boxes;
    wxWindow* parent = NULL;
    long style = 0;
    boxes.Add([&](wxDialog* dialog) {
      parent = dialog->GetParent();
      if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog))
        style = box->GetMessageDialogStyle();
      return c.answer;
    });
    // Allocated on the heap because wxQueueEvent takes ownership of the event.
    wxCommandEvent* event = new wxCommandEvent(wxEVT_CHECK_FOR_UPDATE, 0);
    event->SetString(wxString::FromUTF8(c.remote.c_str()));
    wxQueueEvent(frame_, event);
    ASSERT_TRUE(PumpUntil([&] { return boxes.seen().size() == 1; }));
    PumpFor(50);  // a launch that should not come has nothing to wait for
    EXPECT_EQ(boxes.seen()[0].title, alias);
    EXPECT_EQ(boxes.seen()[0].message, c.message);
    EXPECT_EQ((style & wxYES_NO) == wxYES_NO, c.question);
    if (c.question) {
      // Only the question box is checked for being parented to the frame.
      EXPECT_EQ(parent, frame_);
    }
    EXPECT_EQ(launched, c.launched);
  }
  Launcher::SetBrowserLauncher(NULL);
}

// The title bar's close button (a real click) and the Quit command both
// destroy the frame at once, asking nothing, and let the workers go.
TEST_F(FrameTest, CloseButtonAndQuitDestroyWithoutQuestion) {
  // Each way runs on a fresh frame; the handshake is reopened first because the previous round
  // closed it.
  for (const bool by_mouse : {true, false}) {
    SCOPED_TRACE(by_mouse ? "close button" : "Quit");
    Handshake::Reopen();
    NewFrame();
    frame_->Show();
    ASSERT_TRUE(PumpUntil([&] { return ScanEnded(); }, 10000));
    DialogAnswerer boxes;
    if (by_mouse) {
      TQButton* close = App().title_bar_->close_button_;
      ASSERT_TRUE(ClickCentre(close));
    } else {
      wxCommandEvent quit(wxEVT_MENU, ID_MENU_QUIT);
      App().tool_bar_->GetEventHandler()->ProcessEvent(quit);
    }
    ASSERT_TRUE(PumpUntil([] { return wxTopLevelWindows.empty(); }));
    // The frame is already destroyed, so both pointers to it are cleared.
    frame_ = NULL;
    App().trevanto_frame_ = NULL;
    // Any dialog shown would have been recorded here; none means nothing was asked.
    EXPECT_TRUE(boxes.seen().empty());
    EXPECT_TRUE(Handshake::IsClosed());
  }
}
