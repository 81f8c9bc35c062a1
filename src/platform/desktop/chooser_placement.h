#ifndef TREVANTO_PLATFORM_DESKTOP_CHOOSER_PLACEMENT_H_
#define TREVANTO_PLATFORM_DESKTOP_CHOOSER_PLACEMENT_H_

class wxDialog;
class wxWindow;

// Size and place of a native folder chooser. GTK gives its chooser a size
// of its own, reckoned from the font (1096 x 775 here), which is taller
// than many screens, and the toolkit's size and move calls do nothing to a
// native dialog. This sizes it to fit the display and centres it on a
// window, kept inside the display's free area with room for the window
// manager's frame.
// GUI thread only.
class ChooserPlacement {
 public:
  // Call before the chooser is shown.
  static void FitOnDisplay(wxDialog* chooser, wxWindow* over);
};

#endif  // TREVANTO_PLATFORM_DESKTOP_CHOOSER_PLACEMENT_H_
