#include "window/client/client.h"

#include "app/trevanto_app.h"
#include "window/base/image_util.h"
#include "window/client/left_pane.h"
#include "window/client/right_pane.h"

wxBEGIN_EVENT_TABLE(Client, wxSplitterWindow)
wxEND_EVENT_TABLE()

Client::Client(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxSplitterWindow(parent, id, pos, size, wxSP_3D) {
  // Each pane owns a bitmap of its own.
  LeftPane* left = new LeftPane(
      ImageUtil::GetBitmapResourceP("image/client/client_bg.png", wxBITMAP_TYPE_PNG), this,
      wxID_ANY, wxDefaultPosition, wxDefaultSize);
  RightPane* right = new RightPane(
      ImageUtil::GetBitmapResourceP("image/client/client_bg.png", wxBITMAP_TYPE_PNG), this,
      wxID_ANY, wxDefaultPosition, wxDefaultSize);
  if (!IsSplit()) {
    SplitVertically(left, right, 200);
    // The navigation pane takes a fifth of every change of width.
    SetSashGravity(0.2);
    SetMinimumPaneSize(1);
  }
  SetMinSize(wxSize(800, 450));

  // Published only now that both panes are complete.
  TrevantoApp& app = wxGetApp();
  app.left_pane_ = left;
  app.right_pane_ = right;
}

Client::~Client() {}
