#ifndef TREVANTO_WINDOW_CLIENT_STATUS_BAR_H_
#define TREVANTO_WINDOW_CLIENT_STATUS_BAR_H_

#include <wx/event.h>
#include <wx/panel.h>

class wxStaticText;

// The one-line strip at the bottom of the main frame. Its text is written
// directly by the scan and the check-count hints through `label_`.
// GUI thread only.
class StatusBar : public wxPanel {
 public:
  StatusBar(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
            const wxSize& size = wxDefaultSize);
  virtual ~StatusBar();

  wxStaticText* label_;

 private:
  wxDECLARE_EVENT_TABLE();
};

#endif  // TREVANTO_WINDOW_CLIENT_STATUS_BAR_H_
