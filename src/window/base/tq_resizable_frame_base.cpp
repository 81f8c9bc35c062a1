#include "window/base/tq_resizable_frame_base.h"

#include <wx/settings.h>

#include "platform/desktop/desktop_window.h"
#include "window/base/round_rect_shape.h"

wxIMPLEMENT_DYNAMIC_CLASS(TQResizableFrameBase, wxFrame);

wxBEGIN_EVENT_TABLE(TQResizableFrameBase, wxFrame)
  EVT_SIZE(TQResizableFrameBase::OnSize)
wxEND_EVENT_TABLE()

TQResizableFrameBase::TQResizableFrameBase() : round_all_(false), radius_(8.0) {
  // Bound, not in the table, so that a derived frame's own show handler
  // cannot keep it from running.
  Bind(wxEVT_SHOW, &TQResizableFrameBase::OnShowOfferFunctions, this);
}

TQResizableFrameBase::~TQResizableFrameBase() {}

void TQResizableFrameBase::TQSetRoundRectShape(bool roundAll, double radius) {
  const wxSize size = GetSize();
  if (size.x <= 0 || size.y <= 0) return;  // no shape of no size
  SetShape(TQRoundRectRegion(size, roundAll, radius));
  shaped_size_ = size;
}

void TQResizableFrameBase::TQUpdateSize(const wxPoint& pos,
                                        const wxSize& size) {
  const int screen_width = wxSystemSettings::GetMetric(wxSYS_SCREEN_X);
  const int screen_height = wxSystemSettings::GetMetric(wxSYS_SCREEN_Y);
  const wxSize minimum = GetMinSize();
  if (pos.x < 0 || pos.x >= screen_width) return;
  if (pos.y < 0 || pos.y >= screen_height) return;
  if (size.x < minimum.x || size.x > screen_width) return;
  if (size.y < minimum.y || size.y > screen_height) return;
  SetSize(pos.x, pos.y, size.x, size.y, wxSIZE_AUTO);
}

void TQResizableFrameBase::TQUpdatePosition(const wxPoint& pos) {
  const int screen_width = wxSystemSettings::GetMetric(wxSYS_SCREEN_X);
  const int screen_height = wxSystemSettings::GetMetric(wxSYS_SCREEN_Y);
  if (pos.x < 0 || pos.x >= screen_width) return;
  if (pos.y < 0 || pos.y >= screen_height) return;
  SetSize(pos.x, pos.y, -1, -1, wxSIZE_USE_EXISTING);
}

void TQResizableFrameBase::OnCloseBoxClicked(wxCommandEvent& event) {
  Close(false);
}

void TQResizableFrameBase::OnSize(wxSizeEvent& event) {
  // The toolkit reports the size again whenever a child shown or hidden
  // lays the window out anew (every page switch): the shape stays as it
  // is then, and making it draws and scans a bitmap of the whole window.
  if (GetSize() != shaped_size_) TQSetRoundRectShape(round_all_, radius_);
  event.Skip();
}

void TQResizableFrameBase::OnShowOfferFunctions(wxShowEvent& event) {
  // Sent once the window is really shown: only then do the window manager's
  // functions stick. Without them it offers a borderless window no maximize.
  if (event.IsShown()) DesktopWindow::OfferAllFunctions(this);
  event.Skip();
}

// Once the window manager has handled the borderless window, the toolkit's
// own record of its position can lag behind or stay wrong (seen under
// openbox: (0, 0) for a window at (100, 100)). Drags take the frame's
// position as their anchor, so it is read from the display server.
void TQResizableFrameBase::DoGetPosition(int* x, int* y) const {
  wxPoint origin;
  if (IsShown() && DesktopWindow::ScreenOrigin(this, &origin)) {
    if (x) *x = origin.x;
    if (y) *y = origin.y;
    return;
  }
  wxFrame::DoGetPosition(x, y);
}

void TQResizableFrameBase::DoSetSize(int x, int y, int width, int height,
                                     int sizeFlags) {
  // The toolkit skips a move to where it believes the window already is.
  wxPoint origin;
  if (IsShown() && DesktopWindow::ScreenOrigin(this, &origin)) {
    m_x = origin.x;
    m_y = origin.y;
  }
  wxFrame::DoSetSize(x, y, width, height, sizeFlags);
}
