/*
 * Shows a detection warning text in a modal message box.
 */
#include "window/client/detection_warning.h"

#include <wx/msgdlg.h>

void ShowDetectionWarning(const wxString& text) {
  wxMessageBox(text, "Warn!", wxOK | wxCENTRE, NULL);
}
