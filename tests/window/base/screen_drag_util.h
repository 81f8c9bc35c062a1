#ifndef TREVANTO_TESTS_WINDOW_BASE_SCREEN_DRAG_UTIL_H_
#define TREVANTO_TESTS_WINDOW_BASE_SCREEN_DRAG_UTIL_H_

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/toplevel.h>
#include <wx/window.h>

#include <functional>
#include <string>
#include <vector>

#include "pointer.h"
#include "screen_probe.h"

// GUI thread only.
//
// Where the X server has the window's top-left now (a round trip, so it is
// not the toolkit's own idea of the position); (-1, -1) when not realized.
wxPoint ServerOrigin(wxWindow* window);

// Shows a top-level window and puts it exactly at `rect`: the window manager
// places a new window where it likes, later moves are honoured. True once the
// window is there and the toolkit knows it.
bool ShowAt(wxTopLevelWindow* window, const wxRect& rect);

// A new bitmap of one colour.
wxBitmap* NewSolidBitmap(int width, int height, const wxColour& colour);

// Records the left button and motion events a window receives (screen
// positions), and lets the window's own handlers run after it.
class MouseSpy {
 public:
  explicit MouseSpy(wxWindow* window);
  ~MouseSpy();
  int downs = 0;
  int ups = 0;
  int motions = 0;
  wxPoint last_motion;  // pointer's screen position at the last motion

 private:
  void OnMouse(wxMouseEvent& event);
  wxWindow* window_;
};

// Left-drags from `from` through each point of `path`, then releases. With a
// spy, each step waits until the spied window has received it (the press,
// every motion, the release); without, only until the pointer is there.
// `press_spy`, when given, is the window that takes the press in place of
// `spy`'s. False when a step did not arrive in time.
bool Drag(const wxPoint& from, const std::vector<wxPoint>& path, MouseSpy* spy,
          MouseSpy* press_spy = NULL);

#endif  // TREVANTO_TESTS_WINDOW_BASE_SCREEN_DRAG_UTIL_H_
