#include "window/tool/progress_line.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

ProgressLine::ProgressLine(wxWindow* parent, const wxRect& rect)
    // At the top left, as the native label sets its text; a new text never
    // changes its size.
    : wxGenericStaticText(parent, wxID_ANY, wxEmptyString, rect.GetPosition(),
                          rect.GetSize(), wxST_NO_AUTORESIZE | wxALIGN_LEFT) {
  // Nothing of its own under the text: the dialog's background shows
  // through, and no drawing context is made at each repaint only to send
  // an erase event that nothing handles.
  SetBackgroundStyle(wxBG_STYLE_SYSTEM);
}

ProgressLine* ProgressLine::StandIn(wxStaticText* label, const wxSize& size) {
  wxWindow* parent = label ? label->GetParent() : NULL;
  if (parent == NULL) return NULL;
  ProgressLine* line = new ProgressLine(parent, wxRect(label->GetPosition(), size));
  // The label's font and colour are the theme's for a label: kept, so that
  // neither is asked of the theme again.
  line->SetFont(label->GetFont());
  line->SetForegroundColour(label->GetForegroundColour());
  if (wxSizer* sizer = label->GetContainingSizer()) sizer->Replace(label, line);
  label->Hide();
  return line;
}
