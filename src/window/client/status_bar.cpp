/*
 * Builds the bottom strip as a horizontal sizer holding a 10-pixel spacer and one white,
 * vertically centred label. The label starts empty, and whoever holds label_ sets its text later.
 */
#include "window/client/status_bar.h"

#include <wx/colour.h>
#include <wx/font.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

wxBEGIN_EVENT_TABLE(StatusBar, wxPanel)
wxEND_EVENT_TABLE()

StatusBar::StatusBar(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                     const wxSize& size)
    : label_(NULL) {
  wxPanel::Create(parent, id, pos, size, wxTAB_TRAVERSAL | wxBORDER_NONE);

  wxBoxSizer* sizer = new wxBoxSizer(wxHORIZONTAL);
  SetSizer(sizer);
  sizer->AddSpacer(10);

  // No fixed width: the label grows with every new text it is given.
  label_ = new wxStaticText(this, wxID_ANY, "", wxDefaultPosition,
                            wxDefaultSize, 0);
  // The label has no fixed size, so each text set later is measured in this 12-point font.
  label_->SetFont(wxFont(12, wxFONTFAMILY_ROMAN, wxFONTSTYLE_NORMAL,
                         wxFONTWEIGHT_NORMAL, false, ""));
  label_->SetForegroundColour(wxColour(255, 255, 255, 255));
  sizer->Add(label_, 0, wxALIGN_CENTER_VERTICAL, 0);
}

StatusBar::~StatusBar() {}
