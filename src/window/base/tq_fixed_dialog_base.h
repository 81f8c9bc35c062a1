#ifndef TREVANTO_WINDOW_BASE_TQ_FIXED_DIALOG_BASE_H_
#define TREVANTO_WINDOW_BASE_TQ_FIXED_DIALOG_BASE_H_

#include <wx/bitmap.h>
#include <wx/dialog.h>
#include <wx/event.h>
#include <wx/gdicmn.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/string.h>

class TQButton;

enum { ID_DIALOG_CLOSE_BUTTON = 1001 };

// Base of the skinned dialogs: borderless, rounded, exactly as large as its
// background picture, with a bold title, a skinned close button and drag to
// move anywhere on its panel. Subclasses put their controls on panel_.
// GUI thread only.
class TQFixedDialogBase : public wxDialog {
 public:
  TQFixedDialogBase();
  // Takes ownership of `background` and of the normal, hover and pressed
  // close faces (those pass on to the button); the focus and disabled faces
  // are kept but not used. When Create makes no window the three owned faces
  // are freed there.
  TQFixedDialogBase(wxBitmap* background, wxBitmap* closeNormal,
                    wxBitmap* closeHover, wxBitmap* closePressed,
                    wxWindow* parent, int id, const wxString& title,
                    const wxPoint& pos, wxBitmap* closeFocus = NULL,
                    wxBitmap* closeDisabled = NULL, int reserved = 25,
                    bool roundAll = true, double radius = 12.0,
                    const wxSize& titlePos = wxSize(10, 5),
                    const wxSize& closeMargin = wxSize(10, 6));
  ~TQFixedDialogBase() override;

  bool Create(wxWindow* parent, int id, const wxString& title,
              const wxPoint& pos);
  void TQSetRoundRectShape(bool roundAll, double radius);

  wxPanel* panel_;
  wxStaticText* title_text_;
  TQButton* close_button_;
  wxPoint drag_offset_;  // pointer minus dialog position, at the press
  wxBitmap* background_;  // owned
  // normal, hover, pressed, focus, disabled
  wxBitmap* close_faces_[5];
  int reserved_;
  bool round_all_;
  double radius_;
  wxSize title_pos_;
  wxSize close_margin_;

 private:
  // Frees the normal, hover and pressed faces when no button took them.
  void ReleaseCloseFaces();
  // What the close button does: ends a modal dialog with its id, destroys
  // a modeless one.
  void CloseAsCloseButton();
  void OnCloseClick(wxCommandEvent& event);
  // Escape does what the close button does, wherever the focus is.
  void OnCharHook(wxKeyEvent& event);
  void OnShowFitTitle(wxShowEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void OnMouseCaptureLost(wxMouseCaptureLostEvent& event);
  void OnMouseMove(wxMouseEvent& event);

  wxDECLARE_DYNAMIC_CLASS(TQFixedDialogBase);
  wxDECLARE_EVENT_TABLE();
};

#endif  // TREVANTO_WINDOW_BASE_TQ_FIXED_DIALOG_BASE_H_
