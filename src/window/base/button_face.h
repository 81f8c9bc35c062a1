#ifndef TREVANTO_WINDOW_BASE_BUTTON_FACE_H_
#define TREVANTO_WINDOW_BASE_BUTTON_FACE_H_

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

// The faces of the kit's skinned buttons: the normal face sets the size and
// is always painted, and at most one face chosen by the button's state goes
// over it. `where` names the calling method in the consistency reports.
// GUI thread only.

// The size of the normal face's data, none without it; reports a missing or
// empty face.
wxSize TQButtonFaceSize(const wxBitmap* normal, const wxString& where);

// Paints `normal`, then `overlay` (NULL: none) over it; `overlay_check` is
// the report's text for an overlay without data, such as "hover->IsOk()".
void TQPaintButtonFaces(wxDC& dc, const wxBitmap* normal, const wxBitmap* overlay,
                        const char* overlay_check, const wxString& where);

#endif  // TREVANTO_WINDOW_BASE_BUTTON_FACE_H_
