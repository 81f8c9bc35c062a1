// The shaped frame base and its resize border: real drags of the border
// pieces under the window manager, step by step and at a hand's pace, the
// screen guards, the rounded shape as the screen shows it, and the
// window-manager functions that make maximize work for a borderless frame.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/utils.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/desktop/desktop_window.h"
#include "pointer.h"
#include "screen_drag_util.h"
#include "trevanto_test.h"
#include "window/base/tq_border.h"
#include "window/base/tq_resizable_frame_base.h"

namespace {
const wxColour kFill(200, 30, 40);

// A frame built the way the main window builds its own: borderless and
// shaped, with the eight border pieces around a coloured content panel.
class BorderedFrame : public TQResizableFrameBase {
 public:
  explicit BorderedFrame(bool round_all = false) {
    round_all_ = round_all;
    Create(NULL, wxID_ANY, "bordered", wxPoint(100, 100), wxSize(800, 600),
           wxBORDER_NONE | wxFRAME_SHAPED);
    TQSetRoundRectShape(round_all_, radius_);
    wxFlexGridSizer* sizer = new wxFlexGridSizer(3, 3, 0, 0);
    const int kinds[3][3] = {
        {BORDER_TOP_LEFT, BORDER_TOP, BORDER_TOP_RIGHT},
        {BORDER_LEFT, -1, BORDER_RIGHT},
        {BORDER_BOTTOM_LEFT, BORDER_BOTTOM, BORDER_BOTTOM_RIGHT}};
    for (int row = 0; row < 3; ++row) {
      for (int col = 0; col < 3; ++col) {
        const int kind = kinds[row][col];
        if (kind < 0) {
          content_ = new wxPanel(this, wxID_ANY);
          content_->SetBackgroundColour(kFill);
          sizer->Add(content_, 1, wxEXPAND);
          continue;
        }
        TQBorder* piece = new TQBorder(kind, this, wxSize(5, 5));
        piece->SetBackgroundColour(kFill);
        piece->frame_ = this;
        piece->enabled_ = true;
        pieces_[kind] = piece;
        sizer->Add(piece, 0, wxEXPAND);
      }
    }
    sizer->AddGrowableCol(1);
    sizer->AddGrowableRow(1);
    SetSizer(sizer);
    SetMinSize(wxSize(600, 400));
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
      if (layout_ms_ > 0) wxMilliSleep(layout_ms_);
      event.Skip();
    });
  }

  // How long each new size keeps the frame busy, as the main window's own
  // layout does (35-75 ms measured there). It runs inside the resize call,
  // so inside a border piece's motion handler, while the pointer moves on.
  int layout_ms_ = 0;

  TQBorder* piece(int kind) { return pieces_[kind]; }
  wxRect ScreenRect() const { return wxRect(GetPosition(), GetSize()); }
  // Where the display server has the window: a request counts as carried
  // out only once the window manager has applied it (both round trips).
  wxRect ServerRect() const {
    wxPoint origin;
    GdkWindow* native = gtk_widget_get_window(m_widget);
    if (native == NULL || !DesktopWindow::ScreenOrigin(this, &origin))
      return wxRect();
    int x = 0, y = 0, width = 0, height = 0;
    gdk_window_get_geometry(native, &x, &y, &width, &height);
    return wxRect(origin, wxSize(width, height));
  }
  // Waits until both the display server and the toolkit have `rect`, with
  // every answer to earlier requests delivered: a late configure of the
  // previous case must not land in the next one.
  bool SettlesAt(const wxRect& rect) {
    if (!PumpUntil([&] { return ServerRect() == rect; })) return false;
    gdk_display_sync(gdk_display_get_default());
    // Every event sent before the round trip is now queued here.
    PumpUntil([] { return !gtk_events_pending(); });
    return PumpUntil([&] { return ScreenRect() == rect; });
  }
  using TQResizableFrameBase::radius_;
  using TQResizableFrameBase::round_all_;

  // Every shape set on the window.
  bool DoSetRegionShape(const wxRegion& region) override {
    ++shapes_;
    return TQResizableFrameBase::DoSetRegionShape(region);
  }
  int shapes_ = 0;
  wxPanel* content() { return content_; }

 private:
  TQBorder* pieces_[8] = {};
  wxPanel* content_ = NULL;
};

wxPoint ScreenCentre(wxWindow* window) {
  const wxSize size = window->GetSize();
  return window->ClientToScreen(wxPoint(size.x / 2, size.y / 2));
}

// One drag of a border piece, pressed at its centre.
struct DragCase {
  const char* what;
  int kind;
  bool enabled;
  std::vector<wxPoint> moves;  // where the pointer goes, from the press point
  wxRect expected;             // the frame's rectangle after the release
};

std::vector<wxPoint> PathFrom(const wxPoint& press,
                              const std::vector<wxPoint>& moves) {
  std::vector<wxPoint> path;
  for (const wxPoint& move : moves) path.push_back(press + move);
  return path;
}

std::string RectText(const wxRect& r) {
  return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ") " +
         std::to_string(r.width) + " x " + std::to_string(r.height);
}
}  // namespace

class FrameBorderTest : public TrevantoTest {
 protected:
  void TearDown() override {
    if (frame_) {
      frame_->Destroy();
      PumpUntil([] { return wxTopLevelWindows.empty(); });
    }
    TrevantoTest::TearDown();
  }

  // Shows the frame and waits until the window manager has put it at
  // `rect` and it is drawn.
  void ShowFrame(bool round_all = false,
                 const wxRect& rect = wxRect(100, 100, 800, 600)) {
    frame_ = new BorderedFrame(round_all);
    ASSERT_TRUE(ShowAt(frame_, rect)) << RectText(frame_->ScreenRect());
    const wxPoint inside = rect.GetPosition() + wxPoint(300, 200);
    ASSERT_TRUE(PumpUntil([&] {
      return frame_->ScreenRect() == rect &&
             SameColour(ScreenPixel(inside), kFill);
    })) << RectText(frame_->ScreenRect());
  }

  // Shows a fresh frame, drags the case's piece with the real pointer and
  // checks where the frame ends; the frame is gone again afterwards.
  void DragAndCheck(const DragCase& c) {
    ShowFrame();
    if (HasFatalFailure()) return;
    TQBorder* piece = frame_->piece(c.kind);
    piece->enabled_ = c.enabled;
    {
      MouseSpy spy(piece);
      // Without the capture a disabled piece sees no motion outside itself.
      const wxPoint press = ScreenCentre(piece);
      ASSERT_TRUE(
          Drag(press, PathFrom(press, c.moves), c.enabled ? &spy : NULL));
      EXPECT_EQ(spy.downs, 1);
      EXPECT_FALSE(piece->HasCapture());
      if (c.expected != wxRect(100, 100, 800, 600)) {
        EXPECT_TRUE(frame_->SettlesAt(c.expected))
            << RectText(frame_->ScreenRect());
      } else {
        // A drag that changes nothing: nothing may arrive late either, and
        // no event marks that nothing will.
        PumpFor(200);
        EXPECT_EQ(RectText(frame_->ScreenRect()), RectText(c.expected));
      }
    }
    frame_->Destroy();
    frame_ = NULL;
    ASSERT_TRUE(PumpUntil([] { return wxTopLevelWindows.empty(); }));
  }

  BorderedFrame* frame_ = NULL;
};

// The frame starts at (100, 100), 800 x 600. The dragged edges move by the
// pointer's motion, from the first motion on: the spot of the piece taken at
// the press stays under the pointer.
TEST_F(FrameBorderTest, DraggingAPieceResizesAroundTheOppositeCorner) {
  const DragCase cases[] = {
      {"right edge by 100", BORDER_RIGHT, true, {{100, 0}},
       {100, 100, 900, 600}},
      {"left edge by 200", BORDER_LEFT, true, {{200, 0}},
       {300, 100, 600, 600}},
      {"top edge by -100 to y 0", BORDER_TOP, true, {{0, -100}},
       {100, 0, 800, 700}},
      {"bottom edge by 50", BORDER_BOTTOM, true, {{0, 50}},
       {100, 100, 800, 650}},
      {"top-left corner by (-50, -40)", BORDER_TOP_LEFT, true, {{-50, -40}},
       {50, 60, 850, 640}},
      {"top-right corner by (100, -50)", BORDER_TOP_RIGHT, true, {{100, -50}},
       {100, 50, 900, 650}},
      {"bottom-left corner by (-60, 80)", BORDER_BOTTOM_LEFT, true,
       {{-60, 80}}, {40, 100, 860, 680}},
      {"bottom-right corner by (200, 90)", BORDER_BOTTOM_RIGHT, true,
       {{200, 90}}, {100, 100, 1000, 690}},
      // A pointer pressed inside the piece, off its outer edge: the edge
      // does not jump to the pointer.
      {"right edge by 1", BORDER_RIGHT, true, {{1, 0}}, {100, 100, 801, 600}},
      {"left edge by -1", BORDER_LEFT, true, {{-1, 0}}, {99, 100, 801, 600}},
      {"bottom-right corner by (1, -1)", BORDER_BOTTOM_RIGHT, true, {{1, -1}},
       {100, 100, 801, 599}},
      {"a piece that is not enabled", BORDER_RIGHT, false, {{100, 0}},
       {100, 100, 800, 600}},
  };
  for (const DragCase& c : cases) {
    SCOPED_TRACE(c.what);
    DragAndCheck(c);
    if (HasFatalFailure()) return;
  }
}

// The frame starts at (100, 100), 800 x 600, with a minimum of 600 x 400: a
// drag past the minimum ends the frame exactly at it in the dimension dragged
// past, however far and fast the pointer went; an edge at the left or top
// stops there and the opposite edge stays where it was.
TEST_F(FrameBorderTest, DragPastTheMinimumStopsAtIt) {
  const DragCase cases[] = {
      {"right edge by -750", BORDER_RIGHT, true, {{-750, 0}},
       {100, 100, 600, 600}},
      {"left edge by 750", BORDER_LEFT, true, {{750, 0}},
       {300, 100, 600, 600}},
      {"top edge by 550", BORDER_TOP, true, {{0, 550}},
       {100, 300, 800, 400}},
      {"bottom edge by -500", BORDER_BOTTOM, true, {{0, -500}},
       {100, 100, 800, 400}},
      {"top-left corner by (750, 550)", BORDER_TOP_LEFT, true, {{750, 550}},
       {300, 300, 600, 400}},
      {"top-right corner by (-750, 550)", BORDER_TOP_RIGHT, true,
       {{-750, 550}}, {100, 300, 600, 400}},
      {"bottom-left corner by (750, -550)", BORDER_BOTTOM_LEFT, true,
       {{750, -550}}, {300, 100, 600, 400}},
      {"bottom-right corner by (-750, -550)", BORDER_BOTTOM_RIGHT, true,
       {{-750, -550}}, {100, 100, 600, 400}},
      // Past the minimum in one dimension: the other follows the pointer.
      {"top-left corner by (-50, 550)", BORDER_TOP_LEFT, true, {{-50, 550}},
       {50, 300, 850, 400}},
      {"top-right corner by (-750, -50)", BORDER_TOP_RIGHT, true,
       {{-750, -50}}, {100, 50, 600, 650}},
      {"bottom-left corner by (-60, -550)", BORDER_BOTTOM_LEFT, true,
       {{-60, -550}}, {40, 100, 860, 400}},
      {"bottom-right corner by (100, -250)", BORDER_BOTTOM_RIGHT, true,
       {{100, -250}}, {100, 100, 900, 400}},
      {"left edge by 201: one past the minimum width", BORDER_LEFT, true,
       {{201, 0}}, {300, 100, 600, 600}},
      // Each step is computed from the anchor taken at the press.
      {"left edge by 200, then one past the minimum", BORDER_LEFT, true,
       {{200, 0}, {201, 0}}, {300, 100, 600, 600}},
      {"left edge one past the minimum, then back by 150", BORDER_LEFT, true,
       {{201, 0}, {150, 0}}, {250, 100, 650, 600}},
      {"left edge by 100, then past the right edge", BORDER_LEFT, true,
       {{100, 0}, {900, 0}}, {300, 100, 600, 600}},
      {"bottom edge by -50, then past the top edge", BORDER_BOTTOM, true,
       {{0, -50}, {0, -650}}, {100, 100, 800, 400}},
  };
  for (const DragCase& c : cases) {
    SCOPED_TRACE(c.what);
    DragAndCheck(c);
    if (HasFatalFailure()) return;
  }
}

// A hand's drag: ten motions 16 or 30 ms apart, made while the frame is still
// busy with the size the motion before asked for. The frame reaches the
// pointer where it comes to rest, with the button still down, and stays there
// after the release; past the minimum it ends at the minimum. The frame
// starts at (200, 150), 700 x 450 (minimum 600 x 400).
TEST_F(FrameBorderTest, DragsAtAHandsPaceEndUnderThePointer) {
  struct PacedCase {
    const char* what;
    int kind;
    wxPoint step;  // each of the ten motions
    wxRect expected;
  };
  const PacedCase cases[] = {
      {"top-left corner out", BORDER_TOP_LEFT, {-15, -15}, {50, 0, 850, 600}},
      {"top edge out", BORDER_TOP, {0, -15}, {200, 0, 700, 600}},
      {"top-right corner out", BORDER_TOP_RIGHT, {15, -15}, {200, 0, 850, 600}},
      {"left edge out", BORDER_LEFT, {-15, 0}, {50, 150, 850, 450}},
      {"right edge out", BORDER_RIGHT, {15, 0}, {200, 150, 850, 450}},
      {"bottom-left corner out", BORDER_BOTTOM_LEFT, {-15, 15},
       {50, 150, 850, 600}},
      {"bottom edge out", BORDER_BOTTOM, {0, 15}, {200, 150, 700, 600}},
      {"bottom-right corner out", BORDER_BOTTOM_RIGHT, {15, 15},
       {200, 150, 850, 600}},
      {"left edge in, past the minimum", BORDER_LEFT, {15, 0},
       {300, 150, 600, 450}},
      {"right edge in, past the minimum", BORDER_RIGHT, {-15, 0},
       {200, 150, 600, 450}},
      {"top-left corner in, past the minimum", BORDER_TOP_LEFT, {15, 15},
       {300, 200, 600, 400}},
      {"bottom-right corner in, past the minimum", BORDER_BOTTOM_RIGHT,
       {-15, -15}, {200, 150, 600, 400}},
  };
  const wxRect start(200, 150, 700, 450);
  ShowFrame(false, start);
  ASSERT_FALSE(HasFatalFailure());
  frame_->layout_ms_ = 40;
  for (int interval_ms : {16, 30}) {
    for (const PacedCase& c : cases) {
      SCOPED_TRACE(std::string(c.what) + ", motions " +
                   std::to_string(interval_ms) + " ms apart");
      frame_->SetSize(start);
      ASSERT_TRUE(frame_->SettlesAt(start)) << RectText(frame_->ServerRect());
      TQBorder* piece = frame_->piece(c.kind);
      MouseSpy spy(piece);
      const wxPoint press = ScreenCentre(piece);
      ASSERT_TRUE(Pointer::MoveTo(press));
      ASSERT_TRUE(Pointer::Press());
      ASSERT_TRUE(PumpUntil([&] { return spy.downs == 1; }))
          << "the press never reached the piece";
      std::vector<wxPoint> path;
      for (int i = 1; i <= 10; ++i) path.push_back(press + c.step * i);
      long longest_gap_ms = 0;
      {
        PointerGlide glide(path, interval_ms);
        ASSERT_TRUE(PumpUntil([&] { return glide.done(); }))
            << "the motions were never all sent";
        longest_gap_ms = glide.longest_gap_ms();
      }
      // The pointer rests with the button down: the frame must get there
      // now, not only at the release.
      EXPECT_TRUE(frame_->SettlesAt(c.expected))
          << "with the pointer at rest: " << RectText(frame_->ServerRect())
          << " (motions at most " << longest_gap_ms << " ms apart)";
      ASSERT_TRUE(Pointer::Release());
      ASSERT_TRUE(PumpUntil([&] { return spy.ups == 1; }))
          << "the release never reached the piece";
      EXPECT_FALSE(piece->HasCapture());
      EXPECT_TRUE(frame_->SettlesAt(c.expected))
          << "after the release: " << RectText(frame_->ServerRect());
      if (HasFatalFailure()) return;
    }
  }
}

// Whatever motions reach the piece, the frame ends where the button went up:
// here none does (the toolkit may deliver no motion for the pointer's last
// place), and the release alone sizes the frame.
TEST_F(FrameBorderTest, ReleaseAloneEndsTheDragWhereTheButtonWentUp) {
  const struct {
    const char* what;
    int kind;
    wxPoint move;
    wxRect expected;
  } cases[] = {
      {"right edge by 100", BORDER_RIGHT, {100, 0}, {100, 100, 900, 600}},
      {"top-left corner by (-40, -30)", BORDER_TOP_LEFT, {-40, -30},
       {60, 70, 840, 630}},
      {"left edge past the minimum", BORDER_LEFT, {400, 0},
       {300, 100, 600, 600}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ShowFrame();
    ASSERT_FALSE(HasFatalFailure());
    TQBorder* piece = frame_->piece(c.kind);
    // Bound before the spy, so it runs after it: the spy still sees each
    // motion arrive, the piece none. It goes with the piece.
    auto withheld = std::make_shared<int>(0);
    piece->Bind(wxEVT_MOTION, [withheld](wxMouseEvent&) { ++*withheld; });
    {
      MouseSpy spy(piece);
      const wxPoint press = ScreenCentre(piece);
      ASSERT_TRUE(Drag(press, {press + c.move}, &spy));
      EXPECT_GT(*withheld, 0);
      EXPECT_TRUE(frame_->SettlesAt(c.expected))
          << RectText(frame_->ServerRect());
    }
    frame_->Destroy();
    frame_ = NULL;
    ASSERT_TRUE(PumpUntil([] { return wxTopLevelWindows.empty(); }));
  }
}

TEST_F(FrameBorderTest, MaximizedFrameIgnoresBorderDrags) {
  ShowFrame();
  ASSERT_FALSE(HasFatalFailure());
  frame_->Maximize(true);
  ASSERT_TRUE(PumpUntil([&] { return frame_->IsMaximized(); }));
  const int screen_width = wxSystemSettings::GetMetric(wxSYS_SCREEN_X);
  ASSERT_TRUE(PumpUntil([&] { return frame_->GetSize().x == screen_width; }))
      << frame_->GetSize().x;
  const wxRect maximized = frame_->ScreenRect();
  TQBorder* piece = frame_->piece(BORDER_BOTTOM_RIGHT);
  MouseSpy spy(piece);
  const wxPoint start = ScreenCentre(piece);
  ASSERT_TRUE(Drag(start, {start - wxPoint(300, 200)}, &spy));
  PumpFor(200);  // an ignored drag: no event marks that no move comes late
  EXPECT_EQ(RectText(frame_->ScreenRect()), RectText(maximized));
  EXPECT_TRUE(frame_->IsMaximized());

  frame_->Maximize(false);
  EXPECT_TRUE(PumpUntil([&] {
    return !frame_->IsMaximized() &&
           frame_->ScreenRect() == wxRect(100, 100, 800, 600);
  })) << RectText(frame_->ScreenRect());
}

TEST_F(FrameBorderTest, MovesAndResizesStayOnTheScreen) {
  ShowFrame();
  ASSERT_FALSE(HasFatalFailure());
  const int sw = wxSystemSettings::GetMetric(wxSYS_SCREEN_X);
  const int sh = wxSystemSettings::GetMetric(wxSYS_SCREEN_Y);
  struct Case {
    const char* what;
    bool resize;
    wxPoint pos;
    wxSize size;
    bool accepted;
  };
  const Case cases[] = {
      {"move to (screen width, 0)", false, {sw, 0}, {}, false},
      // Accepted, though the window manager keeps a strip of the window on
      // the screen and so puts it a little farther left.
      {"move to (screen width - 1, 0)", false, {sw - 1, 0}, {}, true},
      {"move to (0, screen height)", false, {0, sh}, {}, false},
      {"move to (-1, 10)", false, {-1, 10}, {}, false},
      {"move to (0, 0)", false, {0, 0}, {}, true},
      {"resize with y -1", true, {100, -1}, {800, 601}, false},
      {"resize with y 0", true, {100, 0}, {800, 601}, true},
      {"resize to the minimum", true, {10, 10}, {600, 400}, true},
      {"resize one below the minimum width", true, {10, 10}, {599, 400}, false},
      {"resize one below the minimum height",
       true,
       {10, 10},
       {600, 399},
       false},
      {"resize to the screen size", true, {0, 0}, {sw, sh}, true},
      {"resize wider than the screen", true, {0, 0}, {sw + 1, 600}, false},
      {"resize higher than the screen", true, {0, 0}, {800, sh + 1}, false},
      {"resize at x = screen width", true, {sw, 0}, {800, 600}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    frame_->SetSize(200, 150, 700, 500);
    ASSERT_TRUE(frame_->SettlesAt(wxRect(200, 150, 700, 500)))
        << RectText(frame_->ServerRect());
    if (c.resize)
      frame_->TQUpdateSize(c.pos, c.size);
    else
      frame_->TQUpdatePosition(c.pos);
    const wxRect expected =
        !c.accepted ? wxRect(200, 150, 700, 500)
                    : wxRect(c.pos, c.resize ? c.size : wxSize(700, 500));
    if (c.accepted && c.pos.x == sw - 1) {
      EXPECT_TRUE(PumpUntil([&] {
        return frame_->GetPosition().y == 0 && frame_->GetPosition().x > sw / 2;
      })) << RectText(frame_->ScreenRect());
    } else if (c.accepted) {
      EXPECT_TRUE(frame_->SettlesAt(expected)) << RectText(frame_->ServerRect());
    } else {
      PumpFor(100);  // a refused change: no event marks that none comes late
      EXPECT_EQ(RectText(frame_->ServerRect()), RectText(expected));
      EXPECT_EQ(RectText(frame_->ScreenRect()), RectText(expected));
    }
  }
}

// The shape as the screen shows it: a corner pixel outside the rounded
// outline shows what lies behind the frame, not the frame's colour.
TEST_F(FrameBorderTest, ShapeRoundsTheCornersAndFollowsResizes) {
  struct Case {
    bool round_all;
    bool bottom_square;
  };
  for (const Case& c : {Case{false, true}, Case{true, false}}) {
    SCOPED_TRACE(c.round_all ? "all corners round" : "bottom corners square");
    ShowFrame(c.round_all);
    ASSERT_FALSE(HasFatalFailure());
    for (const wxSize& size : {wxSize(800, 600), wxSize(700, 450)}) {
      if (size != frame_->GetSize()) frame_->SetSize(size);
      const wxPoint o(100, 100);
      const int r = size.x - 1;
      const int b = size.y - 1;
      // Inside the frame next to each corner, then at the corners.
      ASSERT_TRUE(PumpUntil([&] {
        return frame_->GetSize() == size &&
               SameColour(ScreenPixel(o + wxPoint(r - 2, b - 2)), kFill) &&
               SameColour(ScreenPixel(o + wxPoint(r - 8, 8)), kFill);
      }));
      PumpUntil(
          [&] { return !SameColour(ScreenPixel(o + wxPoint(r, 0)), kFill); },
          1000);
      EXPECT_FALSE(SameColour(ScreenPixel(o), kFill, 60));
      EXPECT_FALSE(SameColour(ScreenPixel(o + wxPoint(r, 0)), kFill, 60));
      EXPECT_TRUE(SameColour(ScreenPixel(o + wxPoint(8, 8)), kFill));
      // The square bottom: rows down to the last are filled at both sides.
      for (const wxPoint& corner : {wxPoint(0, b), wxPoint(r, b)}) {
        const bool filled = SameColour(ScreenPixel(o + corner), kFill);
        EXPECT_EQ(filled, c.bottom_square)
            << corner.x << "," << corner.y << " "
            << ColourText(ScreenPixel(o + corner));
      }
      if (c.bottom_square) {
        // Square from the row the radius starts at.
        EXPECT_TRUE(SameColour(ScreenPixel(o + wxPoint(0, b - 7)), kFill));
      }
    }
    frame_->Destroy();
    frame_ = NULL;
    ASSERT_TRUE(PumpUntil([] { return wxTopLevelWindows.empty(); }));
  }
}

// The toolkit reports the same size again whenever a child is shown or
// hidden and the window laid out anew (each page switch of the main window
// does); the shape is made again only for a new size.
TEST_F(FrameBorderTest, ShapeIsMadeAgainOnlyForANewSize) {
  ShowFrame();
  ASSERT_FALSE(HasFatalFailure());
  const int shapes = frame_->shapes_;
  frame_->content()->Hide();
  frame_->Layout();
  frame_->content()->Show();
  frame_->Layout();
  frame_->SendSizeEvent();
  PumpFor(100);  // the same size again: no event marks the end of the layouts
  EXPECT_EQ(frame_->shapes_, shapes);
  frame_->SetSize(wxSize(700, 450));
  ASSERT_TRUE(PumpUntil([&] { return frame_->GetSize() == wxSize(700, 450); }));
  EXPECT_GT(frame_->shapes_, shapes);
}

// A borderless window is offered nothing by the window manager until the
// frame gives it every function once shown: then maximize, restore and
// iconize work for real.
TEST_F(FrameBorderTest, WindowManagerMaximizesRestoresAndIconizes) {
  ShowFrame();
  ASSERT_FALSE(HasFatalFailure());
  frame_->Maximize(true);
  ASSERT_TRUE(PumpUntil([&] {
    return frame_->IsMaximized() &&
           frame_->GetSize() ==
               wxSize(wxSystemSettings::GetMetric(wxSYS_SCREEN_X),
                      wxSystemSettings::GetMetric(wxSYS_SCREEN_Y));
  })) << RectText(frame_->ScreenRect());
  frame_->Maximize(false);
  ASSERT_TRUE(PumpUntil([&] {
    return !frame_->IsMaximized() &&
           frame_->ScreenRect() == wxRect(100, 100, 800, 600);
  })) << RectText(frame_->ScreenRect());
  frame_->Iconize(true);
  EXPECT_TRUE(PumpUntil([&] { return frame_->IsIconized(); }));
}

TEST_F(FrameBorderTest, CloseBoxRequestsAVetoableClose) {
  ShowFrame();
  ASSERT_FALSE(HasFatalFailure());
  int requests = 0;
  bool could_veto = false;
  frame_->Bind(wxEVT_CLOSE_WINDOW, [&](wxCloseEvent& event) {
    ++requests;
    could_veto = event.CanVeto();
    event.Veto();
  });
  wxCommandEvent click(wxEVT_BUTTON, 10001);
  frame_->OnCloseBoxClicked(click);
  EXPECT_EQ(requests, 1);
  EXPECT_TRUE(could_veto);
  EXPECT_TRUE(frame_->IsShown());
}

TEST_F(FrameBorderTest, PiecesShowTheSizingCursorOfTheirKind) {
  ShowFrame();
  ASSERT_FALSE(HasFatalFailure());
  const struct {
    int kind;
    wxStockCursor cursor;
  } cases[] = {{BORDER_TOP_LEFT, wxCURSOR_SIZENWSE},
               {BORDER_BOTTOM_RIGHT, wxCURSOR_SIZENWSE},
               {BORDER_TOP, wxCURSOR_SIZENS},
               {BORDER_BOTTOM, wxCURSOR_SIZENS},
               {BORDER_LEFT, wxCURSOR_SIZEWE},
               {BORDER_RIGHT, wxCURSOR_SIZEWE},
               {BORDER_TOP_RIGHT, wxCURSOR_SIZENESW},
               {BORDER_BOTTOM_LEFT, wxCURSOR_SIZENESW}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    const wxCursor expected(c.cursor);
    const wxCursor& actual = frame_->piece(c.kind)->GetCursor();
    ASSERT_TRUE(actual.IsOk());
    EXPECT_EQ(gdk_cursor_get_cursor_type(actual.GetCursor()),
              gdk_cursor_get_cursor_type(expected.GetCursor()));
  }
  TQBorder odd(8, frame_, wxSize(5, 5));
  EXPECT_FALSE(odd.GetCursor().IsOk());
}
