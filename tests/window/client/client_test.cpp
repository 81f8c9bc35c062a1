// The client area: minimum size, the sash's share of a resize, and the
// panes it publishes.
#include <wx/sizer.h>

#include "app/trevanto_app.h"
#include "client_test_util.h"
#include "pointer.h"
#include "trevanto_test.h"
#include "window/client/client.h"
#include "window/client/device_content_view.h"
#include "window/client/left_pane.h"
#include "window/client/right_pane.h"

// Each test gets an 800x450 client area holding one Client; the panes are read through wxGetApp,
// and ClearRegistry runs on both ends of the Client's lifetime.
class ClientTest : public TrevantoTest {
 protected:
  void SetUp() override {
    ClearRegistry();
    frame_ = new HostFrame(wxSize(800, 450));
    client_ = new Client(frame_, wxID_ANY);
    frame_->Hold(client_);
    // As the main frame does: its minimum becomes the client's.
    frame_->GetSizer()->SetSizeHints(frame_);
    // Waits until the client fills the frame and the left pane is as wide as the sash, so every
    // test starts from sash 200.
    EXPECT_TRUE(PumpUntil([&] {
      return client_->GetSize() == frame_->GetClientSize() &&
             wxGetApp().left_pane_->GetSize().x == client_->GetSashPosition();
    }));
  }
  void TearDown() override {
    frame_->Destroy();
    PumpUntil([] { return wxTopLevelWindows.empty(); });
    ClearRegistry();
    TrevantoTest::TearDown();
  }
  // Sets the frame's client width and waits until the client has followed.
  bool Resize(const wxSize& size) {
    frame_->SetClientSize(size);
    // Returns false if the client has not followed within PumpUntil's wait.
    return PumpUntil([&] { return client_->GetSize() == frame_->GetClientSize(); });
  }

  HostFrame* frame_ = NULL;
  Client* client_ = NULL;
};

TEST_F(ClientTest, PanesAreSplitAndPublished) {
  TrevantoApp& app = wxGetApp();
  ASSERT_NE(app.left_pane_, nullptr);
  ASSERT_NE(app.right_pane_, nullptr);
  EXPECT_EQ(client_->GetWindow1(), app.left_pane_);
  EXPECT_EQ(client_->GetWindow2(), app.right_pane_);
  EXPECT_EQ(client_->GetSplitMode(), wxSPLIT_VERTICAL);
  EXPECT_EQ(client_->GetSashPosition(), 200);
  EXPECT_EQ(app.left_pane_->GetSize().x, 200);
  // The right pane's pages are there as well.
  EXPECT_EQ(app.device_content_view_->GetParent(), app.right_pane_);
}

// Each axis is clamped on its own: 799x900 becomes 800x900 and 1200x449 becomes 1200x450.
TEST_F(ClientTest, NeverSmallerThanEightHundredByFourHundredFifty) {
  struct Case {
    wxSize asked;
    wxSize expected;
  } cases[] = {
      {wxSize(500, 300), wxSize(800, 450)},
      {wxSize(799, 900), wxSize(800, 900)},
      {wxSize(1200, 449), wxSize(1200, 450)},
      {wxSize(900, 500), wxSize(900, 500)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asked.x);
    frame_->SetClientSize(c.asked);
    // The result is ignored here; the EXPECTs below report a timeout with the actual sizes.
    PumpUntil([&] {
      return frame_->GetClientSize() == c.expected && client_->GetSize() == c.expected;
    });
    EXPECT_EQ(frame_->GetClientSize(), c.expected);
    EXPECT_EQ(client_->GetSize(), c.expected);
  }
}

// The sash moves by a fifth of the width change: 800 to 900 moves it from 200 to 220, and going
// back to 800 returns it to 200.
TEST_F(ClientTest, WideningByHundredMovesTheSashByTwenty) {
  ASSERT_EQ(client_->GetSashPosition(), 200);
  struct Step {
    wxSize size;
    int sash;
  } steps[] = {
      {wxSize(900, 450), 220},
      {wxSize(1000, 450), 240},
      {wxSize(1000, 700), 240},  // height changes leave the sash alone
      {wxSize(800, 700), 200},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.size.x);
    ASSERT_TRUE(Resize(s.size));
    EXPECT_TRUE(PumpUntil([&] { return client_->GetSashPosition() == s.sash; }))
        << client_->GetSashPosition();
    EXPECT_EQ(wxGetApp().left_pane_->GetSize().x, s.sash);
  }
}

TEST_F(ClientTest, LeftPaneDragsDownToOnePixel) {
  const int sash = client_->GetSashPosition();
  // The grip is the middle of the sash, at y 300, inside the 450 px client height.
  const wxPoint grip =
      client_->ClientToScreen(wxPoint(sash + client_->GetSashSize() / 2, 300));
  MoveTo(grip);
  Pointer::Press();
  // The drag goes left in 40 px steps (grip − 20, − 60, …) so the splitter sees motion, then ends
  // 30 px beyond the client's left edge.
  for (int x = grip.x - 20; x > grip.x - 400; x -= 40) MoveTo(wxPoint(x, grip.y));
  MoveTo(wxPoint(client_->GetScreenPosition().x - 30, grip.y));
  Pointer::Release();
  // The sash is expected to stop at 1 with the window still split rather than unsplit.
  EXPECT_TRUE(PumpUntil([&] { return client_->GetSashPosition() == 1; }))
      << client_->GetSashPosition();
  EXPECT_TRUE(client_->IsSplit());
  EXPECT_EQ(wxGetApp().left_pane_->GetSize().x, 1);
}
