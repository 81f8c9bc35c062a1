#ifndef TREVANTO_WINDOW_BASE_TQ_TITLE_BAR_H_
#define TREVANTO_WINDOW_BASE_TQ_TITLE_BAR_H_

#include <wx/bitmap.h>
#include <wx/custombgwin.h>
#include <wx/event.h>
#include <wx/gdicmn.h>
#include <wx/generic/statbmpg.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/string.h>

class TQButton;
class TQResizableFrameBase;

enum {
  TITLE_BAR_SHOW_ICON = 1 << 0,
  TITLE_BAR_CENTER_VERTICAL = 1 << 1
};

enum {
  ID_CLOSE_BOX = 10001,
  ID_MAXIMIZE_BOX = 10002,
  ID_RESTORE_BOX = 10003,
  ID_MINIMIZE_BOX = 10004
};

// The caption of the borderless main window: icon, title and the four
// caption buttons over a tiled background; dragging it moves the frame. The
// owner sets frame_ and frame_attached_ (and the title's label and font)
// right after building it. (The toolkit's panel tiles a background bitmap
// only through the custom-background mix-in on this platform.) GUI thread
// only.
class TQTitleBar : public wxCustomBackgroundWindow<wxPanel> {
 public:
  TQTitleBar();
  // Takes ownership of `background`, `icon` and the normal, hover and
  // pressed faces (those pass on to the buttons). The focus and disabled
  // faces are kept but not used.
  TQTitleBar(int style, wxBitmap* background, wxBitmap* icon,
             wxBitmap* minimizeNormal, wxBitmap* minimizeHover,
             wxBitmap* minimizePressed, wxBitmap* maximizeNormal,
             wxBitmap* maximizeHover, wxBitmap* maximizePressed,
             wxBitmap* restoreNormal, wxBitmap* restoreHover,
             wxBitmap* restorePressed, wxBitmap* closeNormal,
             wxBitmap* closeHover, wxBitmap* closePressed, wxWindow* parent,
             int id, const wxString& title, const wxPoint& pos,
             const wxSize& size, const wxSize& leftMargin,
             const wxSize& rightMargin, int iconGap, int buttonGap,
             wxBitmap* minimizeFocus = NULL, wxBitmap* minimizeDisabled = NULL,
             wxBitmap* maximizeFocus = NULL, wxBitmap* maximizeDisabled = NULL,
             wxBitmap* restoreFocus = NULL, wxBitmap* restoreDisabled = NULL,
             wxBitmap* closeFocus = NULL, wxBitmap* closeDisabled = NULL);
  ~TQTitleBar() override;

  bool Create(wxWindow* parent, int id, const wxPoint& pos,
              const wxSize& size);
  void TQLayoutControl();

  TQResizableFrameBase* frame_;
  wxBitmap* background_;  // owned
  wxBitmap* icon_;        // owned
  // normal, hover, pressed, focus, disabled
  wxBitmap* minimize_faces_[5];
  wxBitmap* maximize_faces_[5];
  wxBitmap* restore_faces_[5];
  wxBitmap* close_faces_[5];
  bool frame_attached_;
  bool center_vertical_;
  bool show_icon_;
  int icon_gap_;
  int button_gap_;
  wxString title_;
  wxSize left_margin_;
  wxSize right_margin_;
  wxGenericStaticBitmap* icon_ctrl_;
  wxStaticText* title_text_;
  TQButton* minimize_button_;
  TQButton* maximize_button_;
  TQButton* restore_button_;
  TQButton* close_button_;
  wxPoint drag_offset_;  // pointer minus frame position, at the press

 protected:
  wxSize DoGetBestSize() const override;

 private:
  void OnSize(wxSizeEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void OnMouseCaptureLost(wxMouseCaptureLostEvent& event);
  void OnMouseMove(wxMouseEvent& event);
  void OnCloseBoxClicked(wxCommandEvent& event);
  void OnMaximizeBoxClicked(wxCommandEvent& event);
  void OnMinimizeBoxClicked(wxCommandEvent& event);

  wxDECLARE_DYNAMIC_CLASS(TQTitleBar);
  wxDECLARE_EVENT_TABLE();
};

#endif  // TREVANTO_WINDOW_BASE_TQ_TITLE_BAR_H_
