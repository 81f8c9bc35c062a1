// A command chosen with the pointer in a menu of the real main frame's menu
// bar runs once the menu has closed and its title shows its normal face
// again: a dialog the command opens never has the title lit behind it.
#include <memory>
#include <string>
#include <vector>

#include <wx/modalhook.h>
#include <wx/msgdlg.h>

#include "app/trevanto_app.h"
#include "frame_test_util.h"
#include "gui_probe.h"
#include "modal_driver.h"
#include "platform/menu_tracking/menu_pointer_watch.h"
#include "pointer.h"
#include "timer_script.h"
#include "window/base/tq_menu_bar.h"
#include "window/client/trevanto_frame.h"
#include "window/dialog/about_dialog.h"
#include "window/dialog/option_dialog.h"
#include "window/launch/launcher.h"
#include "window/tool/command_id.h"
#include "window/tool/tool_bar.h"

namespace {

TrevantoApp& App() { return wxGetApp(); }

bool FailedLaunch(const wxString&, int) { return false; }

TQMenuBar* MenuBar() {
  for (wxWindow* child : App().tool_bar_->GetChildren())
    if (TQMenuBar* bar = dynamic_cast<TQMenuBar*>(child)) return bar;
  return NULL;
}

TQMenuButton* MenuButton(int id) {
  for (TQMenuButton* button : MenuBar()->buttons())
    if (button->GetId() == id) return button;
  return NULL;
}

// What the menu buttons showed when a modal dialog came to open; message
// boxes are answered at once, other dialogs are left to show.
class FaceAtOpen : private wxModalDialogHook {
 public:
  FaceAtOpen() { Register(); }
  ~FaceAtOpen() override { Unregister(); }

  struct Seen {
    std::string dialog;
    std::vector<int> states;  // each button's state, left to right
    std::vector<int> tracking;  // each button's hover tracking
    bool menu_open = false;
  };
  const std::vector<Seen>& seen() const { return seen_; }

 private:
  int Enter(wxDialog* dialog) override {
    Seen seen;
    seen.dialog = dynamic_cast<wxMessageDialog*>(dialog) ? "message box"
                  : dynamic_cast<AboutDialog*>(dialog)   ? "About"
                  : dynamic_cast<OptionDialog*>(dialog)  ? "Option"
                                                         : "other";
    for (TQMenuButton* button : MenuBar()->buttons()) {
      seen.states.push_back(button->state());
      seen.tracking.push_back(button->hover_tracking());
      seen.menu_open = seen.menu_open || MenuShown(button->menu());
    }
    seen_.push_back(seen);
    return dynamic_cast<wxMessageDialog*>(dialog) ? wxID_OK : wxID_NONE;
  }
  void Exit(wxDialog*) override {}

  std::vector<Seen> seen_;
};

// Adds the steps that open `button`'s menu and choose `item` with the real
// pointer.
void AddChoose(TimerScript& script, TQMenuButton* button, int item) {
  wxMenu* menu = button->menu();
  const wxPoint title =
      button->ClientToScreen(wxPoint(button->GetSize().x / 2, button->GetSize().y / 2));
  script.Add("pointer on the title", nullptr, [=] { Pointer::SendMove(title); });
  script.Add("press", [=] { return Pointer::IsAt(title) && Pointer::MayPress(); },
             [] { Pointer::SendClick(); });
  script.Add("menu open", [=] { return MenuShown(menu) && MenuItemCentre(menu, item).x >= 0; },
             [=] { Pointer::SendMove(MenuItemCentre(menu, item)); });
  script.Add("pointer on the item",
             [=] { return Pointer::IsAt(MenuItemCentre(menu, item)) && Pointer::MayPress(); },
             [] { Pointer::SendClick(); });
}

class MenuCommandTest : public FrameTest {};

TEST_F(MenuCommandTest, TitleIsNormalWhenTheCommandsDialogOpens) {
  Launcher::SetBrowserLauncher(&FailedLaunch);
  NewFrame();
  frame_->Show();
  ASSERT_TRUE(WaitFramed(frame_));
  ASSERT_TRUE(PumpUntil([&] { return ScanEnded(); }));
  struct Case {
    int button;
    int item;
    const char* dialog;
  } const cases[] = {
      {ID_HELP_MENU_BUTTON, ID_MENU_ABOUT, "About"},
      {ID_ADVANCED_MENU_BUTTON, ID_MENU_OPTION, "Option"},
      // The page cannot be opened: the failure's message box.
      {ID_HELP_MENU_BUTTON, ID_MENU_SUPPORT_CENTER, "message box"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dialog);
    TQMenuButton* button = MenuButton(c.button);
    ASSERT_NE(button, nullptr);
    wxMenu* menu = button->menu();
    // A driver sees every dialog, a message box answered before it shows
    // included: one only where a dialog shows.
    std::unique_ptr<ModalDriver> driver;
    FaceAtOpen faces;
    // The test's code may sit in the menu's loop or the dialog's: timers
    // drive every step.
    TimerScript script([&] {
      for (TQMenuButton* b : MenuBar()->buttons()) CancelPopupMenu(b->menu());
    });
    AddChoose(script, button, c.item);
    script.Add("command's dialog opened", [&] { return !faces.seen().empty(); }, nullptr);
    if (std::string(c.dialog) != "message box") {
      driver.reset(new ModalDriver);
      driver->Wait("dialog shown", [] { return !OpenModals().empty(); },
                   [] { OpenModals().back()->EndModal(wxID_CANCEL); });
      driver->Run();
    }
    script.Run();
    EXPECT_TRUE(PumpUntil([&] { return script.finished(); }, 30000));
    EXPECT_EQ(script.failed_step(), "");
    EXPECT_TRUE(PumpUntil([&] { return OpenModals().empty() && !MenuShown(menu); }));
    ASSERT_EQ(faces.seen().size(), 1u);
    const FaceAtOpen::Seen& seen = faces.seen().front();
    EXPECT_EQ(seen.dialog, c.dialog);
    EXPECT_FALSE(seen.menu_open);
    // Normal face, hover tracking on again: the menu bar is done with the
    // menu before the command runs.
    EXPECT_EQ(seen.states, std::vector<int>(4, 0));
    EXPECT_EQ(seen.tracking, std::vector<int>(4, 1));
    EXPECT_EQ(MenuBar()->press_state(), 0);
  }
}

// The window closes between the menu's end and the chosen command: the
// command does not run, and nothing is left to run on the closed window.
TEST_F(MenuCommandTest, CommandOfAMenuClosedWithTheWindowDoesNotRun) {
  NewFrame();
  frame_->Show();
  ASSERT_TRUE(WaitFramed(frame_));
  ASSERT_TRUE(PumpUntil([&] { return ScanEnded(); }));
  TQMenuButton* button = MenuButton(ID_HELP_MENU_BUTTON);
  wxMenu* menu = button->menu();
  bool closed = false;
  // The menu reports its end before its command comes.
  frame_->Bind(wxEVT_MENU_CLOSE, [&](wxMenuEvent& event) {
    event.Skip();
    if (closed) return;
    closed = true;
    frame_->Close(true);
  });
  FaceAtOpen faces;
  TimerScript script([&] { CancelPopupMenu(menu); });
  AddChoose(script, button, ID_MENU_ABOUT);
  script.Add("window gone", [] { return wxTopLevelWindows.empty(); }, nullptr);
  script.Run();
  EXPECT_TRUE(PumpUntil([&] { return script.finished(); }, 30000));
  EXPECT_EQ(script.failed_step(), "");
  EXPECT_TRUE(closed);
  frame_ = NULL;
  App().trevanto_frame_ = NULL;
  PumpFor(200);  // no event marks that a command does not come
  EXPECT_TRUE(faces.seen().empty()) << "the About box opened over the closed window";
  EXPECT_TRUE(wxTopLevelWindows.empty());
}

}  // namespace
