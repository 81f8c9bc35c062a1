#ifndef TREVANTO_PLATFORM_DESKTOP_CHOOSER_TEXT_H_
#define TREVANTO_PLATFORM_DESKTOP_CHOOSER_TEXT_H_

#include <wx/string.h>

class wxComboBox;

// What a read-only chooser shows of its selected entry. GTK shows the entry
// in a text field that cuts a long name off at its edge without a sign;
// this shows it shortened in the middle with an ellipsis instead, to the
// field's room whenever that changes, and keeps the chooser from widening
// its row for a long name. The entries themselves and the selection stay
// as they are.
// GUI thread only.
class ChooserText {
 public:
  // Lets the chooser be narrower than its longest entry; call once.
  static void AllowNarrow(wxComboBox* chooser);
  // Shows `text` in the chooser's field, shortened to the field's width,
  // now and after each change of that width, until the field is given
  // another text. Needs AllowNarrow first to follow the width.
  static void Show(wxComboBox* chooser, const wxString& text);
  // What the field shows now.
  static wxString Shown(const wxComboBox* chooser);
};

#endif  // TREVANTO_PLATFORM_DESKTOP_CHOOSER_TEXT_H_
