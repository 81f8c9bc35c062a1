#ifndef TREVANTO_TESTS_HARNESS_SCREEN_PROBE_H_
#define TREVANTO_TESTS_HARNESS_SCREEN_PROBE_H_

#include <string>

#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/window.h>

// What the screen shows in `rect` (screen coordinates), read from the X
// server's root window: the windows as the user sees them, shapes included,
// with no toolkit surface in between.
wxImage GrabScreen(const wxRect& rect);
// The name of the pointer's shape the X server shows now, from the cursor
// theme ("watch" for the busy pointer, "left_ptr" for the plain arrow); ""
// for an unnamed one. Any thread: it reads through a display connection of
// its own, so it tells what the user sees also while the GUI thread is
// blocked.
std::string ShownCursorName();
// The colour of one screen pixel.
wxColour ScreenPixel(const wxPoint& screen);
// The colour the screen shows at `point` of `window`'s client area.
wxColour ScreenPixel(wxWindow* window, const wxPoint& point);
// "r,g,b" for messages.
std::string ColourText(const wxColour& colour);
// True when both colours are valid and match within `tolerance` per channel
// (a screen depth below 24 bits rounds).
bool SameColour(const wxColour& a, const wxColour& b, int tolerance = 0);

#endif  // TREVANTO_TESTS_HARNESS_SCREEN_PROBE_H_
