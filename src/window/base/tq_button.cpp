#include "window/base/tq_button.h"

#include <wx/dcclient.h>

#include "window/base/button_face.h"
#include "window/base/parent_slice.h"

wxIMPLEMENT_DYNAMIC_CLASS(TQButton, wxControl);

wxBEGIN_EVENT_TABLE(TQButton, wxControl)
  EVT_PAINT(TQButton::OnPaint)
  EVT_ERASE_BACKGROUND(TQButton::OnEraseBackground)
  EVT_SET_FOCUS(TQButton::OnFocusChanged)
  EVT_KILL_FOCUS(TQButton::OnFocusChanged)
  EVT_ENTER_WINDOW(TQButton::OnEnterWindow)
  EVT_LEAVE_WINDOW(TQButton::OnLeaveWindow)
  EVT_LEFT_DOWN(TQButton::OnLeftDown)
  EVT_LEFT_UP(TQButton::OnLeftUp)
wxEND_EVENT_TABLE()

TQButton::TQButton()
    : background_(NULL),
      normal_(NULL),
      current_(NULL),
      pressed_(NULL),
      focus_(NULL),
      disabled_(NULL),
      state_(0) {}

TQButton::TQButton(wxBitmap* background, wxBitmap* normal, wxBitmap* current,
                   wxBitmap* pressed, wxWindow* parent, int id,
                   const wxPoint& pos, wxBitmap* focus, wxBitmap* disabled)
    : background_(background),
      normal_(normal),
      current_(current),
      pressed_(pressed),
      focus_(focus),
      disabled_(disabled),
      state_(0) {
  Create(parent, id, pos);
}

TQButton::~TQButton() {
  delete normal_;
  normal_ = NULL;
  delete current_;
  current_ = NULL;
  delete pressed_;
  pressed_ = NULL;
  delete focus_;
  focus_ = NULL;
  delete disabled_;
  disabled_ = NULL;
  // background_ is the parent's.
}

bool TQButton::Create(wxWindow* parent, int id, const wxPoint& pos) {
  // Without a usable face the control is still made, with no area.
  const wxSize size = TQButtonFaceSize(normal_, "TQButton::Create()");
  if (!wxControl::Create(parent, id, pos, size, wxBORDER_NONE,
                         wxDefaultValidator, "control"))
    return false;
  pointer_block_.Watch(this, [this] { OnPointerBlocked(); });
  return true;
}

bool TQButton::Enable(bool enable) {
  const bool result = wxControl::Enable(enable);
  Update();
  Refresh();
  return result;
}

wxSize TQButton::DoGetBestSize() const {
  return TQButtonFaceSize(normal_, "TQButton::DoGetBestSize()");
}

void TQButton::Repaint() {
  Refresh(true, NULL);
  Update();
}

void TQButton::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  wxBitmap* overlay = NULL;
  const char* check = NULL;
  if (IsThisEnabled()) {
    if (state_ == 1) {
      overlay = current_;
      check = "current->IsOk()";
    } else if (state_ == 2) {
      overlay = pressed_;
      check = "pressed->IsOk()";
    } else if (state_ == 0 && HasFocus()) {
      overlay = focus_;
      check = "focus->IsOk()";
    }
  } else {
    overlay = disabled_;
    check = "disabled->IsOk()";
  }
  TQPaintButtonFaces(dc, normal_, overlay, check, "TQButton::OnPaint()");
}

void TQButton::OnEraseBackground(wxEraseEvent& event) {
  TQEraseWithParentSlice(this, background_, event, "TQButton");
}

void TQButton::OnFocusChanged(wxFocusEvent& event) {
  Repaint();
  event.Skip();
}

void TQButton::OnEnterWindow(wxMouseEvent& event) {
  // Under a modal dialog the pointer is not the button's to hover.
  if (!pointer_block_.blocked()) {
    state_ = 1;
    Repaint();
  }
  event.Skip();
}

void TQButton::OnLeaveWindow(wxMouseEvent& event) {
  state_ = 0;
  Repaint();
  event.Skip();
}

void TQButton::OnPointerBlocked() {
  // No leave comes while a modal dialog has the pointer, and a press is
  // abandoned: the button goes back to its normal face. Only queued here:
  // this runs inside the toolkit's change of grab or sensitivity.
  if (state_ == 0) return;
  state_ = 0;
  Refresh(true, NULL);
}

void TQButton::OnLeftDown(wxMouseEvent& event) {
  state_ = 2;
  Repaint();
  event.Skip();
}

void TQButton::OnLeftUp(wxMouseEvent& event) {
  // GTK hands the release to the control that took the press even when the
  // pointer has left it; like a release elsewhere, it must not touch the
  // state (the pointer is not over the button).
  if (!GetClientRect().Contains(event.GetPosition())) {
    event.Skip();
    return;
  }
  if (state_ == 2) {
    wxCommandEvent click(wxEVT_COMMAND_BUTTON_CLICKED, GetId());
    click.SetEventObject(this);
    GetEventHandler()->ProcessEvent(click);
  }
  // The click may have opened a dialog that took the pointer.
  state_ = pointer_block_.blocked() ? 0 : 1;
  Repaint();
  event.Skip();
}
