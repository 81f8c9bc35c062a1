/*
 * Checks a TQMenuButton built from counted faces and a counted menu on a KitFrame panel. A press
 * alone raises one wxEVT_BUTTON click. The faces follow hover and enabling, Destroy deletes the
 * menu and four faces but not the shared background, and a bad normal face is reported. The
 * fixture records each click's id, source and left-button state, and counts deletions through
 * CountedMenu and CountedBitmap so ownership can be checked after Destroy. MakeButton waits for a
 * first paint, so later pointer moves and screen reads see the button.
 */
#include <memory>
#include <string>
#include <vector>

#include <wx/menu.h>

#include "face_hover_util.h"
#include "pointer.h"
#include "trevanto_test.h"
#include "window/base/tq_menu_button.h"

namespace {
const wxSize kFace(40, 21);
const wxColour kNormal(0, 160, 0);
const wxColour kHover(255, 200, 0);
const wxColour kActivate(200, 0, 0);
const wxColour kDisabled(128, 128, 128);
// Integer halves: 40 / 2 = 20 and 21 / 2 = 10, so the centre pixel is (20, 10).
const wxPoint kCentre(kFace.x / 2, kFace.y / 2);
const int kId = 101;

// Adds one to the counter it points at when deleted; the counter must outlive the menu, which the
// fixture's members do.
class CountedMenu : public wxMenu {
 public:
  explicit CountedMenu(int* deletions) : deletions_(deletions) {}
  ~CountedMenu() override { ++*deletions_; }

 private:
  int* deletions_;
};

class TQMenuButtonTest : public TrevantoTest {
 protected:
  void SetUp() override {
    // The fixture owns the background through unique_ptr, so TearDown expects its deletion count
    // to stay 0: no button may delete it.
    background_.reset(new CountedBitmap(PatternImage(16, 12), &background_deleted_));
    frame_ = new KitFrame(background_.get());
    frame_->panel()->Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) {
      clicks_.push_back(event.GetId());
      sources_.push_back(event.GetEventObject());
      // Read inside the handler, so it captures whether the left button was still held when the
      // click was delivered.
      left_down_at_click_.push_back(wxGetMouseState().LeftIsDown());
    });
  }
  void TearDown() override {
    frame_->Destroy();
    // Destroy is deferred; pumping until no top-level window is left makes sure the children are
    // gone before the background count is checked.
    PumpUntil([] { return wxTopLevelWindows.empty(); });
    EXPECT_EQ(background_deleted_, 0);
    TrevantoTest::TearDown();
  }
  // Every face counts into the one faces_deleted_ counter.
  wxBitmap* Face(const wxImage& image) { return new CountedBitmap(image, &faces_deleted_); }
  TQMenuButton* MakeButton(bool with_disabled) {
    // Argument order is menu, background, normal, activate, parent, id, position, hover and
    // disabled; the disabled face is NULL unless asked for.
    TQMenuButton* button = new TQMenuButton(
        new CountedMenu(&menus_deleted_), background_.get(),
        Face(FaceImage(kFace.x, kFace.y, kNormal, 2)),
        Face(OverlayImage(kFace.x, kFace.y, kActivate, 8)), frame_->panel(), kId,
        wxPoint(30, 30), Face(OverlayImage(kFace.x, kFace.y, kHover, 8)),
        with_disabled ? Face(OverlayImage(kFace.x, kFace.y, kDisabled, 8)) : NULL);
    // Pointer input and screen reads need the button on the screen.
    EXPECT_TRUE(PumpUntil(PaintWatch(button)));
    return button;
  }
  std::unique_ptr<CountedBitmap> background_;
  int background_deleted_ = 0, faces_deleted_ = 0, menus_deleted_ = 0;
  KitFrame* frame_ = NULL;
  std::vector<int> clicks_;
  std::vector<wxObject*> sources_;
  std::vector<bool> left_down_at_click_;
};

TEST_F(TQMenuButtonTest, PressClicksOnceReleaseNothing) {
  TQMenuButton* button = MakeButton(false);
  MovePointer(button, kCentre);
  Pointer::Press();
  ASSERT_TRUE(PumpUntil([&] { return !clicks_.empty(); }));
  EXPECT_EQ(clicks_, std::vector<int>{kId});
  EXPECT_EQ(sources_[0], button);
  EXPECT_TRUE(left_down_at_click_[0]) << "the click comes with the press";
  EXPECT_EQ(button->state(), 1) << "the press alone does not change the state";
  ASSERT_TRUE(Pointer::Release());
  PumpFor(300);  // the release has arrived; no event marks that no click follows
  EXPECT_EQ(clicks_.size(), 1u);
}

TEST_F(TQMenuButtonTest, FacesFollowHoverAndEnabling) {
  struct Case {
    const char* name;
    bool with_disabled;
    bool enabled;
    bool pointer_on;
    wxColour centre;
  } cases[] = {
      {"normal", false, true, false, kNormal},
      {"hover", false, true, true, kHover},
      {"disabled with face", true, false, false, kDisabled},
      {"disabled with face, pointer on", true, false, true, kDisabled},
      {"disabled without face", false, false, true, kNormal},
  };
  // The pointer is moved off first so that hover from the previous case does not carry over into
  // this one.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MovePointer(frame_->panel(), wxPoint(250, 100));
    TQMenuButton* button = MakeButton(c.with_disabled);
    if (c.pointer_on) {
      MovePointer(button, kCentre);
      ASSERT_TRUE(PumpUntil([&] { return button->state() == 1; }));
    }
    if (!c.enabled) {
      EXPECT_TRUE(button->Enable(false));
    }
    EXPECT_TRUE(Shows(button, kCentre, c.centre));
    // Outside the overlay the normal face, and through its transparent
    // frame the parent's background at the button's place.
    EXPECT_TRUE(Shows(button, wxPoint(3, 3), kNormal));
    wxImage pattern = background_->ConvertToImage();
    // The button sits at (30, 30) and the pattern is 16x12, so the test expects the background
    // tiled from the panel's origin: button (0, 0) shows pattern pixel (30 % 16, 30 % 12) = (14,
    // 6).
    EXPECT_TRUE(Shows(button, wxPoint(0, 0),
                      wxColour(pattern.GetRed(30 % 16, 30 % 12),
                               pattern.GetGreen(30 % 16, 30 % 12),
                               pattern.GetBlue(30 % 16, 30 % 12))));
    // Only the enabled hover case checks that leaving returns the state to 0 and the normal face.
    if (c.pointer_on && c.enabled) {
      MovePointer(frame_->panel(), wxPoint(250, 100));
      EXPECT_TRUE(PumpUntil([&] { return button->state() == 0; }));
      EXPECT_TRUE(Shows(button, kCentre, kNormal));
    }
    button->Destroy();
  }
}

TEST_F(TQMenuButtonTest, DestroyDeletesMenuAndFaces) {
  TQMenuButton* button = MakeButton(true);
  button->Destroy();
  EXPECT_EQ(menus_deleted_, 1);
  // Four faces from MakeButton(true): normal, activate, hover and disabled.
  EXPECT_EQ(faces_deleted_, 4);
  EXPECT_EQ(background_deleted_, 0);
  EXPECT_TRUE(background_->IsOk());
}

TEST_F(TQMenuButtonTest, CreateReportsBadNormalFace) {
  // A default-constructed wxBitmap is not IsOk(), so Create must report it; the menu and activate
  // face are NULL.
  TQMenuButton* button = new TQMenuButton(NULL, background_.get(), new wxBitmap(), NULL,
                                          frame_->panel(), kId);
  std::vector<std::string> reports = AssertRecorder::Take();
  ASSERT_FALSE(reports.empty());
  EXPECT_EQ(reports[0], "TQMenuButton::Create():normal->IsOk() failed");
  // A failed Create leaves the window with no size.
  EXPECT_EQ(button->GetSize(), wxSize(0, 0));
  button->Destroy();
  // Drops any reports left over after Destroy so they do not reach later tests.
  AssertRecorder::Take();
}
}  // namespace
