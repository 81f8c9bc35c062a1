#ifndef TREVANTO_APP_TREVANTO_APP_H_
#define TREVANTO_APP_TREVANTO_APP_H_

#include <wx/app.h>
#include <wx/event.h>
#include <wx/intl.h>
#include <wx/timer.h>

#include "core/check_for_update_event.h"

class TrevantoFrame;
class ToolBar;
class TQTitleBar;
class LeftPane;
class RightPane;
class NoDeviceView;
class DeviceInfoView;
class DeviceContentView;
class StatusBar;
class wxButton;
class wxComboBox;
class wxDataViewListCtrl;
class wxListView;
class wxMenu;
class wxPanel;
class wxProgressDialog;
class wxSplitterWindow;
class wxTreeCtrl;

// The application object: the start-up sequence and the window registry.
//
// GUI thread only, with one exception: the workers read the registry's
// tool_bar_ and left_pane_ through Handshake's target resolver, under the
// event's handshake mutex (ID_DETECT_DEVICE_COMPLETED under the handshake
// state lock); they never touch the windows themselves.
class TrevantoApp : public wxApp {
 public:
  TrevantoApp();
  virtual ~TrevantoApp();

  virtual bool OnInit() wxOVERRIDE;

  void SelectLanguage(int language);
  void OnShowFrame(wxTimerEvent& event);

  // The window registry: non-owning, written by the windows themselves as
  // they are built (the frame, panes and pages set their own and their
  // chief controls'), never cleared when they are destroyed; the one
  // exception is progress_dialog_, which the tool bar's ExportRun sets when
  // a run's dialog opens and clears when it goes.
  TrevantoFrame* trevanto_frame_;
  ToolBar* tool_bar_;
  TQTitleBar* title_bar_;
  LeftPane* left_pane_;
  wxComboBox* selection_combo_box_;
  wxButton* refresh_button_;
  wxTreeCtrl* navigation_tree_ctrl_;
  RightPane* right_pane_;
  NoDeviceView* no_device_view_;
  DeviceInfoView* device_info_view_;
  DeviceContentView* device_content_view_;
  wxSplitterWindow* public_view_;
  wxPanel* filter_panel_;
  wxDataViewListCtrl* genre_filter_list_view_;
  wxDataViewListCtrl* artist_filter_list_view_;
  wxDataViewListCtrl* album_filter_list_view_;
  wxDataViewListCtrl* public_list_view_;
  wxDataViewListCtrl* camera_roll_list_view_;
  wxListView* camera_roll_icon_view_;
  wxDataViewListCtrl* photo_list_view_;
  wxListView* photo_icon_view_;
  StatusBar* status_bar_;
  wxProgressDialog* progress_dialog_;
  wxMenu* edit_menu_;

  wxTimer timer_;
  wxLocale locale_;

  // Milliseconds the splash stays up and the frame waits.
  static const int kSplashTimeout = 3000;

 protected:
  // The registry's event targets for the worker handshakes.
  static void InstallHandshakeTargets();

 private:
  wxDECLARE_EVENT_TABLE();
};

wxDECLARE_APP(TrevantoApp);

#endif  // TREVANTO_APP_TREVANTO_APP_H_
