// The fixed-size dialog: sized by its picture, rounded, close button placed
// from the right edge; closed by a real click, modal or not; dragged by its
// panel or its title, also off the screen.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/frame.h>
#include <wx/timer.h>

#include <string>

#include "gui_probe.h"
#include "screen_drag_util.h"
#include "trevanto_test.h"
#include "window/base/tq_button.h"
#include "window/base/tq_fixed_dialog_base.h"

namespace {
const wxColour kPicture(70, 90, 160);

TQFixedDialogBase* NewDialog(wxWindow* parent) {
  return new TQFixedDialogBase(NewSolidBitmap(400, 300, kPicture),
                               NewSolidBitmap(20, 20, wxColour(200, 0, 0)),
                               NewSolidBitmap(20, 20, wxColour(230, 0, 0)),
                               NewSolidBitmap(20, 20, wxColour(250, 0, 0)),
                               parent, wxID_ANY, "About", wxDefaultPosition);
}

wxPoint ScreenCentre(wxWindow* window) {
  const wxSize size = window->GetSize();
  return window->ClientToScreen(wxPoint(size.x / 2, size.y / 2));
}

std::string PointText(const wxPoint& p) {
  return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
}
}  // namespace

class FixedDialogTest : public TrevantoTest {
 protected:
  void SetUp() override {
    parent_ =
        new wxFrame(NULL, wxID_ANY, "parent", wxPoint(0, 0), wxSize(200, 100));
  }
  void TearDown() override {
    // Dialogs go with their parent.
    for (wxWindow* window : wxTopLevelWindows)
      if (window->GetParent() == NULL) window->Destroy();
    PumpUntil([] { return wxTopLevelWindows.empty(); });
    TrevantoTest::TearDown();
  }

  // Waits until the pointer is over the button and the button knows it.
  bool PointAt(TQButton* button) {
    return Pointer::MoveTo(ScreenCentre(button)) &&
           PumpUntil([&] { return button->state() == 1; });
  }

  wxFrame* parent_ = NULL;
};

TEST_F(FixedDialogTest, TakesThePictureSizeAndPlacesTitleAndCloseButton) {
  TQFixedDialogBase* dialog = NewDialog(parent_);
  EXPECT_EQ(dialog->GetSize(), wxSize(400, 300));
  EXPECT_EQ(dialog->panel_->GetParent(), dialog);
  EXPECT_EQ(dialog->close_button_->GetId(), ID_DIALOG_CLOSE_BUTTON);
  EXPECT_EQ(dialog->close_button_->GetParent(), dialog->panel_);
  EXPECT_EQ(PointText(dialog->close_button_->GetPosition()),
            PointText(wxPoint(370, 6)));
  EXPECT_EQ(dialog->close_button_->GetSize(), wxSize(20, 20));
  EXPECT_EQ(PointText(dialog->title_text_->GetPosition()),
            PointText(wxPoint(10, 5)));
  EXPECT_EQ(dialog->title_text_->GetLabel(), "About");
  EXPECT_EQ(dialog->title_text_->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
  // No system border or resize frame: the user cannot resize it.
  EXPECT_FALSE(gtk_window_get_resizable(GTK_WINDOW(dialog->GetHandle())));
  EXPECT_FALSE(dialog->HasFlag(wxRESIZE_BORDER));
  EXPECT_FALSE(dialog->HasFlag(wxCAPTION));

  ASSERT_TRUE(ShowAt(dialog, wxRect(100, 100, 400, 300)));
  // The panel fills the dialog, and the picture shows on the screen.
  ASSERT_TRUE(PumpUntil([&] {
    return dialog->panel_->GetSize() == wxSize(400, 300) &&
           SameColour(ScreenPixel(dialog->GetPosition() + wxPoint(200, 200)),
                      kPicture);
  }));
  // The whole bold title fits its control once shown.
  EXPECT_TRUE(PumpUntil([&] {
    return dialog->title_text_->GetSize().x >=
           dialog->title_text_->GetBestSize().x;
  })) << dialog->title_text_->GetSize().x
      << " < " << dialog->title_text_->GetBestSize().x;
  EXPECT_EQ(PointText(dialog->title_text_->GetPosition()),
            PointText(wxPoint(10, 5)));
  // All four corners rounded with radius 12: the corner pixels show what is
  // behind the dialog, pixels just inside the arc show the picture.
  const wxPoint o = dialog->GetPosition();
  for (const wxPoint& corner :
       {wxPoint(0, 0), wxPoint(399, 0), wxPoint(0, 299), wxPoint(399, 299)}) {
    SCOPED_TRACE(PointText(corner));
    EXPECT_FALSE(SameColour(ScreenPixel(o + corner), kPicture, 30));
    const wxPoint inside(corner.x ? 395 : 4, corner.y ? 287 : 12);
    EXPECT_TRUE(SameColour(ScreenPixel(o + inside), kPicture));
  }
  dialog->Destroy();
}

TEST_F(FixedDialogTest, CloseButtonEndsAModalDialogWith1001) {
  TQFixedDialogBase* dialog = NewDialog(parent_);
  dialog->Move(200, 150);
  // The test's code is blocked in ShowModal: timers drive the click.
  int step = 0;
  int ticks = 0;
  wxTimer timer;
  timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    ++ticks;
    if (ticks > 200) {  // 10 s: give up rather than hang
      dialog->EndModal(-1);
      return;
    }
    TQButton* close = dialog->close_button_;
    // Not before the window manager has framed and placed the dialog: a
    // pointer sent there earlier finds no window.
    if (step == 0 && IsFramed(dialog)) {
      // Away first: a pointer already resting where the button appears
      // would bring it no enter event.
      Pointer::SendMove(dialog->GetScreenPosition() - wxPoint(20, 20));
      step = 1;
    } else if (step == 1) {
      Pointer::SendMove(ScreenCentre(close));
      step = 2;
    } else if (step == 2 && close->state() == 1 && Pointer::MayPress()) {
      // An earlier test may have clicked this very spot a moment ago.
      Pointer::SendClick();
      step = 3;
    }
  });
  timer.Start(50);
  EXPECT_EQ(dialog->ShowModal(), ID_DIALOG_CLOSE_BUTTON);
  timer.Stop();
  EXPECT_EQ(step, 3);
  dialog->Destroy();
}

TEST_F(FixedDialogTest, CloseButtonDestroysAModelessDialog) {
  TQFixedDialogBase* dialog = NewDialog(parent_);
  ASSERT_TRUE(ShowAt(dialog, wxRect(150, 120, 400, 300)));
  bool destroyed = false;
  dialog->Bind(wxEVT_DESTROY, [&](wxWindowDestroyEvent& event) {
    if (event.GetEventObject() == dialog) destroyed = true;
    event.Skip();
  });
  ASSERT_TRUE(PointAt(dialog->close_button_));
  Pointer::Click();
  EXPECT_TRUE(PumpUntil(
      [&] { return destroyed && wxTopLevelWindows.Find(dialog) == NULL; }));
}

TEST_F(FixedDialogTest, DraggingPanelOrTitleMovesTheDialogAnywhere) {
  struct Case {
    const char* what;
    bool on_title;
    wxPoint step;
    wxPoint expected;
  };
  const Case cases[] = {
      {"the panel, by (60, 40)", false, {60, 40}, {210, 180}},
      {"the title, by (-30, 70)", true, {-30, 70}, {120, 210}},
      // No screen check: the dialog can go partly off the screen.
      {"the panel, off the left edge", false, {-200, 0}, {-50, 140}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TQFixedDialogBase* dialog = NewDialog(parent_);
    ASSERT_TRUE(ShowAt(dialog, wxRect(150, 140, 400, 300)));
    wxWindow* target = c.on_title ? static_cast<wxWindow*>(dialog->title_text_)
                                  : static_cast<wxWindow*>(dialog->panel_);
    const wxPoint start =
        c.on_title ? ScreenCentre(dialog->title_text_)
                   : dialog->panel_->ClientToScreen(wxPoint(200, 150));
    {
      MouseSpy pressed(target);
      MouseSpy spy(dialog->panel_);
      ASSERT_TRUE(Drag(start, {start + c.step}, &spy, &pressed));
      EXPECT_EQ(pressed.downs, 1);
    }
    EXPECT_TRUE(PumpUntil([&] {
      return dialog->GetPosition() == c.expected &&
             ServerOrigin(dialog) == c.expected;
    })) << PointText(dialog->GetPosition())
        << " " << PointText(ServerOrigin(dialog));
    EXPECT_FALSE(dialog->panel_->HasCapture());
    EXPECT_EQ(dialog->GetSize(), wxSize(400, 300));
    dialog->Destroy();
    ASSERT_TRUE(PumpUntil([&] { return wxTopLevelWindows.GetCount() == 1; }));
  }
}

TEST_F(FixedDialogTest, AMissingPictureIsReportedAndMakesNoWindow) {
  TQFixedDialogBase dialog(NULL, NewSolidBitmap(20, 20, *wxRED), NULL, NULL,
                           parent_, wxID_ANY, "About", wxDefaultPosition);
  const std::vector<std::string> reports = AssertRecorder::Take();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0],
            "TQFixedDialogBase::Create():background != NULL failed");
  EXPECT_EQ(dialog.GetHandle(), nullptr);
  EXPECT_EQ(dialog.panel_, nullptr);
}
