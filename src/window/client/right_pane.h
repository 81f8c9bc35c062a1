#ifndef TREVANTO_WINDOW_CLIENT_RIGHT_PANE_H_
#define TREVANTO_WINDOW_CLIENT_RIGHT_PANE_H_

#include <wx/bitmap.h>
#include <wx/custombgwin.h>
#include <wx/panel.h>

class NoDeviceView;
class DeviceInfoView;
class DeviceContentView;

// What the right pane shows. 3-7 are the content page with the sub-view
// (a ContentViewId) of the value minus 3.
enum RightPaneViewId {
  VIEW_NO_DEVICE = 0,
  VIEW_DEVICE_INFO = 1,
  VIEW_DEVICE_CONTENT = 2,
  VIEW_PUBLIC = 3,
  VIEW_CAMERA_ROLL_ICON = 4,
  VIEW_CAMERA_ROLL_LIST = 5,
  VIEW_PHOTO_ICON = 6,
  VIEW_PHOTO_LIST = 7,
};

// The view switch of the client area: at most one of its three pages is
// visible. GUI thread only; the thumbnail hand-off asks it which page is up.
class RightPane : public wxCustomBackgroundWindow<wxPanel> {
 public:
  // Takes ownership of `background` (NULL allowed).
  RightPane(wxBitmap* background, wxWindow* parent, wxWindowID id,
            const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);
  virtual ~RightPane();

  // `view` is a RightPaneViewId; any other value hides every page.
  void TQShowView(int view);
  bool TQIsShown(int view);

  NoDeviceView* no_device_page_;
  DeviceInfoView* device_info_page_;
  DeviceContentView* device_content_page_;
  wxBitmap* background_;

 private:
  wxDECLARE_EVENT_TABLE();
};

#endif  // TREVANTO_WINDOW_CLIENT_RIGHT_PANE_H_
