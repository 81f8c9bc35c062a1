// Escape, pressed in a dialog that a command opened over the real main
// frame, with the focus on one of its controls, does what the dialog's
// close box does: the About box closes, the options dialog cancels and
// the file-exists question answers as its close box (the export skips the
// file, and "Apply to all" is not taken).
#include <functional>
#include <string>
#include <vector>

#include <wx/checkbox.h>
#include <wx/hyperlink.h>
#include <wx/modalhook.h>
#include <wx/uiaction.h>

#include "app/trevanto_app.h"
#include "core/device/file_exist_data.h"
#include "core/option_config.h"
#include "core/option_data.h"
#include "core/thread_event_id.h"
#include "frame_test_util.h"
#include "gui_probe.h"
#include "modal_driver.h"
#include "window/dialog/about_dialog.h"
#include "window/dialog/file_exist_dialog.h"
#include "window/dialog/option_dialog.h"
#include "window/tool/command_id.h"
#include "window/tool/tool_bar.h"

namespace {

TrevantoApp& App() { return wxGetApp(); }

// The code each modal dialog ended with, in order.
class EndCodes : private wxModalDialogHook {
 public:
  EndCodes() { Register(); }
  ~EndCodes() override { Unregister(); }
  const std::vector<int>& codes() const { return codes_; }

 private:
  int Enter(wxDialog*) override { return wxID_NONE; }
  void Exit(wxDialog* dialog) override { codes_.push_back(dialog->GetReturnCode()); }
  std::vector<int> codes_;
};

// The innermost modal dialog shown now, of whatever class.
wxDialog* Shown() {
  const std::vector<wxDialog*>& open = OpenModals();
  return open.empty() || !open.back()->IsShownOnScreen() ? NULL : open.back();
}

class DialogEscapeTest : public FrameTest {};

TEST_F(DialogEscapeTest, EscapeDoesWhatTheCloseBoxDoes) {
  NewFrame();
  frame_->Show();
  ASSERT_TRUE(PumpUntil([&] { return ScanEnded(); }));
  FileExistData question;
  question.path_ = "/tmp/exists.mp3";

  struct Case {
    const char* dialog;
    // Opens the dialog; returns once it has ended.
    std::function<void()> open;
    // The control that has the focus when Escape is pressed.
    std::function<wxWindow*(wxDialog*)> focus;
    // Changes the dialog before Escape; the change must not be kept.
    std::function<void(wxDialog*)> edit;
    int code;
  } const cases[] = {
      {"About",
       [] {
         wxCommandEvent command(wxEVT_MENU, ID_MENU_ABOUT);
         App().tool_bar_->ProcessWindowEvent(command);
       },
       [](wxDialog* dialog) -> wxWindow* {
         for (wxWindow* child : static_cast<AboutDialog*>(dialog)->panel_->GetChildren())
           if (wxHyperlinkCtrl* link = dynamic_cast<wxHyperlinkCtrl*>(child)) return link;
         return NULL;
       },
       [](wxDialog*) {}, ID_DIALOG_CLOSE_BUTTON},
      {"Option",
       [] {
         wxCommandEvent command(wxEVT_MENU, ID_MENU_OPTION);
         App().tool_bar_->ProcessWindowEvent(command);
       },
       [](wxDialog* dialog) { return dialog->FindWindow(ID_SHOW_FINISHED_CHECK_BOX); },
       [](wxDialog* dialog) {
         wxCheckBox* box =
             static_cast<wxCheckBox*>(dialog->FindWindow(ID_SELECT_FOLDER_CHECK_BOX));
         box->SetValue(!box->GetValue());
       },
       wxID_CANCEL},
      {"File exist",
       [&question] {
         wxThreadEvent event(wxEVT_THREAD, ID_SHOW_FILE_EXIST_DIALOG);
         event.SetPayload<FileExistData*>(&question);
         App().tool_bar_->GetEventHandler()->ProcessEvent(event);
       },
       [](wxDialog* dialog) { return dialog->FindWindow(ID_REPLACE_BUTTON); },
       [](wxDialog* dialog) {
         static_cast<wxCheckBox*>(dialog->FindWindow(ID_APPLY_TO_ALL_CHECK_BOX))->SetValue(true);
       },
       wxID_CANCEL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dialog);
    OptionData::data_.select_folder = true;
    OptionData::data_.apply_to_all_rule = COPY_RULE_ASK_ME;
    question.copy_rule_ = 0;
    EndCodes ends;
    wxUIActionSimulator keys;
    wxDialog* dialog = NULL;
    ModalDriver driver;
    driver.Wait("dialog framed", [&] {
      dialog = Shown();
      return dialog != NULL && IsFramed(dialog) && Utf8(dialog->GetTitle()) == c.dialog;
    }, [&] {
      c.edit(dialog);
      c.focus(dialog)->SetFocus();
    });
    driver.Wait("focus inside", [&] {
      wxWindow* focus = wxWindow::FindFocus();
      return dialog->IsActive() && focus == c.focus(dialog);
    }, [&] { keys.Char(WXK_ESCAPE); });
    driver.Wait("dialog closed", [&] { return Shown() == NULL; });
    driver.Run();
    c.open();
    EXPECT_TRUE(PumpUntil([&] { return driver.finished(); }));
    EXPECT_EQ(driver.failed(), "");
    EXPECT_EQ(ends.codes(), std::vector<int>{c.code});
    // Nothing the dialog showed was taken.
    EXPECT_TRUE(OptionData::data_.select_folder);
    EXPECT_EQ(OptionData::data_.apply_to_all_rule, COPY_RULE_ASK_ME);
  }
  // The close box's answer skips the file.
  EXPECT_EQ(question.copy_rule_, COPY_RULE_SKIP);
}

}  // namespace
