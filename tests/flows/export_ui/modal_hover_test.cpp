// The Export button of the real main window under the export's dialogs:
// hovered with its tool tip up, clicked with the real pointer, it must
// neither keep the tip over the progress dialog and the finished question
// nor keep its hover face once the run is over.
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <wx/image.h>
#include <wx/progdlg.h>
#include <wx/uiaction.h>

#include "app/trevanto_app.h"
#include "core/handshake.h"
#include "core/option_data.h"
#include "device_generator.h"
#include "face_hover_util.h"
#include "frame_test_util.h"
#include "gui_probe.h"
#include "pointer.h"
#include "screen_probe.h"
#include "test_home.h"
#include "timer_script.h"
#include "window/base/tq_button.h"
#include "window/client/status_bar.h"
#include "window/client/trevanto_frame.h"
#include "window/launch/launcher.h"
#include "window/tool/tool_bar.h"

namespace {

// True when both screen images match within the screen's rounding.
bool SameImage(const wxImage& a, const wxImage& b) {
  if (!a.IsOk() || !b.IsOk() || a.GetSize() != b.GetSize()) return false;
  const int n = a.GetWidth() * a.GetHeight() * 3;
  for (int i = 0; i < n; ++i)
    if (std::abs(a.GetData()[i] - b.GetData()[i]) > kScreenTolerance) return false;
  return true;
}

// What the button showed while a dialog was up, after the pointer moved
// over it (a move is what brings a tool tip up).
struct Seen {
  bool dialog_up = false;
  bool tip = true;
  int state = -1;
  bool normal_face = false;
};

std::vector<std::string> launched;
bool RecordLaunch(const wxString& folder) {
  launched.push_back(Utf8(folder));
  return true;
}

class ModalHoverTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    OptionData::data_.select_folder = false;
    OptionData::data_.show_finished = true;
    OptionData::data_.music_path =
        wxString::FromUTF8((TestHome::DocumentsDir() + "/Out").c_str());
    Launcher::SetFolderLauncher(&RecordLaunch);
  }
  wxImage Face() { return GrabScreen(button_->GetScreenRect()); }
  wxPoint OnButton(int dx) {
    return button_->ClientToScreen(
        wxPoint(button_->GetSize().x / 2 + dx, button_->GetSize().y / 2));
  }
  void Look(Seen* seen, bool dialog_up) {
    seen->dialog_up = dialog_up;
    seen->tip = ToolTipShown();
    seen->state = button_->state();
    seen->normal_face = SameImage(Face(), normal_);
  }

  TQButton* button_ = NULL;
  wxImage normal_;
};

TEST_F(ModalHoverTest, ExportButtonLeavesTipAndHoverToTheExportDialogs) {
  devgen::DeviceSpec plan;
  plan.id = "phone";
  plan.songs = 4;
  plan.song_bytes = 1 << 20;
  plan.copy_rate = 1 << 19;  // a run of eight seconds
  ShowDevice(plan, {});
  button_ = wxGetApp().tool_bar_->export_button();
  ASSERT_TRUE(Pointer::MoveTo(wxGetApp().status_bar_->GetScreenRect().GetLeftTop() +
                              wxPoint(200, 10)));
  ASSERT_TRUE(PumpUntil([&] { return button_->state() == 0; }));
  // The picture of the normal face is taken once the button has painted it.
  const std::function<bool()> painted = PaintWatch(button_);
  button_->Refresh();
  ASSERT_TRUE(PumpUntil(painted));
  normal_ = Face();

  // Hovered until its tool tip shows.
  ASSERT_TRUE(Pointer::MoveTo(OnButton(0)));
  ASSERT_TRUE(PumpUntil([&] { return button_->state() == 1; }));
  ASSERT_TRUE(PumpUntil([&] { return !SameImage(Face(), normal_); }))
      << "the hover face must differ from the normal one";
  ASSERT_TRUE(HoverUntilToolTip(OnButton(2))) << "no tool tip came";

  ASSERT_TRUE(Pointer::Click());
  ASSERT_TRUE(PumpUntil([] {
    wxProgressDialog* dialog = wxGetApp().progress_dialog_;
    return dialog != NULL && dialog->IsShownOnScreen();
  }));
  // The pointer moves a little over the button while the progress dialog
  // is up: long enough for a tip to come back.
  Seen progress;
  ASSERT_TRUE(Pointer::MoveTo(OnButton(-3)));
  // A watch that nothing comes: it runs out unless the tip shows. The pause
  // spaces its screen reads.
  PumpUntil([&] {
    PumpFor(20);
    Look(&progress, wxGetApp().progress_dialog_ != NULL);
    return progress.tip;
  }, 1500);
  Look(&progress, wxGetApp().progress_dialog_ != NULL);

  // The finished question, shown for real: the test's code waits in its
  // loop while a timer drives the steps.
  Seen question;
  wxUIActionSimulator keys;
  TimerScript script([&] { keys.Char(WXK_ESCAPE); });
  script.set_timeout(30000);
  script.Add("finished question shown", &MessageBoxShown, [&] { Pointer::SendMove(OnButton(3)); });
  std::shared_ptr<int> ticks = std::make_shared<int>(0);
  script.Add("pointer moved", [&, ticks] {
    if (!Pointer::IsAt(OnButton(3))) return false;
    Look(&question, MessageBoxShown());
    return question.tip || ++*ticks > 75;
  }, [&] { keys.Char(WXK_ESCAPE); });
  script.Run();
  ASSERT_TRUE(PumpUntil([&] { return script.finished(); }, 60000));
  EXPECT_EQ(script.failed_step(), "");
  ASSERT_TRUE(PumpUntil([] { return Handshake::WaitForWorkers(0); }, 20000));
  PumpUntil([] { return !MessageBoxShown(); });

  for (const Seen* seen : {&progress, &question}) {
    SCOPED_TRACE(seen == &progress ? "progress dialog" : "finished question");
    EXPECT_TRUE(seen->dialog_up) << "looked too late";
    EXPECT_FALSE(seen->tip) << "the tool tip stayed or came back over the dialog";
    EXPECT_EQ(seen->state, 0);
    EXPECT_TRUE(seen->normal_face) << "the hover face stayed under the dialog";
  }
  // After the run, the pointer still where it was: the normal face. No
  // event marks that the hover does not come back, hence a pause.
  PumpFor(200);
  EXPECT_EQ(button_->state(), 0);
  EXPECT_TRUE(SameImage(Face(), normal_));
  EXPECT_FALSE(ToolTipShown());
  EXPECT_TRUE(launched.empty()) << "the question was not answered Yes";
}

}  // namespace
