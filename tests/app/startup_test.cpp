/*
 * Tests the program's start-up: a splash screen opens while the frame stays hidden, and only the
 * app's timer shows the frame, even if the splash is closed early. Closing the frame shuts the
 * worker handshakes, and the show-frame handler does nothing when there is no frame. TearDown
 * closes any frame left open, stops the timer and reopens the handshakes, so each test starts from
 * the same state.
 */
#include <wx/splash.h>
#include <wx/stopwatch.h>

#include "test_app.h"
#include "trevanto_test.h"
#include "window/client/trevanto_frame.h"

namespace {
TestApp& App() { return static_cast<TestApp&>(wxGetApp()); }

// Returns the first top-level window that is a splash screen, or NULL when none is open.
wxSplashScreen* FindSplash() {
  for (wxWindow* window : wxTopLevelWindows) {
    if (wxSplashScreen* splash = dynamic_cast<wxSplashScreen*>(window))
      return splash;
  }
  return NULL;
}
}  // namespace

class StartupTest : public TrevantoTest {
 protected:
  void TearDown() override {
    if (App().trevanto_frame_) {
      App().trevanto_frame_->Close(true);
      PumpUntil([] { return wxTopLevelWindows.empty(); });
      App().trevanto_frame_ = NULL;
    }
    App().timer_.Stop();
    // Closing the frame shuts the handshakes; reopening them lets the next test use them again.
    Handshake::Reopen();
    TrevantoTest::TearDown();
  }
};

TEST_F(StartupTest, SplashThenFrameAfterTimeout) {
  wxStopWatch watch;
  ASSERT_TRUE(App().RunProgramStartUp());
  TrevantoFrame* frame = App().trevanto_frame_;
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->GetTitle(), "Velmora Trevanto");
  EXPECT_FALSE(frame->IsShown());
  ASSERT_NE(FindSplash(), nullptr);

  // Closing the splash early must not show the frame: the timer does.
  FindSplash()->Close(true);
  PumpFor(500);
  EXPECT_FALSE(frame->IsShown());

  ASSERT_TRUE(PumpUntil([&] { return frame->IsShown(); }, 6000));
  // The frame shows no earlier than the splash time-out, with 50 ms of slack.
  EXPECT_GE(watch.Time(), TrevantoApp::kSplashTimeout - 50);

  // Closing the window shuts the worker handshakes before windows go.
  frame->Close(true);
  EXPECT_TRUE(Handshake::IsClosed());
  EXPECT_TRUE(PumpUntil([] { return wxTopLevelWindows.empty(); }));
  // The frame is gone, so the pointer is cleared to keep TearDown from closing it a second time.
  App().trevanto_frame_ = NULL;
}

TEST_F(StartupTest, ShowFrameWithoutFrameDoesNothing) {
  wxTimerEvent event(App().timer_);
  App().OnShowFrame(event);
  EXPECT_EQ(App().trevanto_frame_, nullptr);
}
