#ifndef TREVANTO_CORE_DEVICE_EXPORT_OUTCOME_H_
#define TREVANTO_CORE_DEVICE_EXPORT_OUTCOME_H_

#include <wx/event.h>
#include <wx/string.h>

#include "core/event_payload.h"

// What one export run achieved; made by the export thread and travels by
// value, as the payload of the completion event, to the GUI thread. Items the user (or the copy rule) skipped count neither
// as written nor as failed.
struct ExportOutcome {
  int items = 0;    // items in the request
  int written = 0;  // items whose file is now in place
  int failed = 0;   // items that could not be written
  wxString export_folder;  // where the items were to go

  // The outcome a completion event carries; false when it carries none.
  static bool FromEvent(const wxThreadEvent& event, ExportOutcome* outcome) {
    return PayloadValue(event, outcome);
  }
};

#endif  // TREVANTO_CORE_DEVICE_EXPORT_OUTCOME_H_
