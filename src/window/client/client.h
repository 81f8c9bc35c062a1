#ifndef TREVANTO_WINDOW_CLIENT_CLIENT_H_
#define TREVANTO_WINDOW_CLIENT_CLIENT_H_

#include <wx/event.h>
#include <wx/splitter.h>

// The client area of the main frame: the navigation pane on the left and
// the right pane beside it, split vertically. GUI thread only.
class Client : public wxSplitterWindow {
 public:
  Client(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
         const wxSize& size = wxDefaultSize);
  virtual ~Client();

 private:
  wxDECLARE_EVENT_TABLE();
};

#endif  // TREVANTO_WINDOW_CLIENT_CLIENT_H_
