#include "window/tool/progress_line.h"

#include <wx/dcclient.h>
#include <wx/sizer.h>

ProgressLine::ProgressLine(wxStaticText* label, const wxSize& size) {
  // Its font and colours are the label's, as the theme gave them to it.
  attributes_.font = label->GetFont();
  attributes_.colFg = label->GetForegroundColour();
  attributes_.colBg = label->GetBackgroundColour();
  // Nothing of its own under the text: the dialog's background shows
  // through, and no drawing context is made at each repaint only to send
  // an erase event that nothing handles.
  SetBackgroundStyle(wxBG_STYLE_SYSTEM);
  wxControl::Create(label->GetParent(), wxID_ANY, label->GetPosition(), size,
                    wxBORDER_NONE);
  Bind(wxEVT_PAINT, &ProgressLine::OnPaint, this);
}

ProgressLine* ProgressLine::StandIn(wxStaticText* label, const wxSize& size) {
  if (label == NULL || label->GetParent() == NULL) return NULL;
  ProgressLine* line = new ProgressLine(label, size);
  if (wxSizer* sizer = label->GetContainingSizer()) sizer->Replace(label, line);
  label->Hide();
  return line;
}

void ProgressLine::SetLabel(const wxString& label) {
  if (label == GetLabel()) return;
  wxStaticTextBase::SetLabel(label);
  WXSetVisibleLabel(label);
  Refresh();
}

void ProgressLine::WXSetVisibleLabel(const wxString& label) {
  visible_ = RemoveMnemonics(label);
}

wxSize ProgressLine::DoGetBestClientSize() const { return GetTextExtent(visible_); }

void ProgressLine::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  // At the top left, as the native label sets its text.
  dc.DrawText(visible_, 0, 0);
}
