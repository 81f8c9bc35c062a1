#ifndef TREVANTO_PLATFORM_DESKTOP_DRAG_POINTER_H_
#define TREVANTO_PLATFORM_DESKTOP_DRAG_POINTER_H_

#include <wx/gdicmn.h>

// The pointer for a window that follows it during a drag. GUI thread only.
//
// The toolkit's windows, and its mouse capture, take pointer motion as
// hints: GDK hands on one motion and then drops every later one until the
// program asks where the pointer is through a window. The toolkit asks only
// once a motion's handling is over, and then lets through only motions made
// after that; so every motion made while the handler worked (a resize of the
// main window takes longer than a hand's 16-50 ms between motions) is lost,
// and when it was the drag's last one, none follows while the pointer rests.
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
