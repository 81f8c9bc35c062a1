#ifndef TREVANTO_CORE_HTTP_CLIENT_H_
#define TREVANTO_CORE_HTTP_CLIENT_H_

#include <wx/stream.h>
#include <wx/url.h>

// The update check's HTTP client. It keeps no state: any thread may call
// it, and the call blocks that thread for at most the update time-out.

// A plain HTTP GET of `url` within the update time-out; the stream holds the
// answer's body. NULL when the address does not parse, is no http address,
// the server cannot be reached, the answer is no success, or the body is
// incomplete or too large. The caller deletes the stream.
wxInputStream* ReadHttpURL(wxURL& url);

#endif  // TREVANTO_CORE_HTTP_CLIENT_H_
