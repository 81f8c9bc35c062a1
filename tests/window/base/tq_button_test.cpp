/*
 * Tests for TQButton. The fixture makes a frame whose panel tiles a small counted background
 * bitmap, and it records the id and source object of each wxEVT_BUTTON that reaches the panel.
 * MakeButton gives the button counted face bitmaps: a normal face with a transparent ring, plus
 * overlay faces for current, pressed and, optionally, focus and disabled. It then waits for the
 * first paint. Tests move and press the pointer, pump the event loop until state() reaches 0, 1 or
 * 2, and compare screen pixels with Shows. The deletion counters show which bitmaps the button
 * deletes.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "face_hover_util.h"
#include "pointer.h"
#include "trevanto_test.h"
#include "window/base/tq_button.h"

namespace {
// With this 40 x 30 face, kCentre works out to (20, 15), inside every overlay.
const wxSize kFace(40, 30);
const int kRing = 3;  // transparent frame of the normal face
const wxColour kNormal(0, 160, 0);
const wxColour kCurrent(255, 200, 0);
const wxColour kPressed(200, 0, 0);
const wxColour kFocus(255, 0, 255);
const wxColour kDisabled(128, 128, 128);
const wxPoint kCentre(kFace.x / 2, kFace.y / 2);
// The point (4, 4) lies one pixel inside the 3-pixel ring, so it shows the normal face's own
// colour.
const wxPoint kFaceArea(kRing + 1, kRing + 1);  // normal face, no overlay
// The click handler compares event ids with this value, so it must differ from any id the frame
// itself uses.
const int kButtonId = 4242;

class TQButtonTest : public TrevantoTest {
 protected:
  void SetUp() override {
    // The fixture owns the background through the unique_ptr, and only borrows it to the button
    // and the panel; TearDown expects no window to have deleted it.
    background_.reset(new CountedBitmap(PatternImage(16, 12), &background_deleted_));
    frame_ = new KitFrame(background_.get());
    // Button events are command events, so they travel up from the button to this panel handler;
    // the handler stores the id and source so tests can check both.
    frame_->panel()->Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) {
      clicks_.push_back(event.GetId());
      sources_.push_back(event.GetEventObject());
    });
  }
  void TearDown() override {
    // Destroy is deferred, so pumping until no top-level window is left makes sure every child and
    // face has really been deleted before the counters are checked.
    frame_->Destroy();
    PumpUntil([] { return wxTopLevelWindows.empty(); });
    EXPECT_EQ(background_deleted_, 0);
    TrevantoTest::TearDown();
  }

  // A button with every face; `with_disabled` decides the disabled one.
  TQButton* MakeButton(const wxPoint& pos, bool with_disabled = true,
                       bool with_focus = false) {
    // The button receives freshly allocated faces; DestroyDeletesFacesNotParentBackground shows
    // that it deletes them. A NULL focus or disabled face means that state has no face of its own.
    TQButton* button = new TQButton(
        background_.get(), Face(FaceImage(kFace.x, kFace.y, kNormal, kRing)),
        Face(OverlayImage(kFace.x, kFace.y, kCurrent, 10)),
        Face(OverlayImage(kFace.x, kFace.y, kPressed, 10)), frame_->panel(),
        kButtonId, pos,
        with_focus ? Face(OverlayImage(kFace.x, kFace.y, kFocus, 10)) : NULL,
        with_disabled ? Face(OverlayImage(kFace.x, kFace.y, kDisabled, 10)) : NULL);
    // Pointer input and screen reads need the button on the screen.
    EXPECT_TRUE(PumpUntil(PaintWatch(button)));
    return button;
  }
  // Each face shares the one counter faces_deleted_, so tests can only check how many faces were
  // deleted, not which ones.
  wxBitmap* Face(const wxImage& image) { return new CountedBitmap(image, &faces_deleted_); }

  // The background colour the panel's tiling puts at `point` of the panel.
  wxColour BackgroundAt(const wxPoint& point) {
    // The position is wrapped by the pattern's size. For example, point (92, 58) on the 16 x 12
    // pattern reads pixel (92 % 16, 58 % 12) = (12, 10).
    wxImage pattern = background_->ConvertToImage();
    const int x = point.x % pattern.GetWidth(), y = point.y % pattern.GetHeight();
    return wxColour(pattern.GetRed(x, y), pattern.GetGreen(x, y), pattern.GetBlue(x, y));
  }
  std::unique_ptr<CountedBitmap> background_;
  int background_deleted_ = 0;
  int faces_deleted_ = 0;
  KitFrame* frame_ = NULL;
  // These two vectors stay in step: entry i of each comes from the same wxEVT_BUTTON.
  std::vector<int> clicks_;
  std::vector<wxObject*> sources_;
};

// Walks through a full click: hovering gives state 1 and the current face, pressing gives state 2
// and the pressed face with no event yet, and the release sends exactly one wxEVT_BUTTON and
// returns to state 1.
TEST_F(TQButtonTest, PressAndReleaseInsideClicksOnceAndShowsCurrent) {
  TQButton* button = MakeButton(wxPoint(20, 20));
  MovePointer(button, kCentre);
  ASSERT_TRUE(PumpUntil([&] { return button->state() == 1; }));
  EXPECT_TRUE(Shows(button, kCentre, kCurrent));

  Pointer::Press();
  ASSERT_TRUE(PumpUntil([&] { return button->state() == 2; }));
  EXPECT_TRUE(Shows(button, kCentre, kPressed));
  EXPECT_TRUE(clicks_.empty()) << "the press alone must not click";

  Pointer::Release();
  ASSERT_TRUE(PumpUntil([&] { return !clicks_.empty(); }));
  PumpFor(200);  // no event marks that no second click comes
  ASSERT_EQ(clicks_.size(), 1u);
  EXPECT_EQ(clicks_[0], kButtonId);
  EXPECT_EQ(sources_[0], button);
  EXPECT_EQ(button->state(), 1);
  EXPECT_TRUE(Shows(button, kCentre, kCurrent));
  // The overlay covers the centre only: the normal face and the parent's
  // background through the transparent frame stay visible.
  EXPECT_TRUE(Shows(button, kFaceArea, kNormal));
  // Pixel (0, 0) lies in the transparent ring. It must show the panel's tiling at the button's own
  // position (20, 20), so the button has to paint the parent's background behind the ring.
  EXPECT_TRUE(Shows(button, wxPoint(0, 0), BackgroundAt(wxPoint(20, 20))));
}

TEST_F(TQButtonTest, DoubleClickIsOneClick) {
  // The second press of a double-click comes as a double-click event, which
  // the button does not handle.
  TQButton* button = MakeButton(wxPoint(20, 20));
  MovePointer(button, kCentre);
  // Only one wxEVT_BUTTON may come out of the two presses, and the button ends back in the hover
  // state.
  Pointer::DoubleClick();
  ASSERT_TRUE(PumpUntil([&] { return !clicks_.empty(); }));
  PumpFor(300);  // no event marks that no second click comes
  EXPECT_EQ(clicks_.size(), 1u);
  EXPECT_EQ(button->state(), 1);
}

TEST_F(TQButtonTest, PressThatLeavesGivesNoClick) {
  // Re-entering before the release, or releasing outside: no click either
  // way, and a release outside leaves the normal face.
  struct Case {
    const char* name;
    bool reenter;
    int state_after;
  } cases[] = {{"leave, re-enter, release", true, 1},
               {"leave, release outside", false, 0}};
  TQButton* button = MakeButton(wxPoint(20, 20));
  // Both cases use one button. Each pass first clears clicks_ and ends by moving the pointer off,
  // so the next pass starts from state 0.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clicks_.clear();
    MovePointer(button, kCentre);
    Pointer::Press();
    ASSERT_TRUE(PumpUntil([&] { return button->state() == 2; }));
    // The point (150, 60) on the panel lies outside the button placed at (20, 20). Leaving while
    // pressed must drop the state to 0, not keep it at 2.
    MovePointer(frame_->panel(), wxPoint(150, 60));
    ASSERT_TRUE(PumpUntil([&] { return button->state() == 0; }));
    if (c.reenter) {
      MovePointer(button, kCentre);
      ASSERT_TRUE(PumpUntil([&] { return button->state() == 1; }));
    }
    ASSERT_TRUE(Pointer::Release());
    PumpFor(300);  // the release has arrived; no event marks that no click follows
    EXPECT_TRUE(clicks_.empty());
    EXPECT_EQ(button->state(), c.state_after);
    // Re-entering gives state 1 and the current face; a release outside gives state 0 and the
    // normal face.
    EXPECT_TRUE(Shows(button, kCentre, c.state_after == 1 ? kCurrent : kNormal));
    MovePointer(frame_->panel(), wxPoint(150, 60));
    PumpUntil([&] { return button->state() == 0; });
  }
}

// The disabled face covers the centre whatever the state. Without a disabled face the button falls
// back to the normal face, even while it is hovered.
TEST_F(TQButtonTest, DisabledFaceWhateverTheState) {
  struct Case {
    const char* name;
    bool with_disabled;
    bool hovered;  // state 1 when disabled
    wxColour centre;
  } cases[] = {
      {"disabled face, normal state", true, false, kDisabled},
      {"disabled face, hover state", true, true, kDisabled},
      {"no disabled face, hover state", false, true, kNormal},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TQButton* button = MakeButton(wxPoint(20, 20), c.with_disabled);
    if (c.hovered) {
      MovePointer(button, kCentre);
      ASSERT_TRUE(PumpUntil([&] { return button->state() == 1; }));
    }
    // Enable returns true here because the enabled state really changes.
    EXPECT_TRUE(button->Enable(false));
    EXPECT_TRUE(Shows(button, kCentre, c.centre));
    EXPECT_TRUE(Shows(button, kFaceArea, kNormal));
    EXPECT_EQ(button->state(), c.hovered ? 1 : 0) << "Enable keeps the state";

    // Clicks on a disabled button do nothing.
    MovePointer(button, kCentre);
    Pointer::Click();
    PumpFor(200);  // a disabled button answers nothing, so no event can end the look
    EXPECT_TRUE(clicks_.empty());

    // The button is enabled again and the pointer moved off before it is deleted, so no case
    // leaves its state behind for the next.
    button->Enable(true);
    MovePointer(frame_->panel(), wxPoint(150, 60));
    delete button;
  }
}

TEST_F(TQButtonTest, FocusFaceOnlyInNormalStateWithFocus) {
  // The button has a focus face but no disabled face. The pointer is moved off first so the button
  // starts in state 0.
  TQButton* button = MakeButton(wxPoint(20, 20), false, true);
  MovePointer(frame_->panel(), wxPoint(150, 60));
  EXPECT_TRUE(Shows(button, kCentre, kNormal));
  button->SetFocus();
  ASSERT_TRUE(PumpUntil([&] { return button->HasFocus(); }));
  EXPECT_TRUE(Shows(button, kCentre, kFocus));
  MovePointer(button, kCentre);
  // Hovering takes priority over focus: the current face replaces the focus face while focus stays
  // on the button.
  EXPECT_TRUE(Shows(button, kCentre, kCurrent));
}

// The button's size and best size both come from the normal face. A face that is invalid or
// missing gives 0 x 0 and one assertion report from Create.
TEST_F(TQButtonTest, SizeFollowsNormalFace) {
  struct Case {
    const char* name;
    wxBitmap* normal;
    wxSize size;
    std::vector<std::string> create_reports;
  } cases[] = {
      {"valid face", new wxBitmap(FaceImage(37, 23, kNormal, 0)), wxSize(37, 23), {}},
      {"face without data", new wxBitmap(), wxSize(0, 0),
       {"TQButton::Create():normal->IsOk() failed"}},
      {"no face", NULL, wxSize(0, 0), {"TQButton::Create():normal != NULL failed"}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Only the normal face is given; current and pressed are NULL.
    TQButton* button = new TQButton(background_.get(), c.normal, NULL, NULL,
                                    frame_->panel(), wxID_ANY);
    // The reports recorded while the button was created are collected here. A valid face must
    // produce none; a bad one must produce its named report.
    std::vector<std::string> reports = AssertRecorder::Take();
    for (const std::string& expected : c.create_reports)
      EXPECT_NE(std::find(reports.begin(), reports.end(), expected), reports.end())
          << expected;
    if (c.create_reports.empty()) {
      EXPECT_TRUE(reports.empty());
    }
    EXPECT_EQ(button->GetSize(), c.size);
    EXPECT_EQ(button->GetBestSize(), c.size);
    delete button;
    // The reports raised later by painting and sizing a bad face are collected and dropped, so
    // they do not leak into the next case.
    AssertRecorder::Take();  // the paint and best-size reports of a bad face
  }
}

TEST_F(TQButtonTest, BackgroundIsTiledSliceOfParent) {
  // Far beyond the 16 x 12 background: the tiling repeats behind it.
  const wxPoint place(53, 29);
  // Placed at (53, 29), the button's corner (39, 29) reads BackgroundAt(92, 58), which is pattern
  // pixel (12, 10). This checks that the tiling keeps its offset past the pattern's edge.
  TQButton* button = MakeButton(place);
  for (const wxPoint& p : {wxPoint(0, 0), wxPoint(1, 2), wxPoint(kFace.x - 1, kFace.y - 1)})
    EXPECT_TRUE(Shows(button, p, BackgroundAt(place + p))) << p.x << "," << p.y;
}

TEST_F(TQButtonTest, OutsideParentReportsAndDrawsNoSlice) {
  TQButton* button = MakeButton(wxPoint(20, 20));
  AssertRecorder::Take();
  // A negative x puts the slice the button copies from the parent outside the parent's bitmap, so
  // the erase handler's range check reports it.
  button->Move(-10, 20);
  button->Refresh();
  const std::string expected =
      "TQButton::OnEraseBackground():(rect.x < width) && (rect.x >= 0) failed";
  std::vector<std::string> seen;
  EXPECT_TRUE(PumpUntil([&] {
    for (const std::string& s : AssertRecorder::Take()) seen.push_back(s);
    return std::find(seen.begin(), seen.end(), expected) != seen.end();
  }));
  // Every report seen must be this same one; no other assertion may fire along the way.
  for (const std::string& s : seen) EXPECT_EQ(s, expected);
}

TEST_F(TQButtonTest, DestroyDeletesFacesNotParentBackground) {
  // With both optional faces present the button holds five faces: normal, current, pressed, focus
  // and disabled, which gives the expected count of 5.
  TQButton* button = MakeButton(wxPoint(20, 20), true, true);
  EXPECT_EQ(faces_deleted_, 0);
  button->Destroy();
  EXPECT_EQ(faces_deleted_, 5);
  EXPECT_EQ(background_deleted_, 0);
  EXPECT_TRUE(background_->IsOk());
  // The parent still paints with it.
  EXPECT_TRUE(Shows(frame_->panel(), wxPoint(21, 21), BackgroundAt(wxPoint(21, 21))));
}

TEST(TQButtonClassTest, DynamicCreationMakesNoWindow) {
  // Creating the class by name through wx's class registry runs the default constructor. That
  // gives an object with no native window, state 0 and nothing to paint, and it can be deleted
  // directly.
  wxObject* object = wxCreateDynamicObject("TQButton");
  ASSERT_NE(object, nullptr);
  TQButton* button = wxDynamicCast(object, TQButton);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->GetHandle(), nullptr);
  EXPECT_EQ(button->state(), 0);
  delete button;
}
}  // namespace
