#ifndef TREVANTO_WINDOW_TOOL_PROGRESS_LINE_H_
#define TREVANTO_WINDOW_TOOL_PROGRESS_LINE_H_

// The port's text first: the generic one's header keeps it out otherwise.
#include <wx/stattext.h>
#include <wx/generic/stattextg.h>

// The progress dialog's message line while an export shows its texts. It
// takes the place of the dialog's own text, with its place, size, font and
// colour, and draws its text itself: a new text then only asks for a
// repaint. A native label asks the whole dialog to be laid out again at
// every new text, and with it the window's geometry on the screen, in round
// trips to the display server, once a frame while the texts change.
//
// GUI thread only.
class ProgressLine : public wxGenericStaticText {
 public:
  // Puts a new line in the place of `label` (in its parent's sizer too, at
  // `size`, which keeps its top-left) and hides `label`, which stays: its
  // dialog refers to it. NULL when `label` has no parent.
  static ProgressLine* StandIn(wxStaticText* label, const wxSize& size);

 private:
  ProgressLine(wxWindow* parent, const wxRect& rect);
};

#endif  // TREVANTO_WINDOW_TOOL_PROGRESS_LINE_H_
