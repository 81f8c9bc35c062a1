#ifndef TREVANTO_WINDOW_CLIENT_DETECTION_WARNING_H_
#define TREVANTO_WINDOW_CLIENT_DETECTION_WARNING_H_

#include <wx/string.h>

// The box a detection run's warning is shown in: modal, caption "Warn!", an
// OK button, centred, no parent window. Returns once the user has closed it.
// GUI thread only: the detection thread runs it through
// Handshake::RunOnGuiThread and waits, the device table's lock held.
void ShowDetectionWarning(const wxString& text);

#endif  // TREVANTO_WINDOW_CLIENT_DETECTION_WARNING_H_
