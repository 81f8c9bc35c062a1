#include "window/base/tq_fixed_dialog_base.h"

#include <wx/custombgwin.h>
#include <wx/settings.h>
#include <wx/utils.h>

#include "window/base/kit_assert.h"
#include "window/base/round_rect_shape.h"
#include "window/base/tq_button.h"

wxIMPLEMENT_DYNAMIC_CLASS(TQFixedDialogBase, wxDialog);

wxBEGIN_EVENT_TABLE(TQFixedDialogBase, wxDialog)
  EVT_BUTTON(ID_DIALOG_CLOSE_BUTTON, TQFixedDialogBase::OnCloseClick)
  EVT_CHAR_HOOK(TQFixedDialogBase::OnCharHook)
wxEND_EVENT_TABLE()

namespace {
// A panel that tiles a background bitmap (the plain panel does not here).
typedef wxCustomBackgroundWindow<wxPanel> BackgroundPanel;
}  // namespace

TQFixedDialogBase::TQFixedDialogBase()
    : panel_(NULL),
      title_text_(NULL),
      close_button_(NULL),
      drag_offset_(0, 0),
      background_(NULL),
      reserved_(25),
      round_all_(true),
      radius_(12.0),
      title_pos_(10, 5),
      close_margin_(10, 6) {
  for (int i = 0; i < 5; ++i) close_faces_[i] = NULL;
}

TQFixedDialogBase::TQFixedDialogBase(
    wxBitmap* background, wxBitmap* closeNormal, wxBitmap* closeHover,
    wxBitmap* closePressed, wxWindow* parent, int id, const wxString& title,
    const wxPoint& pos, wxBitmap* closeFocus, wxBitmap* closeDisabled,
    int reserved, bool roundAll, double radius, const wxSize& titlePos,
    const wxSize& closeMargin)
    : panel_(NULL),
      title_text_(NULL),
      close_button_(NULL),
      drag_offset_(0, 0),
      background_(background),
      reserved_(reserved),
      round_all_(roundAll),
      radius_(radius),
      title_pos_(titlePos),
      close_margin_(closeMargin) {
  close_faces_[0] = closeNormal;
  close_faces_[1] = closeHover;
  close_faces_[2] = closePressed;
  close_faces_[3] = closeFocus;
  close_faces_[4] = closeDisabled;
  Create(parent, id, title, pos);
}

TQFixedDialogBase::~TQFixedDialogBase() {
  // The buttons paint from this background until they are gone: destroy
  // them before it, not after, in the base destructor.
  DestroyChildren();
  delete background_;
  background_ = NULL;
}

bool TQFixedDialogBase::Create(wxWindow* parent, int id,
                               const wxString& title, const wxPoint& pos) {
  TQ_KIT_CHECK_TEXT(background_ != NULL, "TQFixedDialogBase::Create()",
                    "background != NULL");
  // Without a picture the dialog has no size to take: no window is made,
  // and no button takes over the faces it was given.
  if (background_ == NULL) {
    ReleaseCloseFaces();
    return false;
  }
  TQ_KIT_CHECK_TEXT(background_->IsOk(), "TQFixedDialogBase::Create()",
                    "background->IsOk()");
  const wxSize size =
      background_->IsOk() ? background_->GetSize() : wxSize(0, 0);
  // No caption, no resize frame, and no border either: here a window
  // without wxBORDER_NONE gets a border drawn by the window manager.
  if (!wxDialog::Create(parent, id, title, pos, size,
                        wxFRAME_SHAPED | wxBORDER_NONE, "dialog")) {
    ReleaseCloseFaces();
    return false;
  }
  TQSetRoundRectShape(round_all_, radius_);

  BackgroundPanel* panel = new BackgroundPanel;
  panel->Create(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                wxTAB_TRAVERSAL | wxBORDER_NONE, "panel");
  if (background_->IsOk()) panel->SetBackgroundBitmap(*background_);
  panel_ = panel;
  panel_->Bind(wxEVT_LEFT_DOWN, &TQFixedDialogBase::OnLeftDown, this);
  panel_->Bind(wxEVT_LEFT_UP, &TQFixedDialogBase::OnLeftUp, this);
  panel_->Bind(wxEVT_MOUSE_CAPTURE_LOST,
               &TQFixedDialogBase::OnMouseCaptureLost, this);
  panel_->Bind(wxEVT_MOTION, &TQFixedDialogBase::OnMouseMove, this);

  title_text_ = new wxStaticText(panel_, wxID_ANY, title,
                                 wxPoint(title_pos_.x, title_pos_.y),
                                 wxDefaultSize, 0, "staticText");
  title_text_->SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).Bold());
  // Here the text does not size itself again for the new font, and before
  // the dialog is shown it cannot measure the font: fit it once shown.
  Bind(wxEVT_SHOW, &TQFixedDialogBase::OnShowFitTitle, this);
  title_text_->Bind(wxEVT_LEFT_DOWN, &TQFixedDialogBase::OnLeftDown, this);
  title_text_->Bind(wxEVT_LEFT_UP, &TQFixedDialogBase::OnLeftUp, this);
  title_text_->Bind(wxEVT_MOUSE_CAPTURE_LOST,
                    &TQFixedDialogBase::OnMouseCaptureLost, this);
  title_text_->Bind(wxEVT_MOTION, &TQFixedDialogBase::OnMouseMove, this);

  close_button_ = new TQButton(background_, close_faces_[0], close_faces_[1],
                               close_faces_[2], panel_, ID_DIALOG_CLOSE_BUTTON,
                               wxDefaultPosition, NULL, NULL);
  close_button_->SetSize(size.x - close_margin_.x - close_button_->GetSize().x,
                         close_margin_.y, -1, -1, wxSIZE_USE_EXISTING);
  return true;
}

void TQFixedDialogBase::ReleaseCloseFaces() {
  // Only the three faces a close button would own; the focus and disabled
  // faces are never the dialog's.
  for (int i = 0; i < 3; ++i) {
    delete close_faces_[i];
    close_faces_[i] = NULL;
  }
}

void TQFixedDialogBase::TQSetRoundRectShape(bool roundAll, double radius) {
  const wxSize size = GetSize();
  if (size.x <= 0 || size.y <= 0) return;  // no shape of no size
  SetShape(TQRoundRectRegion(size, roundAll, radius));
}

void TQFixedDialogBase::OnShowFitTitle(wxShowEvent& event) {
  if (event.IsShown() && title_text_) {
    title_text_->InvalidateBestSize();
    const wxSize needed = title_text_->GetBestSize();
    if (needed.x > title_text_->GetSize().x) title_text_->SetSize(needed);
  }
  event.Skip();
}

void TQFixedDialogBase::CloseAsCloseButton() {
  if (IsModal())
    EndModal(ID_DIALOG_CLOSE_BUTTON);
  else
    Destroy();
}

void TQFixedDialogBase::OnCloseClick(wxCommandEvent& event) { CloseAsCloseButton(); }

void TQFixedDialogBase::OnCharHook(wxKeyEvent& event) {
  // The toolkit's own Escape looks for a Cancel or OK button, and the close
  // button is neither.
  if (IsEscapeKey(event)) {
    CloseAsCloseButton();
    return;
  }
  event.Skip();
}

// As on the title bar: the pointer's own position drives the drag, and the
// panel holds the capture also for a press on the title, which has no native
// window of its own here and would get no mouse events while holding it.
void TQFixedDialogBase::OnLeftDown(wxMouseEvent& event) {
  if (panel_) {
    if (!panel_->HasCapture()) panel_->CaptureMouse();
    drag_offset_ = wxGetMousePosition() - GetPosition();
  }
  event.Skip();
}

void TQFixedDialogBase::OnMouseMove(wxMouseEvent& event) {
  if (panel_ && event.Dragging() && event.LeftIsDown() &&
      panel_->HasCapture()) {
    const wxPoint pos = wxGetMousePosition() - drag_offset_;
    // -1 is a place like any other here, not "keep the old coordinate".
    SetSize(pos.x, pos.y, -1, -1, wxSIZE_USE_EXISTING | wxSIZE_ALLOW_MINUS_ONE);
  }
  event.Skip();
}

void TQFixedDialogBase::OnLeftUp(wxMouseEvent& event) {
  if (panel_ && panel_->HasCapture()) panel_->ReleaseMouse();
  event.Skip();
}

void TQFixedDialogBase::OnMouseCaptureLost(wxMouseCaptureLostEvent& event) {
  if (panel_ && panel_->HasCapture()) panel_->ReleaseMouse();
}
