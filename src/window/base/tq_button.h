#ifndef TREVANTO_WINDOW_BASE_TQ_BUTTON_H_
#define TREVANTO_WINDOW_BASE_TQ_BUTTON_H_

#include <wx/bitmap.h>
#include <wx/control.h>
#include <wx/event.h>
#include <wx/gdicmn.h>

#include "platform/desktop/pointer_block_watch.h"

// Owner-drawn push button: a face chosen by state, drawn over the slice of
// the parent's background it covers. A click is an ordinary button command.
// When a modal dialog takes the pointer, the hover (or press) ends and the
// button's tool tip closes. GUI thread only.
class TQButton : public wxControl {
 public:
  TQButton();
  // Takes ownership of the five faces; `background` stays the parent's.
  TQButton(wxBitmap* background, wxBitmap* normal, wxBitmap* current,
           wxBitmap* pressed, wxWindow* parent, int id,
           const wxPoint& pos = wxDefaultPosition, wxBitmap* focus = NULL,
           wxBitmap* disabled = NULL);
  ~TQButton() override;

  bool Create(wxWindow* parent, int id, const wxPoint& pos);
  bool Enable(bool enable = true) override;

  // 0 normal, 1 current (pointer over it), 2 pressed.
  int state() const { return state_; }

 protected:
  wxSize DoGetBestSize() const override;

 private:
  void OnPaint(wxPaintEvent& event);
  void OnEraseBackground(wxEraseEvent& event);
  void OnFocusChanged(wxFocusEvent& event);
  void OnEnterWindow(wxMouseEvent& event);
  void OnLeaveWindow(wxMouseEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void OnPointerBlocked();
  void Repaint();

  wxBitmap* background_;
  wxBitmap* normal_;
  wxBitmap* current_;
  wxBitmap* pressed_;
  wxBitmap* focus_;
  wxBitmap* disabled_;
  int state_;
  PointerBlockWatch pointer_block_;

  wxDECLARE_DYNAMIC_CLASS(TQButton);
  wxDECLARE_EVENT_TABLE();
};

#endif  // TREVANTO_WINDOW_BASE_TQ_BUTTON_H_
