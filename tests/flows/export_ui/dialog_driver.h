#ifndef TREVANTO_TESTS_FLOWS_EXPORT_UI_DIALOG_DRIVER_H_
#define TREVANTO_TESTS_FLOWS_EXPORT_UI_DIALOG_DRIVER_H_

#include <memory>
#include <string>

#include <wx/dialog.h>
#include <wx/uiaction.h>

#include "timer_script.h"

// GUI thread only: the answer comes from a timer on the GUI thread's loop.
//
// Answers a modal dialog that is shown for real, with the real pointer or
// keyboard, from a timer: the test's own code is blocked in ShowModal.
class DialogDriver {
 public:
  // Optionally clicks the control `check_box_id` first, then the control
  // `button_id`; button_id 0 closes the dialog through the window manager
  // (Alt+F4) instead.
  void Start(wxDialog* dialog, int check_box_id, int button_id);
  // Empty while the steps went well; else the name of the step that failed.
  std::string failed() const { return script_ ? script_->failed_step() : "not started"; }
  bool finished() const { return script_ && script_->finished(); }
  // Whether the check box was seen checked before the button was pressed.
  bool checked() const { return checked_; }

 private:
  // Moves the pointer to the centre of `window` until it is there, has
  // stayed a moment (the window manager may still be placing the dialog)
  // and may press without making a double-click.
  bool PointerOn(wxDialog* dialog, int id);
  // Clicks at the pointer, noting how many releases had reached us before.
  void ClickOnce();

  std::unique_ptr<TimerScript> script_;
  wxUIActionSimulator input_;  // keys only; the pointer goes through Pointer
  int settled_ = 0;
  int waits_ = 0;
  int releases_ = 0;
  bool checked_ = false;
};

#endif  // TREVANTO_TESTS_FLOWS_EXPORT_UI_DIALOG_DRIVER_H_
