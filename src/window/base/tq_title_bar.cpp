/*
 * Builds the caption panel of the borderless frame and forwards its button clicks and drags to the
 * frame it is attached to. Create adds the icon, the title text and four buttons, then
 * TQLayoutControl places them from the margins and gaps, and every later resize lays them out
 * again. The button handlers and the drag do nothing until the owner has set both frame_ and
 * frame_attached_. A left press records the pointer's offset from the frame. Each drag motion
 * moves the frame to the pointer minus that offset through TQUpdatePosition. A release or a lost
 * capture ends the drag.
 */
#include "window/base/tq_title_bar.h"

#include <wx/utils.h>

#include "window/base/tq_button.h"
#include "window/base/tq_resizable_frame_base.h"

wxIMPLEMENT_DYNAMIC_CLASS(TQTitleBar, wxPanel);

wxBEGIN_EVENT_TABLE(TQTitleBar, wxPanel)
  EVT_SIZE(TQTitleBar::OnSize)
  EVT_LEFT_DOWN(TQTitleBar::OnLeftDown)
  EVT_LEFT_UP(TQTitleBar::OnLeftUp)
  EVT_MOUSE_CAPTURE_LOST(TQTitleBar::OnMouseCaptureLost)
  EVT_MOTION(TQTitleBar::OnMouseMove)
  EVT_BUTTON(ID_CLOSE_BOX, TQTitleBar::OnCloseBoxClicked)
  EVT_BUTTON(ID_MAXIMIZE_BOX, TQTitleBar::OnMaximizeBoxClicked)
  EVT_BUTTON(ID_RESTORE_BOX, TQTitleBar::OnMaximizeBoxClicked)
  EVT_BUTTON(ID_MINIMIZE_BOX, TQTitleBar::OnMinimizeBoxClicked)
wxEND_EVENT_TABLE()

namespace {
// Create hands only slots 0 to 2 to the buttons; slots 3 and 4 are stored and not read anywhere in
// this file.
void SetFaces(wxBitmap* faces[5], wxBitmap* normal, wxBitmap* hover,
              wxBitmap* pressed, wxBitmap* focus, wxBitmap* disabled) {
  faces[0] = normal;
  faces[1] = hover;
  faces[2] = pressed;
  faces[3] = focus;
  faces[4] = disabled;
}

// Every slot becomes NULL, so a default-constructed bar would give its buttons NULL faces if
// Create were called on it later.
void ClearFaces(wxBitmap* faces[5]) {
  for (int i = 0; i < 5; ++i) faces[i] = NULL;
}

}  // namespace

// Builds no window and no children: TQLayoutControl and DoGetBestSize return early until Create
// has run.
TQTitleBar::TQTitleBar()
    : frame_(NULL),
      background_(NULL),
      icon_(NULL),
      frame_attached_(false),
      center_vertical_(true),
      show_icon_(true),
      icon_gap_(5),
      button_gap_(0),
      left_margin_(5, 5),
      right_margin_(5, 5),
      icon_ctrl_(NULL),
      title_text_(NULL),
      minimize_button_(NULL),
      maximize_button_(NULL),
      restore_button_(NULL),
      close_button_(NULL),
      drag_offset_(0, 0) {
  ClearFaces(minimize_faces_);
  ClearFaces(maximize_faces_);
  ClearFaces(restore_faces_);
  ClearFaces(close_faces_);
}

// Every bitmap is stored before Create is called, because Create reads background_, icon_ and the
// face slots to build the children.
TQTitleBar::TQTitleBar(
    int style, wxBitmap* background, wxBitmap* icon, wxBitmap* minimizeNormal,
    wxBitmap* minimizeHover, wxBitmap* minimizePressed,
    wxBitmap* maximizeNormal, wxBitmap* maximizeHover,
    wxBitmap* maximizePressed, wxBitmap* restoreNormal,
    wxBitmap* restoreHover, wxBitmap* restorePressed, wxBitmap* closeNormal,
    wxBitmap* closeHover, wxBitmap* closePressed, wxWindow* parent, int id,
    const wxString& title, const wxPoint& pos, const wxSize& size,
    const wxSize& leftMargin, const wxSize& rightMargin, int iconGap,
    int buttonGap, wxBitmap* minimizeFocus, wxBitmap* minimizeDisabled,
    wxBitmap* maximizeFocus, wxBitmap* maximizeDisabled,
    wxBitmap* restoreFocus, wxBitmap* restoreDisabled, wxBitmap* closeFocus,
    wxBitmap* closeDisabled)
    : frame_(NULL),
      background_(background),
      icon_(icon),
      frame_attached_(false),
      center_vertical_((style & TITLE_BAR_CENTER_VERTICAL) != 0),
      show_icon_((style & TITLE_BAR_SHOW_ICON) != 0),
      icon_gap_(iconGap),
      button_gap_(buttonGap),
      title_(title),
      left_margin_(leftMargin),
      right_margin_(rightMargin),
      icon_ctrl_(NULL),
      title_text_(NULL),
      minimize_button_(NULL),
      maximize_button_(NULL),
      restore_button_(NULL),
      close_button_(NULL),
      drag_offset_(0, 0) {
  SetFaces(minimize_faces_, minimizeNormal, minimizeHover, minimizePressed,
           minimizeFocus, minimizeDisabled);
  SetFaces(maximize_faces_, maximizeNormal, maximizeHover, maximizePressed,
           maximizeFocus, maximizeDisabled);
  SetFaces(restore_faces_, restoreNormal, restoreHover, restorePressed,
           restoreFocus, restoreDisabled);
  SetFaces(close_faces_, closeNormal, closeHover, closePressed, closeFocus,
           closeDisabled);
  Create(parent, id, pos, size);
}

TQTitleBar::~TQTitleBar() {
  // The buttons paint from this background until they are gone: destroy
  // them before it, not after, in the base destructor.
  DestroyChildren();
  // Both pointers are reset after the delete, so nothing that runs later in the teardown sees a
  // dangling bitmap.
  delete icon_;
  icon_ = NULL;
  delete background_;
  background_ = NULL;
}

// Returns false and builds no children when the panel itself cannot be created. The restore button
// starts hidden at the same spot as maximize, and OnMaximizeBoxClicked swaps which of the two
// shows.
bool TQTitleBar::Create(wxWindow* parent, int id, const wxPoint& pos,
                        const wxSize& size) {
  if (!wxPanel::Create(parent, id, pos, size, wxTAB_TRAVERSAL | wxBORDER_NONE,
                       "panel"))
    return false;
  // Without a background bitmap the panel keeps its default background, and the buttons are still
  // given the NULL background_.
  if (background_) SetBackgroundBitmap(*background_);
  // The icon control is fixed at 16 by 16 whatever the bitmap's size, and it gets an empty bitmap
  // when icon_ is NULL.
  icon_ctrl_ = new wxGenericStaticBitmap(
      this, wxID_ANY, icon_ ? *icon_ : wxNullBitmap, wxDefaultPosition,
      wxSize(16, 16), 0, "staticBitmap");
  // The height is fixed at 16. A width of -1 lets the text size itself to its label, and
  // TQLayoutControl may widen it later.
  title_text_ = new wxStaticText(this, wxID_ANY, title_, wxDefaultPosition,
                                 wxSize(-1, 16), 0, "staticText");
  // The title can be dragged like the bar itself.
  title_text_->Bind(wxEVT_LEFT_DOWN, &TQTitleBar::OnLeftDown, this);
  title_text_->Bind(wxEVT_LEFT_UP, &TQTitleBar::OnLeftUp, this);
  title_text_->Bind(wxEVT_MOUSE_CAPTURE_LOST, &TQTitleBar::OnMouseCaptureLost,
                    this);
  title_text_->Bind(wxEVT_MOTION, &TQTitleBar::OnMouseMove, this);

  // The buttons are built in the order close, maximize, restore, minimize; their places come only
  // from TQLayoutControl, not from this order.
  close_button_ = new TQButton(background_, close_faces_[0], close_faces_[1],
                               close_faces_[2], this, ID_CLOSE_BOX,
                               wxDefaultPosition, NULL, NULL);
  maximize_button_ = new TQButton(
      background_, maximize_faces_[0], maximize_faces_[1], maximize_faces_[2],
      this, ID_MAXIMIZE_BOX, wxDefaultPosition, NULL, NULL);
  restore_button_ = new TQButton(
      background_, restore_faces_[0], restore_faces_[1], restore_faces_[2],
      this, ID_RESTORE_BOX, wxDefaultPosition, NULL, NULL);
  restore_button_->Show(false);
  minimize_button_ = new TQButton(
      background_, minimize_faces_[0], minimize_faces_[1], minimize_faces_[2],
      this, ID_MINIMIZE_BOX, wxDefaultPosition, NULL, NULL);
  // Lays the children out once for the size passed in; later sizes arrive through OnSize.
  TQLayoutControl();
  return true;
}

// Places the children for the bar's current size. The icon and title go from the left margin
// rightwards. The buttons go from the right margin leftwards: close, then maximize with restore on
// the same spot, then minimize. Each child keeps its own size. With center_vertical_ each child is
// centred on the bar's height; otherwise its top sits at the margin's y.
void TQTitleBar::TQLayoutControl() {
  // Until every child exists, as in a default-constructed bar, there is nothing to place.
  if (!icon_ctrl_ || !title_text_ || !minimize_button_ || !maximize_button_ ||
      !restore_button_ || !close_button_)
    return;
  const wxSize bar = GetSize();
  const int lx = left_margin_.x;
  const int ly = left_margin_.y;
  const int rx = right_margin_.x;
  const int ry = right_margin_.y;
  // The text sizes itself to its label, but here not to a font set after
  // the label (the owner sets the bold font last): grow it to what the label
  // needs, never shrink it.
  wxSize text = title_text_->GetSize();
  const wxSize needed = title_text_->GetBestSize();
  if (needed.x > text.x) {
    text.x = needed.x;
    title_text_->SetSize(text);
  }
  const wxSize icon = icon_ctrl_->GetSize();
  const wxSize close = close_button_->GetSize();
  const wxSize maximize = maximize_button_->GetSize();
  const wxSize minimize = minimize_button_->GetSize();
  // wxSIZE_USE_EXISTING with -1 for both sizes moves the child without changing its size.
  auto place = [](wxWindow* child, int x, int y) {
    child->SetSize(x, y, -1, -1, wxSIZE_USE_EXISTING);
  };

  if (show_icon_) {
    // Example: with a bar 30 high and a 16-pixel icon, the icon's top is (30 - 16) / 2 = 7.
    place(icon_ctrl_, lx, center_vertical_ ? (bar.y - icon.y) / 2 : ly);
    place(title_text_, lx + icon.x + icon_gap_,
          center_vertical_ ? (bar.y - text.y) / 2 : ly);
  } else if (center_vertical_) {
    place(title_text_, lx, (bar.y - text.y) / 2);
  } else {
    // With no icon and no centring, the title still starts after the icon's width, so the icon's
    // space stays empty; when centred it starts at the margin itself.
    place(title_text_, lx + icon.x, ly);
  }

  // Example: a bar 800 wide, rx 5, all buttons 30 wide and a gap of 0 give close at 765, maximize
  // at 735 and minimize at 705.
  const int xc = bar.x - rx - close.x;
  const int xm = xc - maximize.x - button_gap_;
  const int xn = xm - minimize.x - button_gap_;
  place(close_button_, xc, center_vertical_ ? (bar.y - close.y) / 2 : ry);
  // Maximize and restore share one spot and use maximize's height, so swapping them in
  // OnMaximizeBoxClicked never shifts the button.
  const int ym = center_vertical_ ? (bar.y - maximize.y) / 2 : ry;
  place(maximize_button_, xm, ym);
  place(restore_button_, xm, ym);
  place(minimize_button_, xn, center_vertical_ ? (bar.y - minimize.y) / 2 : ry);
}

// The width is the sum of both margins, the icon with its gap, the title, and three buttons with
// two gaps; restore shares maximize's place and is not counted. The height is left to the default.
// Before the children exist the best width is 0. Example: margins of 5, a 16-pixel icon with a gap
// of 5, a title 60 wide and three 30-pixel buttons give 181.
wxSize TQTitleBar::DoGetBestSize() const {
  if ((show_icon_ && !icon_ctrl_) || !title_text_ || !minimize_button_ ||
      !maximize_button_ || !close_button_)
    return wxSize(0, wxDefaultCoord);
  int width = left_margin_.x;
  if (show_icon_) width += icon_ctrl_->GetSize().x + icon_gap_;
  width += title_text_->GetSize().x + minimize_button_->GetSize().x +
           button_gap_ + maximize_button_->GetSize().x + button_gap_ +
           close_button_->GetSize().x + right_margin_.x;
  return wxSize(width, wxDefaultCoord);
}

// Skipped so that the panel's own size handling still runs after the relayout.
void TQTitleBar::OnSize(wxSizeEvent& event) {
  TQLayoutControl();
  event.Skip();
}

// Only the frame decides whether to close; a bar that is not attached ignores the click.
void TQTitleBar::OnCloseBoxClicked(wxCommandEvent& event) {
  if (frame_attached_ && frame_) frame_->OnCloseBoxClicked(event);
}

// Decides from the frame's state, not from which button was clicked, so both IDs toggle, and the
// button shown is swapped to match the new state.
void TQTitleBar::OnMaximizeBoxClicked(wxCommandEvent& event) {
  if (!frame_attached_ || !frame_) return;
  if (frame_->IsMaximized()) {
    frame_->Maximize(false);
    maximize_button_->Show(true);
    restore_button_->Show(false);
  } else {
    frame_->Maximize(true);
    restore_button_->Show(true);
    maximize_button_->Show(false);
  }
}

void TQTitleBar::OnMinimizeBoxClicked(wxCommandEvent& event) {
  // A frame that is already minimized is left as it is.
  if (frame_attached_ && frame_ && !frame_->IsIconized()) frame_->Iconize(true);
}

// The drag works from the pointer's own screen position: an event's point
// is relative to where its window was when the event was made, and converted
// after the frame has moved it would push the frame on past the pointer.
// The bar holds the capture also for a press on the title: the title text
// has no native window of its own here, and a capture taken by it gets no
// further mouse events.
void TQTitleBar::OnLeftDown(wxMouseEvent& event) {
  // An unattached bar takes no capture, so OnMouseMove then moves nothing. Example: a press at
  // (150, 110) on a frame at (100, 100) stores (50, 10); a pointer later at (300, 200) moves the
  // frame to (250, 190).
  if (frame_attached_ && frame_) {
    // Checked first because the toolkit treats a second capture as nested, and each one then needs
    // its own release.
    if (!HasCapture()) CaptureMouse();
    drag_offset_ = wxGetMousePosition() - frame_->GetPosition();
  }
  // Skipped so the press still reaches the toolkit's default handling.
  event.Skip();
}

void TQTitleBar::OnMouseMove(wxMouseEvent& event) {
  // A maximized frame is not dragged. The motion must be a drag with the left button down while
  // this bar holds the capture, so a drag that began elsewhere moves nothing. TQUpdatePosition
  // drops any target whose top-left falls off the primary screen.
  if (frame_attached_ && frame_ && !frame_->IsMaximized() &&
      event.Dragging() && event.LeftIsDown() && HasCapture()) {
    frame_->TQUpdatePosition(wxGetMousePosition() - drag_offset_);
  }
  event.Skip();
}

void TQTitleBar::OnLeftUp(wxMouseEvent& event) {
  // Ends the drag: without the capture, OnMouseMove stops moving the frame.
  if (HasCapture()) ReleaseMouse();
  event.Skip();
}

// Ends the drag when the capture is taken away before the button is released.
void TQTitleBar::OnMouseCaptureLost(wxMouseCaptureLostEvent& event) {
  if (HasCapture()) ReleaseMouse();
}
