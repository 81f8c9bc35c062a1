#include "window/base/tq_menu_button.h"

#include <wx/dcclient.h>

#include "window/base/button_face.h"
#include "window/base/parent_slice.h"

wxIMPLEMENT_DYNAMIC_CLASS(TQMenuButton, wxControl);

wxBEGIN_EVENT_TABLE(TQMenuButton, wxControl)
  EVT_PAINT(TQMenuButton::OnPaint)
  EVT_ERASE_BACKGROUND(TQMenuButton::OnEraseBackground)
  EVT_ENTER_WINDOW(TQMenuButton::OnEnterWindow)
  EVT_LEAVE_WINDOW(TQMenuButton::OnLeaveWindow)
  EVT_LEFT_DOWN(TQMenuButton::OnLeftDown)
wxEND_EVENT_TABLE()

TQMenuButton::TQMenuButton()
    : menu_(NULL),
      background_(NULL),
      normal_(NULL),
      hover_(NULL),
      activate_(NULL),
      disabled_(NULL),
      state_(0),
      hover_tracking_(1) {}

TQMenuButton::TQMenuButton(wxMenu* menu, wxBitmap* background, wxBitmap* normal,
                           wxBitmap* activate, wxWindow* parent, int id,
                           const wxPoint& pos, wxBitmap* hover,
                           wxBitmap* disabled)
    : menu_(menu),
      background_(background),
      normal_(normal),
      hover_(hover),
      activate_(activate),
      disabled_(disabled),
      state_(0),
      hover_tracking_(1) {
  Create(parent, id, pos);
}

TQMenuButton::~TQMenuButton() {
  delete normal_;
  normal_ = NULL;
  delete hover_;
  hover_ = NULL;
  delete activate_;
  activate_ = NULL;
  delete disabled_;
  disabled_ = NULL;
  delete menu_;
  menu_ = NULL;
  // background_ is the menu bar's.
}

bool TQMenuButton::Create(wxWindow* parent, int id, const wxPoint& pos) {
  // Without a usable face the control is still made, with no area.
  const wxSize size = TQButtonFaceSize(normal_, "TQMenuButton::Create()");
  if (!wxControl::Create(parent, id, pos, size, wxBORDER_NONE,
                         wxDefaultValidator, "control"))
    return false;
  pointer_block_.Watch(this, [this] { OnPointerBlocked(); });
  return true;
}

bool TQMenuButton::Enable(bool enable) {
  const bool result = wxControl::Enable(enable);
  Refresh();
  Update();
  return result;
}

wxSize TQMenuButton::DoGetBestSize() const {
  return TQButtonFaceSize(normal_, "TQMenuButton::DoGetBestSize()");
}

void TQMenuButton::Repaint() {
  Refresh(true, NULL);
  Update();
}

void TQMenuButton::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  wxBitmap* overlay = NULL;
  const char* check = NULL;
  if (IsThisEnabled()) {
    if (state_ == 1) {
      overlay = hover_;
      check = "hover->IsOk()";
    } else if (state_ == 2) {
      overlay = activate_;
      check = "activate->IsOk()";
    }
  } else {
    overlay = disabled_;
    check = "disabled->IsOk()";
  }
  TQPaintButtonFaces(dc, normal_, overlay, check, "TQMenuButton::OnPaint()");
}

void TQMenuButton::OnEraseBackground(wxEraseEvent& event) {
  TQEraseWithParentSlice(this, background_, event, "TQMenuButton");
}

void TQMenuButton::OnEnterWindow(wxMouseEvent& event) {
  // Under a modal dialog the pointer is not the button's to hover.
  if (hover_tracking_ && !pointer_block_.blocked()) {
    state_ = 1;
    Repaint();
  }
  event.Skip();
}

void TQMenuButton::OnLeaveWindow(wxMouseEvent& event) {
  if (hover_tracking_) {
    state_ = 0;
    Repaint();
  }
  event.Skip();
}

void TQMenuButton::OnPointerBlocked() {
  // No leave comes while a modal dialog has the pointer. The activate face
  // of an open menu is the bar's (its menu's own grab blocks the button
  // too). Only queued here: this runs inside the toolkit's change of grab
  // or sensitivity.
  if (!hover_tracking_ || state_ != 1) return;
  state_ = 0;
  Refresh(true, NULL);
}

void TQMenuButton::OnLeftDown(wxMouseEvent& event) {
  // The bar's handler runs the whole menu before this returns.
  wxCommandEvent click(wxEVT_COMMAND_BUTTON_CLICKED, GetId());
  click.SetEventObject(this);
  GetEventHandler()->ProcessEvent(click);
  event.Skip();
}
