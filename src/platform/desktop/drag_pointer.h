#ifndef TREVANTO_PLATFORM_DESKTOP_DRAG_POINTER_H_
#define TREVANTO_PLATFORM_DESKTOP_DRAG_POINTER_H_

#include <wx/gdicmn.h>

// The pointer for a window that follows it during a drag. GUI thread only.
//
// The toolkit's windows, and its mouse capture, take pointer motion as
// hints: GDK hands on one motion and then drops every later one until the
// program asks where the pointer is through a window. GTK asks only once a
// motion has been through every handler, and then lets through only the
// motions made after its question; so every motion made while a handler
// worked (a resize of the main window takes 35-75 ms, a hand moves every
// 16-50 ms) is lost, and when it was the drag's last one, none follows while
// the pointer rests.
class DragPointer {
 public:
  // The pointer's screen position now. Asked the way that lets the next
  // motion through: call it first in a motion handler, before the slow work.
  static wxPoint Position();

  // Where the pointer was for the button event being handled (the display
  // server's own screen point, right however the window has moved since the
  // event was made); the pointer now when no button event is being handled.
  static wxPoint ButtonEventPoint();
};

#endif  // TREVANTO_PLATFORM_DESKTOP_DRAG_POINTER_H_
