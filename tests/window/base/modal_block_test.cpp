// A modal dialog takes the pointer from the kit's buttons: a message box
// with its grab, an application-modal dialog by switching the window off.
// Neither sends the button a leave, so the button itself must end its hover
// face and close its tool tip, and keep both off while the dialog is up.
#include <functional>
#include <memory>
#include <string>

#include <wx/msgdlg.h>
#include <wx/progdlg.h>
#include <wx/uiaction.h>

#include "face_hover_util.h"
#include "pointer.h"
#include "timer_script.h"
#include "trevanto_test.h"
#include "window/base/tq_button.h"
#include "window/base/tq_menu_button.h"

namespace {
const wxSize kFace(40, 30);
const wxColour kNormal(0, 160, 0);
const wxColour kHover(255, 200, 0);
const wxColour kPressed(200, 0, 0);
const wxPoint kCentre(kFace.x / 2, kFace.y / 2);
const wxPoint kPlace(40, 30);

// What the button showed while the dialog was up, after the pointer moved
// over it (a move is what brings a tool tip up).
struct Seen {
  bool tip = true;
  int state = -1;
  bool normal_face = false;
};

class ModalBlockTest : public TrevantoTest {
 protected:
  void SetUp() override {
    background_.reset(new wxBitmap(PatternImage(16, 12)));
    frame_ = new KitFrame(background_.get());
  }
  void TearDown() override {
    frame_->Destroy();
    PumpUntil([] { return wxTopLevelWindows.empty(); });
    TrevantoTest::TearDown();
  }

  // Either kind of kit button at kPlace, with a tool tip; `state` reads its
  // state.
  wxWindow* MakeButton(bool menu_button, std::function<int()>* state) {
    wxWindow* button;
    if (menu_button) {
      TQMenuButton* b = new TQMenuButton(
          new wxMenu, background_.get(), new wxBitmap(FaceImage(kFace.x, kFace.y, kNormal, 2)),
          new wxBitmap(OverlayImage(kFace.x, kFace.y, kPressed, 10)), frame_->panel(),
          wxID_ANY, kPlace, new wxBitmap(OverlayImage(kFace.x, kFace.y, kHover, 10)));
      *state = [b] { return b->state(); };
      button = b;
    } else {
      TQButton* b = new TQButton(
          background_.get(), new wxBitmap(FaceImage(kFace.x, kFace.y, kNormal, 2)),
          new wxBitmap(OverlayImage(kFace.x, kFace.y, kHover, 10)),
          new wxBitmap(OverlayImage(kFace.x, kFace.y, kPressed, 10)), frame_->panel(),
          wxID_ANY, kPlace);
      *state = [b] { return b->state(); };
      button = b;
    }
    button->SetToolTip("Tip of the button");
    // Pointer input and screen reads need the button on the screen.
    EXPECT_TRUE(PumpUntil(PaintWatch(button)));
    return button;
  }
  wxPoint OnButton(wxWindow* button, int dx = 0) {
    return button->ClientToScreen(kCentre + wxPoint(dx, 0));
  }
  // Hovers until the hover face and the tool tip are up.
  void Hover(wxWindow* button, const std::function<int()>& state) {
    ASSERT_TRUE(Pointer::MoveTo(OnButton(button)));
    ASSERT_TRUE(PumpUntil([&] { return state() == 1; }));
    ASSERT_TRUE(HoverUntilToolTip(OnButton(button, 2))) << "no tool tip came";
    EXPECT_TRUE(Shows(button, kCentre, kHover));
  }

  std::unique_ptr<wxBitmap> background_;
  KitFrame* frame_ = NULL;
  wxUIActionSimulator keys_;
};

TEST_F(ModalBlockTest, DialogEndsHoverAndClosesToolTip) {
  struct Case {
    const char* name;
    bool menu_button;
    bool message_box;  // else an application-modal progress dialog
  } cases[] = {
      {"push button, message box", false, true},
      {"push button, application-modal dialog", false, false},
      {"menu button, message box", true, true},
      {"menu button, application-modal dialog", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::function<int()> state;
    wxWindow* button = MakeButton(c.menu_button, &state);
    Hover(button, state);
    if (HasFatalFailure()) return;
    Seen seen;
    // Watches the tip and the face for a while after the pointer moved over
    // the button under the dialog: long enough for a tip to come back.
    auto look = [&] {
      seen.tip = ToolTipShown();
      seen.state = state();
      seen.normal_face = SameColour(ScreenPixel(button, kCentre), kNormal, kScreenTolerance);
    };
    if (c.message_box) {
      // The test's code waits in the box's loop; a timer drives the steps.
      TimerScript script([&] { keys_.Char(WXK_RETURN); });
      script.set_timeout(30000);
      script.Add("box shown", &MessageBoxShown, [&] { Pointer::SendMove(OnButton(button, -3)); });
      std::shared_ptr<int> ticks = std::make_shared<int>(0);
      script.Add("pointer moved", [&, ticks] {
        if (!Pointer::IsAt(OnButton(button, -3))) return false;
        look();
        return seen.tip || ++*ticks > 60;
      }, [&] { keys_.Char(WXK_RETURN); });
      script.Run();
      wxMessageBox("A question", "", wxOK, frame_);
      ASSERT_TRUE(PumpUntil([&] { return script.finished(); }));
      EXPECT_EQ(script.failed_step(), "");
    } else {
      wxProgressDialog* dialog =
          new wxProgressDialog("Work", "Working", 100, frame_, wxPD_APP_MODAL);
      // Beside the frame, not over the button.
      dialog->Move(frame_->GetScreenRect().GetRight() + 40, frame_->GetScreenPosition().y);
      ASSERT_TRUE(PumpUntil([&] { return dialog->IsShownOnScreen() && !frame_->IsEnabled(); }));
      ASSERT_TRUE(Pointer::MoveTo(OnButton(button, -3)));
      // A watch that nothing comes: it runs out unless the tip shows. The
      // pause spaces its screen reads.
      PumpUntil([&] {
        PumpFor(20);
        look();
        return seen.tip;
      }, 1200);
      look();
      dialog->Destroy();
      ASSERT_TRUE(PumpUntil([&] { return frame_->IsEnabled(); }));
    }
    EXPECT_FALSE(seen.tip) << "the tool tip stayed or came back over the dialog";
    EXPECT_EQ(seen.state, 0);
    EXPECT_TRUE(seen.normal_face) << "the hover face stayed under the dialog";
    // Once the dialog is gone the button hovers again.
    ASSERT_TRUE(Pointer::MoveTo(frame_->panel()->ClientToScreen(wxPoint(250, 100))));
    EXPECT_TRUE(PumpUntil([&] { return state() == 0 && !ToolTipShown(); }));
    Hover(button, state);
    Pointer::MoveTo(frame_->panel()->ClientToScreen(wxPoint(250, 100)));
    EXPECT_TRUE(PumpUntil([&] { return state() == 0 && !ToolTipShown(); }));
    // The next case starts from the panel repainted where the button was.
    const std::function<bool()> repainted = PaintWatch(frame_->panel());
    button->Destroy();
    EXPECT_TRUE(PumpUntil(repainted));
  }
}
}  // namespace
