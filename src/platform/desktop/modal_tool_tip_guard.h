#ifndef TREVANTO_PLATFORM_DESKTOP_MODAL_TOOL_TIP_GUARD_H_
#define TREVANTO_PLATFORM_DESKTOP_MODAL_TOOL_TIP_GUARD_H_

#include <vector>

#include <wx/dialog.h>
#include <wx/modalhook.h>
#include <wx/weakref.h>

typedef struct _GSignalInvocationHint GSignalInvocationHint;
typedef struct _GValue GValue;

// Keeps tool tips off a modal dialog or message box while it is up: the one
// shown when the dialog opens closes, and one for a window the dialog shuts
// off does not come up (the dialog's own controls keep theirs). GTK does
// neither by itself: it closes a tip only when the pointer leaves, presses
// or a key goes down, and it shows tips for widgets that a dialog's grab or
// a disabled window keeps from the pointer, over the dialog. Dialogs that
// the toolkit shows without the modal hook (its progress dialog) are not
// seen. A popped-up menu (a context menu, a menu of the menu bar, a
// chooser's list) takes the pointer as a modal dialog does, and GTK, which
// closes a tip as the menu pops up, brings the tip of the widget under the
// pointer back over the menu while the button is still held or the pointer
// moves beside it. So while a menu is open only a tip for a widget of an
// open menu may show. A menu is known by the window GTK shows it in,
// whoever pops it up. Registered for its lifetime. GUI thread only.
class ModalToolTipGuard : public wxModalDialogHook {
 public:
  ModalToolTipGuard();
  ~ModalToolTipGuard() override;
  ModalToolTipGuard(const ModalToolTipGuard&) = delete;
  ModalToolTipGuard& operator=(const ModalToolTipGuard&) = delete;

 protected:
  int Enter(wxDialog* dialog) override;
  void Exit(wxDialog* dialog) override;

 private:
  // Runs on every widget shown in the process.
  static int OnWidgetShown(GSignalInvocationHint* hint, unsigned n_values,
                           const GValue* values, void* self);
  // Closes `tip` unless it belongs to an open menu or, while no menu is
  // open, to the innermost open dialog.
  void Check(void* tip) const;
  // Checks every tip on the screen.
  void CheckAll() const;

  // The open modal dialogs, innermost last. Weak: a dialog that another
  // hook answers before it shows never sees Exit.
  std::vector<wxWeakRef<wxDialog>> open_;
  unsigned show_signal_ = 0;
  unsigned long show_hook_ = 0;
};

#endif  // TREVANTO_PLATFORM_DESKTOP_MODAL_TOOL_TIP_GUARD_H_
