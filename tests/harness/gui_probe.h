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
// Waits until the window manager has framed the shown `window` and the
// toolkit has taken the frame in: its size is the display server's plus the
// frame's extents, and more than a few pixels. While a window is framed it
// passes through a size of one or two pixels, so a test that measures
// layout waits for this after Show.
bool WaitFramed(wxTopLevelWindow* window, long timeout_ms = 15000);
// Forgets every window of the registry, for a test that builds a new set.
void ClearRegistry();

#endif  // TREVANTO_TESTS_HARNESS_GUI_PROBE_H_
