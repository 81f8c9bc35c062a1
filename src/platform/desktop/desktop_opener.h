#ifndef TREVANTO_PLATFORM_DESKTOP_DESKTOP_OPENER_H_
#define TREVANTO_PLATFORM_DESKTOP_DESKTOP_OPENER_H_

#include <functional>

#include <wx/string.h>

// Opens a folder in the desktop's file manager, or a web address in its
// browser, through the desktop's opener program ("xdg-open" on the PATH),
// and tells how the launch ended. The toolkit's own launchers report
// success once an opener has started, whatever it then does, and fail in
// silence, or with a box of their own, when there is none.
// GUI thread only: outcomes come on the GUI thread's event loop.
class DesktopOpener {
 public:
  // `opened` is false when the target could not be opened.
  typedef std::function<void(bool opened)> Outcome;

  // Hands `target` to the opener as its one argument, never through a
  // shell, and calls `outcome` once: at once, inside this call, with false
  // when the target is empty, there is no opener or it cannot be started;
  // else from the event loop when the opener has ended (opened when its
  // exit status is 0), or with true once it has run for kSettleMs, as an
  // opener may wait for the program it started. Nothing here blocks, and
  // the toolkit's log box stays shut.
  static void Open(const wxString& target, Outcome outcome);

  // The opener found on the PATH (absolute folders only), or "".
  static wxString FindOpener();

  // Launches whose outcome has not been delivered yet.
  static int Pending();

  static constexpr long kSettleMs = 10000;
};

#endif  // TREVANTO_PLATFORM_DESKTOP_DESKTOP_OPENER_H_
