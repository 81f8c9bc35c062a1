#ifndef TREVANTO_WINDOW_BASE_TQ_MENU_BUTTON_H_
#define TREVANTO_WINDOW_BASE_TQ_MENU_BUTTON_H_

#include <wx/bitmap.h>
#include <wx/control.h>
#include <wx/event.h>
#include <wx/gdicmn.h>
#include <wx/menu.h>

#include "platform/desktop/pointer_block_watch.h"

class TQMenuBar;

// A button of the skinned menu bar. A press reports a click at once (the bar
// pops the menu up from it); the bar sets the faces while the menu is open.
// When a modal dialog takes the pointer, the hover face ends. GUI thread
// only.
class TQMenuButton : public wxControl {
 public:
  TQMenuButton();
  // Takes ownership of the menu and the four faces; `background` stays the
  // menu bar's.
  TQMenuButton(wxMenu* menu, wxBitmap* background, wxBitmap* normal,
               wxBitmap* activate, wxWindow* parent, int id,
               const wxPoint& pos = wxDefaultPosition, wxBitmap* hover = NULL,
               wxBitmap* disabled = NULL);
  ~TQMenuButton() override;

  bool Create(wxWindow* parent, int id, const wxPoint& pos);
  bool Enable(bool enable = true) override;

  wxMenu* menu() const { return menu_; }
  // 0 normal, 1 hover, 2 activate (its menu is open).
  int state() const { return state_; }
  int hover_tracking() const { return hover_tracking_; }

 protected:
  wxSize DoGetBestSize() const override;

 private:
  friend class TQMenuBar;

  void OnPaint(wxPaintEvent& event);
  void OnEraseBackground(wxEraseEvent& event);
  void OnEnterWindow(wxMouseEvent& event);
  void OnLeaveWindow(wxMouseEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnPointerBlocked();
  void Repaint();

  wxMenu* menu_;
  wxBitmap* background_;
  wxBitmap* normal_;
  wxBitmap* hover_;
  wxBitmap* activate_;
  wxBitmap* disabled_;
  int state_;
  int hover_tracking_;
  PointerBlockWatch pointer_block_;

  wxDECLARE_DYNAMIC_CLASS(TQMenuButton);
  wxDECLARE_EVENT_TABLE();
};

#endif  // TREVANTO_WINDOW_BASE_TQ_MENU_BUTTON_H_
