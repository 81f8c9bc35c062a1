#ifndef TREVANTO_WINDOW_DIALOG_ABOUT_DIALOG_H_
#define TREVANTO_WINDOW_DIALOG_ABOUT_DIALOG_H_

#include <wx/bitmap.h>
#include <wx/event.h>
#include <wx/string.h>
#include <wx/window.h>

#include "window/base/tq_fixed_dialog_base.h"

// The skinned About box: the product name and version in bold, and a bold
// link to the support page of the URL file as it read when the dialog was
// built. Closed by the base's close button. GUI thread only.
class AboutDialog : public TQFixedDialogBase {
 public:
  // Takes ownership of the four bitmaps, as the base does.
  AboutDialog(wxBitmap* background, wxBitmap* closeNormal, wxBitmap* closeHover,
              wxBitmap* closePressed, wxWindow* parent, int id,
              const wxString& title);
  ~AboutDialog() override;

  // The left edge that centres a control `inner` wide in `outer`: halved
  // toward zero, so a control wider than the dialog starts left of it.
  static int CentredX(int outer, int inner);

 private:
  wxDECLARE_EVENT_TABLE();
};

#endif  // TREVANTO_WINDOW_DIALOG_ABOUT_DIALOG_H_
