#ifndef TREVANTO_TESTS_HARNESS_GUI_PROBE_H_
#define TREVANTO_TESTS_HARNESS_GUI_PROBE_H_

#include <wx/gdicmn.h>

class wxMenu;
class wxTopLevelWindow;

// Whether `menu` is popped up on screen now.
bool MenuShown(wxMenu* menu);
// Screen centre of item `id` of a popped-up menu; (-1, -1) when it is not
// on screen.
wxPoint MenuItemCentre(wxMenu* menu, int id);
// Whether the window manager has framed the shown `window` and the toolkit
// has taken the frame in: the server has mapped it inside its frame, and its
// size is the server's plus the frame's extents, and more than a few pixels.
// Until the window manager has framed a window it is not on the screen and
// may pass through a size of one or two pixels, so input sent before this
// lands on no window.
// For timers that drive a modal dialog; it never waits.
bool IsFramed(wxTopLevelWindow* window);
// Waits until IsFramed: a test that measures layout waits for this after
// Show.
bool WaitFramed(wxTopLevelWindow* window, long timeout_ms = 15000);
// Forgets every window of the registry, for a test that builds a new set.
void ClearRegistry();

#endif  // TREVANTO_TESTS_HARNESS_GUI_PROBE_H_
