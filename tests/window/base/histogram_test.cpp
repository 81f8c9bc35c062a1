// The capacity bar: part widths and tiling read back from the pixels on the
// screen, the parent's slice behind it, repaint rules and ownership.
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "screen_drag_util.h"
#include "trevanto_test.h"
#include "window/base/tq_histogram_ctrl.h"

namespace {
const wxPoint kAt(20, 30);  // the bar's place in its parent
const int kHeight = 28;
const wxColour kParts[5] = {wxColour(255, 0, 0), wxColour(0, 200, 0),
                            wxColour(0, 0, 255), wxColour(255, 255, 0),
                            wxColour(255, 0, 255)};
const wxColour kStripe(0, 90, 0);

// The parent's background: a 64 x 16 tile whose every pixel differs, so a
// slice cut from the wrong place shows.
wxColour TileColour(int x, int y) {
  return wxColour(x * 4 % 256, 100 + (y % 16) * 8, 40);
}
wxBitmap* NewTile() {
  wxImage image(64, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 64; ++x) {
      const wxColour c = TileColour(x, y);
      image.SetRGB(x, y, c.Red(), c.Green(), c.Blue());
    }
  return new wxBitmap(image);
}

// 7 pixels wide with a dark first column: shows where the tiling starts.
wxBitmap* NewStriped(const wxColour& colour) {
  wxImage image(7, 4);
  image.SetRGB(wxRect(0, 0, 7, 4), colour.Red(), colour.Green(), colour.Blue());
  image.SetRGB(wxRect(0, 0, 1, 4), kStripe.Red(), kStripe.Green(),
               kStripe.Blue());
  return new wxBitmap(image);
}

// Counts its deletions, to see who deletes what.
class CountingBitmap : public wxBitmap {
 public:
  explicit CountingBitmap(int* deleted) : wxBitmap(8, 8), deleted_(deleted) {}
  ~CountingBitmap() override { ++*deleted_; }

 private:
  int* deleted_;
};

wxColour At(const wxImage& image, int x, int y) {
  return wxColour(image.GetRed(x, y), image.GetGreen(x, y),
                  image.GetBlue(x, y));
}

// The first column of the bar's middle row, inside the outline, whose colour
// differs from `expected(x)`; -1 when all match.
int FirstWrongColumn(const wxImage& shot,
                     const std::function<wxColour(int)>& expected,
                     std::string* detail) {
  const int y = shot.GetHeight() / 2;
  for (int x = 1; x < shot.GetWidth() - 1; ++x) {
    if (!SameColour(At(shot, x, y), expected(x))) {
      *detail = "x " + std::to_string(x) + ": " + ColourText(At(shot, x, y)) +
                " instead of " + ColourText(expected(x));
      return x;
    }
  }
  return -1;
}
}  // namespace

class HistogramTest : public TrevantoTest {
 protected:
  void TearDown() override {
    if (frame_) {
      frame_->Destroy();
      PumpUntil([] { return wxTopLevelWindows.empty(); });
    }
    TrevantoTest::TearDown();
  }

  // A frame with a plain parent panel and the bar at kAt.
  TQHistogramCtrl* MakeBar(int width, wxBitmap* background = NewTile()) {
    frame_ = new wxFrame(NULL, wxID_ANY, "histogram", wxPoint(40, 40),
                         wxSize(500, 200), wxBORDER_NONE);
    panel_ = new wxPanel(frame_, wxID_ANY);
    panel_->SetBackgroundColour(*wxWHITE);
    TQHistogramCtrl* bar = new TQHistogramCtrl(
        background, panel_, wxID_ANY, kAt, wxSize(width, kHeight), 3.25);
    paints_ = 0;
    bar->Bind(wxEVT_PAINT, [this](wxPaintEvent& event) {
      ++paints_;
      event.Skip();
    });
    return bar;
  }

  bool ShowAndWait(TQHistogramCtrl* bar) {
    frame_->Show();
    return PumpUntil([&] { return bar->IsShownOnScreen() && paints_ > 0; });
  }

  wxImage Shot(TQHistogramCtrl* bar) {
    return GrabScreen(wxRect(bar->GetScreenPosition(), bar->GetSize()));
  }

  // Waits until the bar's middle row matches `expected` inside the outline.
  ::testing::AssertionResult ShowsRow(
      TQHistogramCtrl* bar, const std::function<wxColour(int)>& expected) {
    std::string detail;
    const bool ok = PumpUntil(
        [&] { return FirstWrongColumn(Shot(bar), expected, &detail) < 0; });
    if (ok) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << detail;
  }

  wxFrame* frame_ = NULL;
  wxPanel* panel_ = NULL;
  int paints_ = 0;
};

TEST_F(HistogramTest, PartsAreAsWideAsTheirFractionsAndTheLastFillsTheRest) {
  struct Case {
    const char* what;
    int width;
    std::vector<double> fractions;  // of the parts before the last
    std::vector<int> starts;        // expected first column of every part
  };
  const Case cases[] = {
      {"width 300, 0.5 0.25 0.1 0.05",
       300,
       {0.5, 0.25, 0.1, 0.05},
       {0, 150, 225, 255, 270}},
      {"width 301, a third truncates to 100", 301, {1.0 / 3}, {0, 100}},
      {"width 299, a half truncates to 149", 299, {0.5}, {0, 149}},
      {"fractions short of one: the last shows in the rest",
       200,
       {0.1, 0.2},
       {0, 20, 60}},
      {"fractions past one are cut off at the edge",
       200,
       {0.75, 0.5},
       {0, 150, 250}},
      {"a single part fills the bar", 120, {}, {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TQHistogramCtrl* bar = MakeBar(c.width);
    const size_t count = c.fractions.size() + 1;
    for (size_t i = 0; i < count; ++i) {
      // The second part is striped: its stripes must fall where tiling from
      // the bar's own left edge puts them, not from the part's edge.
      wxBitmap* picture =
          i == 1 ? NewStriped(kParts[i]) : NewSolidBitmap(5, 5, kParts[i]);
      bar->TQAppendHistogramPart(picture,
                                 i < c.fractions.size() ? c.fractions[i] : 0.9);
    }
    ASSERT_TRUE(ShowAndWait(bar));
    auto expected = [&](int x) {
      size_t part = 0;
      while (part + 1 < c.starts.size() && x >= c.starts[part + 1]) ++part;
      if (part == 1 && x % 7 == 0) return kStripe;
      return kParts[part];
    };
    EXPECT_TRUE(ShowsRow(bar, expected));
    frame_->Destroy();
    frame_ = NULL;
    ASSERT_TRUE(PumpUntil([] { return wxTopLevelWindows.empty(); }));
  }
}

TEST_F(HistogramTest, OutlineIsLightGreyAndCornersShowTheParentSlice) {
  TQHistogramCtrl* bar = MakeBar(300);
  bar->TQAppendHistogramPart(NewSolidBitmap(4, 4, kParts[0]), 0.5);
  bar->TQAppendHistogramPart(NewSolidBitmap(4, 4, kParts[2]), 0.0);
  ASSERT_TRUE(ShowAndWait(bar));
  ASSERT_TRUE(
      ShowsRow(bar, [](int x) { return x < 150 ? kParts[0] : kParts[2]; }));
  const wxImage shot = Shot(bar);
  const wxColour grey(192, 192, 192);
  EXPECT_TRUE(SameColour(At(shot, 100, 0), grey, 8))
      << ColourText(At(shot, 100, 0));
  EXPECT_TRUE(SameColour(At(shot, 200, kHeight - 1), grey, 8))
      << ColourText(At(shot, 200, kHeight - 1));
  EXPECT_TRUE(SameColour(At(shot, 0, kHeight / 2), grey, 8))
      << ColourText(At(shot, 0, kHeight / 2));
  // Outside the rounded outline the parent's tiled background shows, as it
  // lies at that place of the parent.
  EXPECT_TRUE(SameColour(At(shot, 0, 0), TileColour(kAt.x, kAt.y), 40))
      << ColourText(At(shot, 0, 0));
  EXPECT_TRUE(SameColour(At(shot, 299, 27),
                         TileColour((kAt.x + 299) % 64, (kAt.y + 27) % 16), 40))
      << ColourText(At(shot, 299, 27));
}

TEST_F(HistogramTest, WithoutPartsOnlyTheParentSliceShows) {
  TQHistogramCtrl* bar = MakeBar(150);
  ASSERT_TRUE(ShowAndWait(bar));
  std::string detail;
  const bool ok = PumpUntil([&] {
    const wxImage shot = Shot(bar);
    for (int y = 0; y < shot.GetHeight(); ++y)
      for (int x = 0; x < shot.GetWidth(); ++x) {
        const wxColour want = TileColour((kAt.x + x) % 64, (kAt.y + y) % 16);
        if (!SameColour(At(shot, x, y), want)) {
          detail = std::to_string(x) + "," + std::to_string(y) + ": " +
                   ColourText(At(shot, x, y)) + " instead of " +
                   ColourText(want);
          return false;
        }
      }
    return true;
  });
  EXPECT_TRUE(ok) << detail;
}

TEST_F(HistogramTest, AppendingDoesNotRepaintButRefreshAndResizeDo) {
  TQHistogramCtrl* bar = MakeBar(300);
  bar->TQAppendHistogramPart(NewSolidBitmap(4, 4, kParts[0]), 0.5);
  bar->TQAppendHistogramPart(NewSolidBitmap(4, 4, kParts[1]), 0.0);
  ASSERT_TRUE(ShowAndWait(bar));
  ASSERT_TRUE(
      ShowsRow(bar, [](int x) { return x < 150 ? kParts[0] : kParts[1]; }));

  const int before = paints_;
  bar->TQAppendHistogramPart(NewSolidBitmap(4, 4, kParts[2]), 0.0);
  // A repaint of the parent away from the bar comes in the same drawing
  // round as any the append had asked for; then a pause for a late one.
  std::shared_ptr<bool> parent_painted = std::make_shared<bool>(false);
  panel_->Bind(wxEVT_PAINT, [parent_painted](wxPaintEvent& event) {
    *parent_painted = true;
    event.Skip();
  });
  panel_->RefreshRect(wxRect(400, 150, 20, 20));
  ASSERT_TRUE(PumpUntil([&] { return *parent_painted; }));
  PumpFor(300);
  EXPECT_EQ(paints_, before);

  // The owner writes a fraction and refreshes: now three parts show.
  bar->parts_[1]->fraction_ = 0.25;
  bar->Refresh();
  EXPECT_TRUE(ShowsRow(bar, [](int x) {
    return x < 150 ? kParts[0] : x < 225 ? kParts[1] : kParts[2];
  }));

  // A size event repaints at once, with the widths of the new size.
  const int painted = paints_;
  bar->SetSize(wxSize(200, kHeight));
  EXPECT_GT(paints_, painted);
  EXPECT_TRUE(ShowsRow(bar, [](int x) {
    return x < 100 ? kParts[0] : x < 150 ? kParts[1] : kParts[2];
  }));
}

TEST_F(HistogramTest, DestroyingTheBarDeletesItsBackgroundCopyAndEveryPart) {
  int deleted = 0;
  std::unique_ptr<wxBitmap> tile(NewTile());
  const wxBitmap original(*tile);
  TQHistogramCtrl* bar = MakeBar(300, new CountingBitmap(&deleted));
  for (int i = 0; i < 3; ++i)
    bar->TQAppendHistogramPart(new CountingBitmap(&deleted), 0.2);
  ASSERT_TRUE(ShowAndWait(bar));
  EXPECT_EQ(deleted, 0);
  bar->Destroy();
  EXPECT_TRUE(PumpUntil([&] { return deleted == 4; })) << deleted;

  // A bar handed a shared copy of the parent's background leaves the
  // parent's own bitmap intact.
  TQHistogramCtrl* shared = new TQHistogramCtrl(
      new wxBitmap(original), panel_, wxID_ANY, kAt, wxSize(50, 20), 3.25);
  shared->Destroy();
  PumpUntil([&] { return panel_->GetChildren().empty(); });
  EXPECT_TRUE(original.IsOk());
  EXPECT_EQ(original.GetWidth(), 64);
}

TEST_F(HistogramTest, ABarOutsideItsParentReportsTheSliceChecks) {
  // The parent is smaller than the place the bar is put at.
  frame_ = new wxFrame(NULL, wxID_ANY, "histogram", wxPoint(40, 40),
                       wxSize(300, 100), wxBORDER_NONE);
  wxPanel* small =
      new wxPanel(frame_, wxID_ANY, wxDefaultPosition, wxSize(300, 100));
  TQHistogramCtrl* bar = new TQHistogramCtrl(
      NewTile(), small, wxID_ANY, wxPoint(20, 120), wxSize(100, 20), 3.25);
  frame_->Show();
  ASSERT_TRUE(PumpUntil([&] { return small->IsShownOnScreen(); }));
  // The bar lies outside its parent and never paints, so no event marks the
  // end of the show: the pause lets any report of it come before the count.
  PumpFor(100);
  ASSERT_TRUE(AssertRecorder::Take().empty());
  wxEraseEvent erase(bar->GetId(), NULL);
  erase.SetEventObject(bar);
  bar->GetEventHandler()->ProcessEvent(erase);
  const std::vector<std::string> reports = AssertRecorder::Take();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0],
            "TQHistogramCtrl::OnEraseBackground():(rect.y < height) && "
            "(rect.y >= 0) failed");
}
