// The harness's pointer: clicks in a row at one spot stay single clicks,
// and each press is confirmed where it arrived.
#include <wx/frame.h>
#include <wx/panel.h>

#include "gui_probe.h"
#include "pointer.h"
#include "screen_drag_util.h"
#include "trevanto_test.h"

namespace {

class PointerTest : public TrevantoTest {
 protected:
  void SetUp() override {
    frame_ = new wxFrame(NULL, wxID_ANY, "pointer", wxPoint(100, 100), wxSize(300, 200));
    panel_ = new wxPanel(frame_);
    panel_->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& e) { ++downs_; e.Skip(); });
    panel_->Bind(wxEVT_LEFT_DCLICK, [this](wxMouseEvent& e) { ++double_clicks_; e.Skip(); });
    frame_->Show();
    ASSERT_TRUE(WaitFramed(frame_));
    // Where the window manager has put it, as the display server has it:
    // until the place holds across a short pause.
    PumpUntil([this] {
      const wxPoint before = panel_->GetScreenPosition();
      PumpFor(50);
      return panel_->GetScreenPosition() == before;
    });
    spot_ = panel_->GetScreenRect().GetPosition() + wxPoint(150, 100);
  }
  void TearDown() override {
    frame_->Destroy();
    PumpUntil([] { return wxTopLevelWindows.empty(); });
    TrevantoTest::TearDown();
  }
  wxFrame* frame_ = NULL;
  wxPanel* panel_ = NULL;
  wxPoint spot_;
  int downs_ = 0;
  int double_clicks_ = 0;
};

TEST_F(PointerTest, ClicksInARowAtOneSpotStaySingle) {
  const int toolkit_doubles = Pointer::double_clicks();
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(Pointer::ClickAt(spot_)) << i;
  EXPECT_EQ(downs_, 3);
  EXPECT_EQ(double_clicks_, 0);
  EXPECT_EQ(Pointer::double_clicks(), toolkit_doubles);
}

// What the wait prevents: the watch sees the toolkit make a double-click of
// two quick presses, and the next press waits until it would not.
TEST_F(PointerTest, QuickPressesMakeADoubleClickThatThePointerWaitsOut) {
  ASSERT_TRUE(Pointer::MoveTo(spot_));
  ASSERT_TRUE(PumpUntil([] { return Pointer::MayPress(); }));
  const int toolkit_doubles = Pointer::double_clicks();
  // Both clicks leave at once (the Send calls never wait): one sent after
  // the first had arrived could reach a loaded server later than the
  // double-click time, which the server's own time stamps decide.
  Pointer::SendClick();
  EXPECT_FALSE(Pointer::MayPress());
  Pointer::SendClick();
  // The window gets a double-click in place of its second press.
  ASSERT_TRUE(PumpUntil([&] { return double_clicks_ == 1; }));
  EXPECT_EQ(downs_, 1);
  EXPECT_EQ(Pointer::double_clicks(), toolkit_doubles + 1);
  EXPECT_TRUE(Pointer::Click());
  EXPECT_EQ(downs_, 2);
  EXPECT_EQ(double_clicks_, 1);
}

}  // namespace
