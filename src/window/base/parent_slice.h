#ifndef TREVANTO_WINDOW_BASE_PARENT_SLICE_H_
#define TREVANTO_WINDOW_BASE_PARENT_SLICE_H_

#include <wx/bitmap.h>
#include <wx/event.h>
#include <wx/string.h>
#include <wx/window.h>

// Erases a skinned control with the part of its parent's tiled background it
// covers, so that transparent areas of its faces show the parent's art.
// `class_name` names the control's class in the consistency reports.
// With no background the event is skipped and the toolkit erases as usual.
// GUI thread only.
void TQEraseWithParentSlice(wxWindow* control, const wxBitmap* background,
                            wxEraseEvent& event, const wxString& class_name);

#endif  // TREVANTO_WINDOW_BASE_PARENT_SLICE_H_
