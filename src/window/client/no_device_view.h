#ifndef TREVANTO_WINDOW_CLIENT_NO_DEVICE_VIEW_H_
#define TREVANTO_WINDOW_CLIENT_NO_DEVICE_VIEW_H_

#include <wx/bitmap.h>
#include <wx/custombgwin.h>
#include <wx/panel.h>

// The help page shown while no device is recognised. GUI thread only.
class NoDeviceView : public wxCustomBackgroundWindow<wxPanel> {
 public:
  // Takes ownership of `background` (NULL allowed).
  NoDeviceView(wxBitmap* background, wxWindow* parent, wxWindowID id,
               const wxPoint& pos = wxDefaultPosition,
               const wxSize& size = wxDefaultSize);
  virtual ~NoDeviceView();

  // The help text before translation.
  static const char kHelpText[];

 private:
  wxBitmap* background_;
};

#endif  // TREVANTO_WINDOW_CLIENT_NO_DEVICE_VIEW_H_
