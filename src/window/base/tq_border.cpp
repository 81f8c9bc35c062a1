#include "window/base/tq_border.h"

#include <wx/cursor.h>

#include "platform/desktop/drag_pointer.h"
#include "window/base/tq_resizable_frame_base.h"

wxIMPLEMENT_DYNAMIC_CLASS(TQBorder, wxPanel);

wxBEGIN_EVENT_TABLE(TQBorder, wxPanel)
  EVT_LEFT_DOWN(TQBorder::OnLeftDown)
  EVT_LEFT_UP(TQBorder::OnLeftUp)
  EVT_MOUSE_CAPTURE_LOST(TQBorder::OnMouseCaptureLost)
  EVT_MOTION(TQBorder::OnMouseMove)
wxEND_EVENT_TABLE()

namespace {
bool IsKnownKind(int kind) {
  return kind >= BORDER_TOP_LEFT && kind <= BORDER_BOTTOM_RIGHT;
}
// Whether the piece drags the frame's left or top edge, rather than the
// right or bottom one (or neither).
bool MovesLeft(int kind) {
  return kind == BORDER_TOP_LEFT || kind == BORDER_LEFT ||
         kind == BORDER_BOTTOM_LEFT;
}
bool MovesTop(int kind) {
  return kind == BORDER_TOP_LEFT || kind == BORDER_TOP ||
         kind == BORDER_TOP_RIGHT;
}
}  // namespace

TQBorder::TQBorder(int kind, wxWindow* parent, const wxSize& size)
    : frame_(NULL), enabled_(false), kind_(kind), anchor_(0, 0), grab_(0, 0) {
  if (!wxPanel::Create(parent, wxID_ANY, wxDefaultPosition, size,
                       wxTAB_TRAVERSAL | wxBORDER_NONE, "panel"))
    return;
  switch (kind) {
    case BORDER_TOP_LEFT:
    case BORDER_BOTTOM_RIGHT:
      SetCursor(wxCursor(wxCURSOR_SIZENWSE));
      break;
    case BORDER_TOP:
    case BORDER_BOTTOM:
      SetCursor(wxCursor(wxCURSOR_SIZENS));
      break;
    case BORDER_LEFT:
    case BORDER_RIGHT:
      SetCursor(wxCursor(wxCURSOR_SIZEWE));
      break;
    case BORDER_TOP_RIGHT:
    case BORDER_BOTTOM_LEFT:
      SetCursor(wxCursor(wxCURSOR_SIZENESW));
      break;
    default:
      break;
  }
}

void TQBorder::OnLeftDown(wxMouseEvent& event) {
  // A piece of unknown kind has no opposite corner: it never starts a drag.
  if (enabled_ && frame_ && IsKnownKind(kind_)) {
    CaptureMouse();
    const wxPoint f = frame_->GetPosition();
    const wxSize s = frame_->GetSize();
    switch (kind_) {
      case BORDER_TOP_LEFT:
      case BORDER_TOP:
      case BORDER_LEFT:
        anchor_ = wxPoint(f.x + s.x, f.y + s.y);
        break;
      case BORDER_TOP_RIGHT:
        anchor_ = wxPoint(f.x, f.y + s.y);
        break;
      case BORDER_BOTTOM_LEFT:
        anchor_ = wxPoint(f.x + s.x, f.y);
        break;
      default:  // right, bottom, bottom-right
        anchor_ = f;
        break;
    }
    // The corner the piece drags (of an edge piece, the coordinate it does
    // not drag is never read).
    const wxPoint dragged(MovesLeft(kind_) ? f.x : f.x + s.x,
                          MovesTop(kind_) ? f.y : f.y + s.y);
    grab_ = dragged - DragPointer::ButtonEventPoint();
  }
  event.Skip();
}

bool TQBorder::Dragging() const {
  return enabled_ && frame_ && IsKnownKind(kind_) && !frame_->IsMaximized() &&
         HasCapture();
}

void TQBorder::OnMouseMove(wxMouseEvent& event) {
  // The pointer's own screen position, not the event point converted: an
  // event can arrive after the resize it caused has moved this piece, and
  // its point, relative to where the piece was, would then be converted
  // from where the piece is now and push the edge on past the pointer. Asked
  // before the resize, which also lets the motions made meanwhile through.
  if (Dragging() && event.Dragging() && event.LeftIsDown())
    DragTo(DragPointer::Position());
  event.Skip();
}

void TQBorder::DragTo(const wxPoint& pointer) {
  // Where the dragged corner goes; its coordinate that an edge piece does
  // not drag is not read.
  const wxPoint p = pointer + grab_;
  const wxSize s = frame_->GetSize();
  const int ax = anchor_.x;
  const int ay = anchor_.y;
  wxPoint pos;
  wxSize size;
  switch (kind_) {
    case BORDER_TOP_LEFT:
      pos = wxPoint(p.x, p.y);
      size = wxSize(ax - p.x, ay - p.y);
      break;
    case BORDER_TOP:
      pos = wxPoint(ax - s.x, p.y);
      size = wxSize(s.x, ay - p.y);
      break;
    case BORDER_TOP_RIGHT:
      pos = wxPoint(ax, p.y);
      size = wxSize(p.x - ax, ay - p.y);
      break;
    case BORDER_LEFT:
      pos = wxPoint(p.x, ay - s.y);
      size = wxSize(ax - p.x, s.y);
      break;
    case BORDER_RIGHT:
      pos = wxPoint(ax, ay);
      size = wxSize(p.x - ax, s.y);
      break;
    case BORDER_BOTTOM_LEFT:
      pos = wxPoint(p.x, ay);
      size = wxSize(ax - p.x, p.y - ay);
      break;
    case BORDER_BOTTOM:
      pos = wxPoint(ax, ay);
      size = wxSize(s.x, p.y - ay);
      break;
    default:  // BORDER_BOTTOM_RIGHT
      pos = wxPoint(ax, ay);
      size = wxSize(p.x - ax, p.y - ay);
      break;
  }
  ClampToMinimum(&pos, &size);
  frame_->TQUpdateSize(pos, size);
}

void TQBorder::ClampToMinimum(wxPoint* pos, wxSize* size) const {
  // A motion past the minimum stops the dragged edge at it: refusing it
  // would leave the frame wherever the last motion the toolkit delivered
  // happened to put it, short of the minimum on a fast drag. A left or top
  // edge stops at the minimum's distance from the anchor, so that the
  // opposite edge stays put. At least one pixel, for a frame without a
  // minimum dragged past its opposite edge.
  const wxSize minimum = frame_->GetMinSize();
  const int min_width = wxMax(minimum.x, 1);
  const int min_height = wxMax(minimum.y, 1);
  const bool drags_width = kind_ != BORDER_TOP && kind_ != BORDER_BOTTOM;
  const bool drags_height = kind_ != BORDER_LEFT && kind_ != BORDER_RIGHT;
  const bool moves_left = MovesLeft(kind_);
  const bool moves_top = MovesTop(kind_);
  if (drags_width && size->x < min_width) {
    size->x = min_width;
    if (moves_left) pos->x = anchor_.x - min_width;
  }
  if (drags_height && size->y < min_height) {
    size->y = min_height;
    if (moves_top) pos->y = anchor_.y - min_height;
  }
}

void TQBorder::OnLeftUp(wxMouseEvent& event) {
  // The frame ends where the button went up, whatever motions the toolkit
  // delivered before.
  if (Dragging()) DragTo(DragPointer::ButtonEventPoint());
  if (HasCapture()) ReleaseMouse();
  event.Skip();
}

void TQBorder::OnMouseCaptureLost(wxMouseCaptureLostEvent& event) {
  if (HasCapture()) ReleaseMouse();
}
