// The shaped frame base and its resize border: real drags of the border
// pieces under the window manager, the screen guards, the rounded shape as
// the screen shows it, and the window-manager functions that make maximize
// work for a borderless frame.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include <vector>

#include "platform/desktop/desktop_window.h"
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
  }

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

// One drag of a border piece.
struct DragCase {
  const char* what;
  int kind;
  bool enabled;
  std::vector<wxPoint> path;  // screen points of the drag after the press
  wxRect expected;            // the frame's rectangle after the release
};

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
  // (100, 100), 800 x 600, and it is drawn.
  void ShowFrame(bool round_all = false) {
    frame_ = new BorderedFrame(round_all);
    ASSERT_TRUE(ShowAt(frame_, wxRect(100, 100, 800, 600)))
        << RectText(frame_->ScreenRect());
    ASSERT_TRUE(PumpUntil([&] {
      return frame_->ScreenRect() == wxRect(100, 100, 800, 600) &&
             SameColour(ScreenPixel(wxPoint(500, 400)), kFill);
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
      ASSERT_TRUE(Drag(ScreenCentre(piece), c.path, c.enabled ? &spy : NULL));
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

TEST_F(FrameBorderTest, DraggingAPieceResizesAroundTheOppositeCorner) {
  const DragCase cases[] = {
      {"right edge to x 1000",
       BORDER_RIGHT,
       true,
       {{1000, 400}},
       {100, 100, 900, 600}},
      {"left edge to x 300",
       BORDER_LEFT,
       true,
       {{300, 400}},
       {300, 100, 600, 600}},
      {"top edge to y 0", BORDER_TOP, true, {{400, 0}}, {100, 0, 800, 700}},
      {"bottom edge to y 750",
       BORDER_BOTTOM,
       true,
       {{400, 750}},
       {100, 100, 800, 650}},
      {"top-left corner to (50, 60)",
       BORDER_TOP_LEFT,
       true,
       {{50, 60}},
       {50, 60, 850, 640}},
      {"top-right corner to (1000, 50)",
       BORDER_TOP_RIGHT,
       true,
       {{1000, 50}},
       {100, 50, 900, 650}},
      {"bottom-left corner to (40, 780)",
       BORDER_BOTTOM_LEFT,
       true,
       {{40, 780}},
       {40, 100, 860, 680}},
      {"bottom-right corner to (1100, 790)",
       BORDER_BOTTOM_RIGHT,
       true,
       {{1100, 790}},
       {100, 100, 1000, 690}},
      {"a piece that is not enabled",
       BORDER_RIGHT,
       false,
       {{1000, 400}},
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
      {"right edge to x 150", BORDER_RIGHT, true, {{150, 400}},
       {100, 100, 600, 600}},
      {"left edge to x 850", BORDER_LEFT, true, {{850, 400}},
       {300, 100, 600, 600}},
      {"top edge to y 650", BORDER_TOP, true, {{400, 650}},
       {100, 300, 800, 400}},
      {"bottom edge to y 200", BORDER_BOTTOM, true, {{400, 200}},
       {100, 100, 800, 400}},
      {"top-left corner to (850, 650)", BORDER_TOP_LEFT, true, {{850, 650}},
       {300, 300, 600, 400}},
      {"top-right corner to (150, 650)", BORDER_TOP_RIGHT, true, {{150, 650}},
       {100, 300, 600, 400}},
      {"bottom-left corner to (850, 150)", BORDER_BOTTOM_LEFT, true,
       {{850, 150}}, {300, 100, 600, 400}},
      {"bottom-right corner to (150, 150)", BORDER_BOTTOM_RIGHT, true,
       {{150, 150}}, {100, 100, 600, 400}},
      // Past the minimum in one dimension: the other follows the pointer.
      {"top-left corner to (50, 650)", BORDER_TOP_LEFT, true, {{50, 650}},
       {50, 300, 850, 400}},
      {"top-right corner to (150, 50)", BORDER_TOP_RIGHT, true, {{150, 50}},
       {100, 50, 600, 650}},
      {"bottom-left corner to (40, 150)", BORDER_BOTTOM_LEFT, true,
       {{40, 150}}, {40, 100, 860, 400}},
      {"bottom-right corner to (1000, 450)", BORDER_BOTTOM_RIGHT, true,
       {{1000, 450}}, {100, 100, 900, 400}},
      {"left edge to x 301: one past the minimum width", BORDER_LEFT, true,
       {{301, 400}}, {300, 100, 600, 600}},
      // Each step is computed from the anchor taken at the press.
      {"left edge to x 300, then one past the minimum", BORDER_LEFT, true,
       {{300, 400}, {301, 400}}, {300, 100, 600, 600}},
      {"left edge one past the minimum, then back to x 250", BORDER_LEFT,
       true, {{301, 400}, {250, 400}}, {250, 100, 650, 600}},
      {"left edge to x 200, then past the right edge to x 1000", BORDER_LEFT,
       true, {{200, 400}, {1000, 400}}, {300, 100, 600, 600}},
      {"bottom edge to y 650, then past the top edge to y 50", BORDER_BOTTOM,
       true, {{400, 650}, {400, 50}}, {100, 100, 800, 400}},
  };
  for (const DragCase& c : cases) {
    SCOPED_TRACE(c.what);
    DragAndCheck(c);
    if (HasFatalFailure()) return;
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
