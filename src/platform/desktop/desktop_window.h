#ifndef TREVANTO_PLATFORM_DESKTOP_DESKTOP_WINDOW_H_
#define TREVANTO_PLATFORM_DESKTOP_DESKTOP_WINDOW_H_

#include <wx/gdicmn.h>

class wxTopLevelWindow;

// What the window manager offers for a top-level window the program
// decorates itself, and where it has put it. GUI thread only.
class DesktopWindow {
 public:
  // A borderless window gets no maximize from the window manager unless it
  // is resizable and offered every window-manager function (move, resize,
  // minimize, maximize, close). Call it once the window has been shown;
  // false when it has no native window yet.
  static bool OfferAllFunctions(wxTopLevelWindow* window);

  // The window's top-left on the screen as the display server has it (a
  // round trip); false while the window is not mapped.
  static bool ScreenOrigin(const wxTopLevelWindow* window, wxPoint* origin);

  // Lays out what has changed in the shown window and paints it now (a
  // round trip). The toolkit's own Update() paints without laying out: a
  // bar moved or a text changed since the last frame would be painted
  // where it was.
  static void PaintNow(wxTopLevelWindow* window);
};

#endif  // TREVANTO_PLATFORM_DESKTOP_DESKTOP_WINDOW_H_
