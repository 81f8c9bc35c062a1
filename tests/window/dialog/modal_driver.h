#ifndef TREVANTO_TESTS_WINDOW_DIALOG_MODAL_DRIVER_H_
#define TREVANTO_TESTS_WINDOW_DIALOG_MODAL_DRIVER_H_

#include <functional>
#include <string>
#include <vector>

#include <wx/dialog.h>
#include <wx/dirdlg.h>
#include <wx/gdicmn.h>
#include <wx/modalhook.h>
#include <wx/timer.h>

#include "timer_script.h"

typedef struct _GtkWidget GtkWidget;

// GUI thread only: the script runs from a timer on the GUI thread's loop.
//
// Drives modal dialogs that are shown for real, nested ones included, from
// a timer with the real pointer: the test's own code is blocked in
// ShowModal. A step that waits too long fails the script; then every open
// modal dialog is ended, innermost first, so the test never hangs.
class ModalDriver : private wxModalDialogHook {
 public:
  typedef std::function<bool()> Ready;
  typedef std::function<void()> Act;
  // A screen point, or (-1, -1) while there is none yet.
  typedef std::function<wxPoint()> Where;

  ModalDriver();
  ~ModalDriver();

  void Wait(const std::string& name, Ready ready, Act act = Act());
  // Puts the pointer on `where` until it stays there.
  void Point(const std::string& name, Where where);
  // Puts the pointer on `where` until it stays there, clicks, then waits
  // for `done`. A press lost to a busy display is repeated now and then,
  // only while `done` does not hold.
  void Click(const std::string& name, Where where, Ready done);
  void Run();

  bool finished() const { return script_.finished(); }
  // Empty while every step went well; else the step that timed out.
  std::string failed() const { return script_.failed_step(); }

 private:
  // Moves the pointer towards `where`; true once it has stayed there.
  bool Settled(const Where& where);
  // Shows every dialog for real and keeps the list of open ones: native
  // dialogs are not among the top-level windows.
  int Enter(wxDialog* dialog) override;
  void Exit(wxDialog* dialog) override;
  void Rescue();
  void OnRescueTick(wxTimerEvent& event);

  TimerScript script_;
  wxTimer rescue_timer_;
  int settled_ = 0;
  int waits_ = 0;
};

// The centre of a window on the screen; (-1, -1) unless it is on screen.
wxPoint ScreenCentre(wxWindow* window);
// The modal dialogs open now, innermost last, as a ModalDriver saw them.
const std::vector<wxDialog*>& OpenModals();
// The innermost shown modal dialog of class T, or NULL.
template <class T>
T* ShownModal() {
  const std::vector<wxDialog*>& open = OpenModals();
  for (auto it = open.rbegin(); it != open.rend(); ++it) {
    T* dialog = dynamic_cast<T*>(*it);
    if (dialog && dialog->IsShownOnScreen()) return dialog;
  }
  return NULL;
}

// The GTK folder chooser behind a wxDirDialog.
wxString ChooserFolder(wxDirDialog* chooser);  // its current folder
// Screen centre of its button that accepts the folder; (-1, -1) if none.
wxPoint ChooserAcceptButton(wxDirDialog* chooser);
// The frame the window manager put around a top-level GTK window, from the
// display server; empty before it is on the screen.
wxRect ServerFrame(GtkWidget* toplevel);
// Where the window manager stacks a top-level window among the others
// (higher is above); -1 when it does not list it.
int StackingIndex(GtkWidget* toplevel);

#endif  // TREVANTO_TESTS_WINDOW_DIALOG_MODAL_DRIVER_H_
