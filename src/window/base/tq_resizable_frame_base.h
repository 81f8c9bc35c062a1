#ifndef TREVANTO_WINDOW_BASE_TQ_RESIZABLE_FRAME_BASE_H_
#define TREVANTO_WINDOW_BASE_TQ_RESIZABLE_FRAME_BASE_H_

#include <wx/event.h>
#include <wx/frame.h>
#include <wx/gdicmn.h>

// Base of the borderless, shaped main window: keeps the window a rounded
// rectangle of its current size, and moves, resizes and closes it for the
// title bar and the border pieces, keeping it on the primary screen and
// within its minimum size. GUI thread only.
class TQResizableFrameBase : public wxFrame {
 public:
  // Creates no window: the derived frame calls wxFrame::Create itself (with
  // wxFRAME_SHAPED) and then TQSetRoundRectShape(round_all_, radius_).
  TQResizableFrameBase();
  ~TQResizableFrameBase() override;

  void TQSetRoundRectShape(bool roundAll, double radius);

  // Moves and resizes together, only when the top-left stays on the primary
  // screen and the size lies between the minimum size and the screen size.
  virtual void TQUpdateSize(const wxPoint& pos, const wxSize& size);
  // Moves, keeping the size, only when the top-left stays on the screen.
  virtual void TQUpdatePosition(const wxPoint& pos);
  // A close request the frame may veto.
  virtual void OnCloseBoxClicked(wxCommandEvent& event);

 protected:
  void DoGetPosition(int* x, int* y) const override;
  void DoSetSize(int x, int y, int width, int height, int sizeFlags) override;

  bool round_all_;  // false: the two bottom corners stay square
  double radius_;

 private:
  void OnSize(wxSizeEvent& event);
  void OnShowOfferFunctions(wxShowEvent& event);

  // The size the shape was last made for.
  wxSize shaped_size_;

  wxDECLARE_DYNAMIC_CLASS(TQResizableFrameBase);
  wxDECLARE_EVENT_TABLE();
};

#endif  // TREVANTO_WINDOW_BASE_TQ_RESIZABLE_FRAME_BASE_H_
