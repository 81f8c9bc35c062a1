#ifndef TREVANTO_WINDOW_TOOL_PROGRESS_LINE_H_
#define TREVANTO_WINDOW_TOOL_PROGRESS_LINE_H_

#include <wx/event.h>
#include <wx/stattext.h>
#include <wx/string.h>
#include <wx/window.h>

// The progress dialog's message line while an export shows its texts. It
// takes the place of the dialog's own text, with its place, size, font and
// colour, and draws its one line of text itself: a new text only asks for a
// repaint. A native label asks for the whole dialog to be laid out again at
// every new text, and with it for the window's place on the screen, in
// round trips to the display server, once a frame while the texts change.
// Its size stays as given, whatever the text.
//
// GUI thread only.
class ProgressLine : public wxStaticTextBase {
 public:
  // Puts a new line in the place of `label` (in its parent's sizer too, at
  // `size`, which keeps its top-left) and hides `label`, which stays: its
  // dialog refers to it. NULL when `label` has no parent.
  static ProgressLine* StandIn(wxStaticText* label, const wxSize& size);

  void SetLabel(const wxString& label) override;
  // The font and colours of the label it stands in for, as the theme gave
  // them: the drawing context asks for them at every repaint, and the theme
  // takes longer to answer than the text takes to draw.
  wxVisualAttributes GetDefaultAttributes() const override { return attributes_; }

 protected:
  wxString WXGetVisibleLabel() const override { return visible_; }
  void WXSetVisibleLabel(const wxString& label) override;
  wxSize DoGetBestClientSize() const override;

 private:
  ProgressLine(wxStaticText* label, const wxSize& size);
  void OnPaint(wxPaintEvent& event);

  wxVisualAttributes attributes_;
  // The text as shown: the label without its mnemonic marks.
  wxString visible_;
};

#endif  // TREVANTO_WINDOW_TOOL_PROGRESS_LINE_H_
