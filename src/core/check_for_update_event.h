#ifndef TREVANTO_CORE_CHECK_FOR_UPDATE_EVENT_H_
#define TREVANTO_CORE_CHECK_FOR_UPDATE_EVENT_H_

#include <wx/event.h>

// The answer of the update check: a command event with id 0 whose string is
// the newest version text, or "" when the check failed. Queued on the GUI
// thread, which runs the check, to the handler the caller names (the main
// frame).
wxDECLARE_EVENT(wxEVT_CHECK_FOR_UPDATE, wxCommandEvent);

#endif  // TREVANTO_CORE_CHECK_FOR_UPDATE_EVENT_H_
