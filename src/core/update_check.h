#ifndef TREVANTO_CORE_UPDATE_CHECK_H_
#define TREVANTO_CORE_UPDATE_CHECK_H_

#include <wx/event.h>
#include <wx/stream.h>
#include <wx/string.h>
#include <wx/xml/xml.h>

// The update check: fetches the update document, finds this product's
// newest version in it and queues the answer, a wxEVT_CHECK_FOR_UPDATE
// event (check_for_update_event.h).
//
// GUI thread only: the check blocks the calling thread on its fetch
// (bounded by the update time-out).

// The update check itself; `address` points to the update document's address
// (a wxString the caller keeps). Queues the answer event to `target` (the
// main frame), or drops it when that is NULL.
void DoGetVersionNoForUpdate(void* address, wxEvtHandler* target);
// The version in the XML document read from `stream` for this product; ""
// when the document does not load, is too large or too deeply nested, or
// names no version or no plausible one (up to kMaxVersionLength ASCII
// letters, digits, '.', '-' and '+', starting with a digit).
wxString CreateXmlFromInputStream(wxInputStream* stream);
// Over every child node of the root, attributes in document order: the value
// after the first attribute whose value is `alias` (exact letter case); the
// last such node wins; "" when none has one.
wxString GetVersionNo(wxXmlDocument* document, wxString alias);

#endif  // TREVANTO_CORE_UPDATE_CHECK_H_
