#include "dialog_driver.h"

#include <wx/checkbox.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include "gui_probe.h"
#include "pointer.h"

bool DialogDriver::PointerOn(wxDialog* dialog, int id) {
  if (!dialog) return false;
  wxWindow* target = dialog->FindWindow(id);
  if (!target || !dialog->IsShownOnScreen()) return false;
  const wxRect rect = target->GetScreenRect();
  const wxPoint centre(rect.x + rect.width / 2, rect.y + rect.height / 2);
  if (!Pointer::IsAt(centre)) {
    settled_ = 0;
    Pointer::SendMove(centre);
    return false;
  }
  // A press now must not make a double-click of the one before.
  return ++settled_ >= 3 && Pointer::MayPress();
}

void DialogDriver::ClickOnce() {
  waits_ = 0;
  releases_ = Pointer::releases();
  Pointer::SendClick();
}

void DialogDriver::Start(wxDialog* shown_dialog, int check_box_id, int button_id) {
  // The dialog may live on its caller's stack and be gone before the last
  // tick: every step reads it through a weak reference.
  wxWeakRef<wxDialog> dialog(shown_dialog);
  script_.reset(new TimerScript([dialog] {
    if (dialog && dialog->IsModal()) dialog->EndModal(wxID_ABORT);
  }));
  // Nothing is sent before the window manager has put the dialog on the
  // screen in its frame: a click before that lands on no window, and a
  // busy window manager may take seconds.
  script_->Add("framed", [dialog] { return dialog && dialog->IsModal() && IsFramed(dialog); },
               TimerScript::Act());
  if (check_box_id != 0) {
    script_->Add("pointer on check box", [=] { return PointerOn(dialog, check_box_id); },
                 [this] { ClickOnce(); });
    // A loaded display can lose the click (the toolkit may not yet have
    // seen the pointer enter the box). It is sent again only once it is
    // known not to have toggled the box: its release reached the box and
    // left it clear, or no widget of ours has seen it for a long while.
    script_->Add("check box checked",
                 [=] {
                   if (!dialog) return false;
                   wxCheckBox* box =
                       dynamic_cast<wxCheckBox*>(dialog->FindWindow(check_box_id));
                   if (!box) return false;
                   if (box->IsChecked()) return true;
                   ++waits_;
                   const bool handled = Pointer::releases() > releases_;
                   if (((handled && waits_ >= 10) || waits_ >= 150) &&
                       PointerOn(dialog, check_box_id))
                     ClickOnce();
                   return false;
                 },
                 [this] { checked_ = true; });
  }
  if (button_id != 0) {
    script_->Add("pointer on button", [=] { return PointerOn(dialog, button_id); },
                 [] { Pointer::SendClick(); });
  } else {
    script_->Add("focused", [dialog] { return dialog && wxWindow::FindFocus() &&
                                              wxGetTopLevelParent(wxWindow::FindFocus()) == dialog; },
                 [this] { input_.Char(WXK_F4, wxMOD_ALT); });
  }
  // A busy display can lose the press (the window manager still placing or
  // focusing the dialog): while the dialog stays up the last action is
  // repeated now and then; a press that was taken ends the dialog at once,
  // so none is taken twice. A dialog that never ends is ended by the rescue.
  script_->Add("dialog ended",
               [=] {
                 if (!dialog || !dialog->IsModal()) return true;
                 if (++waits_ % 25 != 0) return false;
                 if (button_id == 0) {
                   input_.Char(WXK_F4, wxMOD_ALT);
                 } else if (PointerOn(dialog, button_id)) {
                   Pointer::SendClick();
                 }
                 return false;
               },
               TimerScript::Act());
  // Each step may wait long on a loaded machine; a step that never comes
  // still ends in the rescue.
  script_->set_timeout(15000);
  script_->Run(20);
}
