// The title bar: its layout and best size, the caption buttons clicked for
// real under the window manager, and dragging the frame by the bar or its
// title, with moves off the screen refused.
#include <gtest/gtest.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include <string>
#include <vector>

#include "screen_drag_util.h"
#include "trevanto_test.h"
#include "window/base/tq_button.h"
#include "window/base/tq_resizable_frame_base.h"
#include "window/base/tq_title_bar.h"

namespace {
const wxColour kContent(30, 140, 60);

// Faces of the sizes the caption art has: 27 x 20 buttons, a 16 x 16 icon.
TQTitleBar* NewBar(wxWindow* parent, int style, const wxSize& size) {
  auto face = [](int r, int g, int b) {
    return NewSolidBitmap(27, 20, wxColour(r, g, b));
  };
  return new TQTitleBar(
      style, NewSolidBitmap(10, 30, wxColour(40, 60, 120)),
      NewSolidBitmap(16, 16, wxColour(250, 200, 0)), face(200, 0, 0),
      face(220, 0, 0), face(240, 0, 0), face(0, 0, 200), face(0, 0, 220),
      face(0, 0, 240), face(0, 200, 200), face(0, 220, 220), face(0, 240, 240),
      face(200, 0, 200), face(220, 0, 220), face(240, 0, 240), parent, wxID_ANY,
      "Title", wxDefaultPosition, size, wxSize(5, 5), wxSize(5, 5), 5, 0);
}

// A borderless frame with the bar on top of a coloured content panel; it
// counts what the bar asks of it.
class CaptionFrame : public TQResizableFrameBase {
 public:
  CaptionFrame() {
    Create(NULL, wxID_ANY, "caption", wxPoint(100, 100), wxSize(800, 400),
           wxBORDER_NONE | wxFRAME_SHAPED);
    TQSetRoundRectShape(round_all_, radius_);
    bar_ = NewBar(this, TITLE_BAR_SHOW_ICON | TITLE_BAR_CENTER_VERTICAL,
                  wxSize(-1, 30));
    bar_->title_text_->SetLabel("Trevanto test");
    bar_->frame_ = this;
    bar_->frame_attached_ = true;
    wxPanel* content = new wxPanel(this, wxID_ANY);
    content->SetBackgroundColour(kContent);
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(bar_, 0, wxEXPAND);
    sizer->Add(content, 1, wxEXPAND);
    SetSizer(sizer);
    SetMinSize(wxSize(400, 200));
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
      ++close_requests_;
      event.Veto();
    });
  }

  void Iconize(bool iconize = true) override {
    if (iconize) ++iconize_calls_;
    TQResizableFrameBase::Iconize(iconize);
  }

  TQTitleBar* bar_ = NULL;
  int iconize_calls_ = 0;
  int close_requests_ = 0;
};

wxPoint ScreenCentre(wxWindow* window) {
  const wxSize size = window->GetSize();
  return window->ClientToScreen(wxPoint(size.x / 2, size.y / 2));
}

std::string RectText(const wxRect& r) {
  return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ") " +
         std::to_string(r.width) + " x " + std::to_string(r.height);
}

std::string PointText(const wxPoint& p) {
  return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
}
}  // namespace

class TitleBarTest : public TrevantoTest {
 protected:
  void TearDown() override {
    for (wxWindow* window : wxTopLevelWindows) window->Destroy();
    PumpUntil([] { return wxTopLevelWindows.empty(); });
    TrevantoTest::TearDown();
  }

  void ShowFrame() {
    frame_ = new CaptionFrame;
    ASSERT_TRUE(ShowAt(frame_, wxRect(100, 100, 800, 400)))
        << RectText(frame_->GetRect());
    ASSERT_TRUE(
        PumpUntil([&] { return frame_->bar_->GetSize() == wxSize(800, 30); }));
  }

  // A real click: the pointer enters the button first, as a user's does.
  ::testing::AssertionResult ClickButton(TQButton* button) {
    if (!button->IsShownOnScreen())
      return ::testing::AssertionFailure() << "button not shown";
    if (!Pointer::MoveTo(ScreenCentre(button)) ||
        !PumpUntil([&] { return button->state() == 1; }))
      return ::testing::AssertionFailure() << "pointer did not enter";
    int clicks = 0;
    auto count = [&clicks](wxCommandEvent& event) {
      ++clicks;
      event.Skip();
    };
    button->Bind(wxEVT_BUTTON, count);
    Pointer::Click();
    const bool clicked = PumpUntil([&] { return clicks == 1; });
    button->Unbind(wxEVT_BUTTON, count);
    if (!clicked) return ::testing::AssertionFailure() << "click not delivered";
    return ::testing::AssertionSuccess();
  }

  CaptionFrame* frame_ = NULL;
};

TEST_F(TitleBarTest, LayoutPlacesEveryChildAndBestSizeSumsThem) {
  struct Case {
    const char* what;
    int style;
    wxPoint icon;  // (-1, -1): the icon is not moved
    wxPoint title;
    wxPoint close, maximize, minimize;
    int best_width;
  };
  const int both = TITLE_BAR_SHOW_ICON | TITLE_BAR_CENTER_VERTICAL;
  const Case cases[] = {
      {"centred with icon",
       both,
       {5, 7},
       {26, 7},
       {768, 5},
       {741, 5},
       {714, 5},
       232},
      {"top-aligned with icon",
       TITLE_BAR_SHOW_ICON,
       {5, 5},
       {26, 5},
       {768, 5},
       {741, 5},
       {714, 5},
       232},
      {"centred without icon",
       TITLE_BAR_CENTER_VERTICAL,
       {-1, -1},
       {5, 7},
       {768, 5},
       {741, 5},
       {714, 5},
       211},
      // Top-aligned without icon, the title still leaves the icon's width.
      {"top-aligned without icon",
       0,
       {-1, -1},
       {21, 5},
       {768, 5},
       {741, 5},
       {714, 5},
       211},
  };
  wxFrame* holder = new wxFrame(NULL, wxID_ANY, "holder");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Sized after creation: a size given at creation would also become the
    // bar's minimum size, which the best size never goes below.
    TQTitleBar* bar = NewBar(holder, c.style, wxDefaultSize);
    bar->SetSize(wxSize(800, 30));
    bar->title_text_->SetSize(wxSize(120, 16));
    const wxPoint icon_before = bar->icon_ctrl_->GetPosition();
    bar->TQLayoutControl();
    EXPECT_EQ(PointText(bar->icon_ctrl_->GetPosition()),
              PointText(c.icon.x < 0 ? icon_before : c.icon));
    EXPECT_EQ(PointText(bar->title_text_->GetPosition()), PointText(c.title));
    EXPECT_EQ(PointText(bar->close_button_->GetPosition()), PointText(c.close));
    EXPECT_EQ(PointText(bar->maximize_button_->GetPosition()),
              PointText(c.maximize));
    EXPECT_EQ(PointText(bar->restore_button_->GetPosition()),
              PointText(c.maximize));
    EXPECT_EQ(PointText(bar->minimize_button_->GetPosition()),
              PointText(c.minimize));
    EXPECT_TRUE(bar->maximize_button_->IsShown());
    EXPECT_FALSE(bar->restore_button_->IsShown());
    EXPECT_EQ(bar->GetBestSize(), wxSize(c.best_width, wxDefaultCoord));
    // Every child keeps its own size.
    EXPECT_EQ(bar->close_button_->GetSize(), wxSize(27, 20));
    EXPECT_EQ(bar->title_text_->GetSize(), wxSize(120, 16));
    bar->Destroy();
  }
}

TEST_F(TitleBarTest, ABarFollowsItsWidthOnEverySize) {
  ShowFrame();
  ASSERT_FALSE(HasFatalFailure());
  TQTitleBar* bar = frame_->bar_;
  EXPECT_EQ(bar->close_button_->GetPosition(), wxPoint(768, 5));
  frame_->SetSize(wxSize(600, 400));
  EXPECT_TRUE(PumpUntil([&] {
    return bar->close_button_->GetPosition() == wxPoint(568, 5);
  })) << PointText(bar->close_button_->GetPosition());
  EXPECT_EQ(bar->minimize_button_->GetPosition(), wxPoint(514, 5));
}

TEST_F(TitleBarTest, MaximizeAndRestoreSwapTheirButtons) {
  ShowFrame();
  ASSERT_FALSE(HasFatalFailure());
  TQTitleBar* bar = frame_->bar_;
  const wxSize screen(wxSystemSettings::GetMetric(wxSYS_SCREEN_X),
                      wxSystemSettings::GetMetric(wxSYS_SCREEN_Y));

  ASSERT_TRUE(ClickButton(bar->maximize_button_));
  EXPECT_TRUE(PumpUntil([&] {
    return frame_->IsMaximized() && frame_->GetSize() == screen &&
           bar->GetSize().x == screen.x;
  })) << RectText(frame_->GetRect());
  EXPECT_TRUE(bar->restore_button_->IsShown());
  EXPECT_FALSE(bar->maximize_button_->IsShown());
  // The restore button sits where the maximize button was, at the new width.
  EXPECT_TRUE(PumpUntil([&] {
    return bar->restore_button_->GetPosition() ==
           wxPoint(screen.x - 5 - 27 - 27, 5);
  })) << PointText(bar->restore_button_->GetPosition());

  ASSERT_TRUE(ClickButton(bar->restore_button_));
  EXPECT_TRUE(PumpUntil([&] {
    return !frame_->IsMaximized() &&
           frame_->GetRect() == wxRect(100, 100, 800, 400);
  })) << RectText(frame_->GetRect());
  EXPECT_TRUE(bar->maximize_button_->IsShown());
  EXPECT_FALSE(bar->restore_button_->IsShown());
}

TEST_F(TitleBarTest, MinimizeIconizesOnceAndCloseAsksTheFrame) {
  ShowFrame();
  ASSERT_FALSE(HasFatalFailure());
  TQTitleBar* bar = frame_->bar_;
  ASSERT_TRUE(ClickButton(bar->close_button_));
  EXPECT_EQ(frame_->close_requests_, 1);  // the frame vetoes it
  EXPECT_TRUE(frame_->IsShown());

  ASSERT_TRUE(ClickButton(bar->minimize_button_));
  EXPECT_TRUE(PumpUntil([&] { return frame_->IsIconized(); }));
  EXPECT_EQ(frame_->iconize_calls_, 1);
  // A minimize on a frame already iconized does nothing.
  wxCommandEvent again(wxEVT_BUTTON, ID_MINIMIZE_BOX);
  again.SetEventObject(bar->minimize_button_);
  bar->minimize_button_->GetEventHandler()->ProcessEvent(again);
  EXPECT_EQ(frame_->iconize_calls_, 1);
}

TEST_F(TitleBarTest, DetachedBarIgnoresButtonsAndDrags) {
  ShowFrame();
  ASSERT_FALSE(HasFatalFailure());
  TQTitleBar* bar = frame_->bar_;
  bar->frame_attached_ = false;
  ASSERT_TRUE(ClickButton(bar->maximize_button_));
  ASSERT_TRUE(ClickButton(bar->close_button_));
  ASSERT_TRUE(ClickButton(bar->minimize_button_));
  MouseSpy spy(bar);
  const wxPoint start = bar->ClientToScreen(wxPoint(300, 15));
  ASSERT_TRUE(Drag(start, {start + wxPoint(50, 40)}, &spy));
  PumpFor(300);  // an ignored drag: no event marks that no move comes late
  EXPECT_FALSE(frame_->IsMaximized());
  EXPECT_FALSE(frame_->IsIconized());
  EXPECT_EQ(frame_->iconize_calls_, 0);
  EXPECT_EQ(frame_->close_requests_, 0);
  EXPECT_EQ(RectText(frame_->GetRect()), RectText(wxRect(100, 100, 800, 400)));
  EXPECT_TRUE(bar->maximize_button_->IsShown());
}

TEST_F(TitleBarTest, DraggingTheBarOrItsTitleMovesTheFrameOnTheScreenOnly) {
  struct Case {
    const char* what;
    bool on_title;
    std::vector<wxPoint> steps;  // pointer moves, relative to the press
    wxPoint expected;            // frame position afterwards
  };
  const Case cases[] = {
      {"the bar, by (50, 30)", false, {{20, 10}, {50, 30}}, {150, 130}},
      {"the title text, by (-40, 25)", true, {{-40, 25}}, {60, 125}},
      // The press is 200 px right of the frame's left edge: a step to the
      // left by 250 would put it at x -50 and is refused, the next is taken.
      {"off the left edge, then back", false, {{-250, 0}, {-90, 0}}, {10, 100}},
      // Pointer at y 10, 15 px into the bar: the frame would go to y -5.
      {"off the top edge", false, {{0, -105}}, {100, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShowFrame();
    ASSERT_FALSE(HasFatalFailure());
    TQTitleBar* bar = frame_->bar_;
    wxWindow* target = c.on_title ? static_cast<wxWindow*>(bar->title_text_)
                                  : static_cast<wxWindow*>(bar);
    const wxPoint start = c.on_title ? ScreenCentre(bar->title_text_)
                                     : bar->ClientToScreen(wxPoint(200, 15));
    std::vector<wxPoint> path;
    for (const wxPoint& step : c.steps) path.push_back(start + step);
    {
      // The title text takes the press; the bar holds the capture and gets
      // the rest.
      MouseSpy pressed(target);
      MouseSpy spy(bar);
      ASSERT_TRUE(Drag(start, path, &spy, c.on_title ? &pressed : NULL));
      EXPECT_EQ(pressed.downs, 1);
      EXPECT_TRUE(PumpUntil([&] { return !bar->HasCapture(); }));
      EXPECT_FALSE(target->HasCapture());
    }
    if (c.expected != wxPoint(100, 100)) {
      EXPECT_TRUE(PumpUntil([&] {
        return frame_->GetPosition() == c.expected &&
               ServerOrigin(frame_) == c.expected;
      })) << PointText(frame_->GetPosition());
    } else {
      PumpFor(200);  // a refused move: no event marks that none comes late
      EXPECT_EQ(PointText(frame_->GetPosition()), PointText(c.expected));
    }
    EXPECT_EQ(frame_->GetSize(), wxSize(800, 400));
    frame_->Destroy();
    frame_ = NULL;
    ASSERT_TRUE(PumpUntil([] { return wxTopLevelWindows.empty(); }));
  }
}

TEST_F(TitleBarTest, ReleaseAnywhereEndsTheDragAndMaximizedFramesStayPut) {
  ShowFrame();
  ASSERT_FALSE(HasFatalFailure());
  TQTitleBar* bar = frame_->bar_;
  MouseSpy spy(bar);
  // Dragged down by 200: the pointer ends far below the bar, over the
  // content, and is released there.
  const wxPoint start = bar->ClientToScreen(wxPoint(400, 15));
  ASSERT_TRUE(Drag(start, {start + wxPoint(0, 200)}, &spy));
  ASSERT_TRUE(PumpUntil([&] {
    return frame_->GetPosition() == wxPoint(100, 300);
  })) << PointText(frame_->GetPosition());
  EXPECT_FALSE(bar->HasCapture());
  // Moving on without the button moves nothing.
  ASSERT_TRUE(Pointer::MoveTo(start + wxPoint(100, 250)));
  PumpFor(200);  // no event marks that no move comes late
  EXPECT_EQ(PointText(frame_->GetPosition()), PointText(wxPoint(100, 300)));

  frame_->Maximize(true);
  ASSERT_TRUE(PumpUntil([&] {
    return frame_->IsMaximized() && frame_->GetPosition() == wxPoint(0, 0);
  }));
  const wxPoint press = bar->ClientToScreen(wxPoint(400, 15));
  ASSERT_TRUE(Drag(press, {press + wxPoint(60, 80)}, &spy));
  PumpFor(200);  // an ignored drag: no event marks that no move comes late
  EXPECT_EQ(PointText(frame_->GetPosition()), PointText(wxPoint(0, 0)));
  EXPECT_TRUE(frame_->IsMaximized());
}
