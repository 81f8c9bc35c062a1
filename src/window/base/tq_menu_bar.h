#ifndef TREVANTO_WINDOW_BASE_TQ_MENU_BAR_H_
#define TREVANTO_WINDOW_BASE_TQ_MENU_BAR_H_

#include <memory>
#include <vector>

#include <wx/bitmap.h>
#include <wx/custombgwin.h>
#include <wx/event.h>
#include <wx/gdicmn.h>
#include <wx/menu.h>
#include <wx/panel.h>

#include "platform/menu_tracking/menu_pointer_watch.h"
#include "window/base/tq_menu_button.h"

// The skinned replacement of a native menu bar: a row of menu buttons on a
// tiled background. While one menu is open, moving the pointer onto another
// button closes it and opens that button's menu. A command chosen in a menu
// runs once the menu has closed and its button shows its normal face again.
// (The custom-background base gives the panel a tiled background bitmap on
// every port; it is a wxPanel all the same.) GUI thread only.
class TQMenuBar : public wxCustomBackgroundWindow<wxPanel> {
 public:
  TQMenuBar();
  // Takes ownership of `background`.
  TQMenuBar(wxBitmap* background, wxWindow* parent, int id,
            const wxPoint& pos = wxDefaultPosition,
            const wxSize& size = wxDefaultSize, int margin = 10,
            int spacing = 5);
  ~TQMenuBar() override;

  bool Create(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size);

  // The new button owns `menu` and the faces.
  void TQAppendMenuButton(int id, wxMenu* menu, wxBitmap* normal,
                          wxBitmap* activate, wxBitmap* hover,
                          wxBitmap* disabled = NULL);
  void TQLayoutControl();

  void OnPress(wxCommandEvent& event);
  void TrackPopupMenu(int id);
  // One pointer sample taken while a menu is open (screen coordinates).
  void TrackPopupMenuProc(const wxPoint& screenPoint);
  // Id of the first button under the screen point, or -1.
  int PointerTest(const wxPoint& screenPoint);
  void InverseState();

  int press_state() const { return press_state_; }
  const std::vector<TQMenuButton*>& buttons() const { return buttons_; }
  // Id of the button whose menu is open, -1 before the first.
  static int current_id() { return current_id_; }
  static int next_id() { return next_id_; }

 protected:
  wxSize DoGetBestSize() const override;

 private:
  void OnSize(wxSizeEvent& event);
  // Holds the command chosen in the open menu.
  void OnMenuChosen(wxCommandEvent& event);
  // Sends a held command on, unless its window is closing.
  void SendChosen(wxEvent& command);
  // Receives the pointer samples while a menu is open.
  static void PointerHookProc(const wxPoint& screenPoint);

  wxBitmap* background_;
  int press_state_;
  int margin_;
  int spacing_;
  std::vector<TQMenuButton*> buttons_;
  // The command chosen in the menu being tracked, not yet sent on.
  std::unique_ptr<wxEvent> chosen_;

  // Shared by all bars: only one menu is open at a time.
  static MenuPointerWatch* hook_;
  static TQMenuBar* menu_bar_;
  static int current_id_;
  static int next_id_;

  wxDECLARE_DYNAMIC_CLASS(TQMenuBar);
  wxDECLARE_EVENT_TABLE();
};

#endif  // TREVANTO_WINDOW_BASE_TQ_MENU_BAR_H_
