#ifndef TREVANTO_WINDOW_BASE_TQ_BORDER_H_
#define TREVANTO_WINDOW_BASE_TQ_BORDER_H_

#include <wx/custombgwin.h>
#include <wx/event.h>
#include <wx/gdicmn.h>
#include <wx/panel.h>

class TQResizableFrameBase;

enum BorderKind {
  BORDER_TOP_LEFT = 0,
  BORDER_TOP = 1,
  BORDER_TOP_RIGHT = 2,
  BORDER_LEFT = 3,
  BORDER_RIGHT = 4,
  BORDER_BOTTOM_LEFT = 5,
  BORDER_BOTTOM = 6,
  BORDER_BOTTOM_RIGHT = 7
};

// One resize grip along an edge or at a corner of the frame: dragged with
// the left button it resizes the frame so that the opposite corner stays
// put and the spot of the piece taken at the press stays under the pointer,
// up to the release; a drag past the frame's minimum size stops the edge at
// it. The owner sets frame_ and enabled_ after construction, and the piece's
// tiled background (SetBackgroundBitmap: the plain panel has none here,
// hence the custom-background mix-in). GUI thread only.
class TQBorder : public wxCustomBackgroundWindow<wxPanel> {
 public:
  TQBorder()
      : frame_(NULL), enabled_(false), kind_(-1), anchor_(0, 0), grab_(0, 0) {}
  TQBorder(int kind, wxWindow* parent, const wxSize& size);

  TQResizableFrameBase* frame_;
  bool enabled_;
  int kind_;  // a BorderKind
  wxPoint anchor_;  // screen corner opposite the dragged one, at the press
  // The dragged corner less the pointer, at the press: the dragged edges
  // move by the pointer's motion alone, not to the pointer.
  wxPoint grab_;

 private:
  void OnLeftDown(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void OnMouseCaptureLost(wxMouseCaptureLostEvent& event);
  void OnMouseMove(wxMouseEvent& event);
  // True while a press of this piece drags the frame.
  bool Dragging() const;
  // Resizes the frame for the pointer at `pointer` (screen).
  void DragTo(const wxPoint& pointer);
  // Raises a dragged dimension below the frame's minimum size to it,
  // keeping the edge at the anchor where it is.
  void ClampToMinimum(wxPoint* pos, wxSize* size) const;

  wxDECLARE_DYNAMIC_CLASS(TQBorder);
  wxDECLARE_EVENT_TABLE();
};

#endif  // TREVANTO_WINDOW_BASE_TQ_BORDER_H_
