/*
 * Holds the skinned buttons' shared size and paint rules: the normal face is checked and reported
 * when NULL or without data, and painting stops at a NULL normal face before any overlay is
 * considered.
 */
#include "window/base/button_face.h"

#include "window/base/kit_assert.h"

namespace {
// The size of a face's data; a face without data has none.
wxSize FaceSize(const wxBitmap* face) {
  return face != NULL && face->IsOk() ? face->GetSize() : wxSize(0, 0);
}
}  // namespace

wxSize TQButtonFaceSize(const wxBitmap* normal, const wxString& where) {
  TQ_KIT_CHECK_TEXT(normal != NULL, where, "normal != NULL");
  // Checked only when present, so a NULL face gives one report, not a dereference.
  if (normal != NULL) TQ_KIT_CHECK_TEXT(normal->IsOk(), where, "normal->IsOk()");
  return FaceSize(normal);
}

void TQPaintButtonFaces(wxDC& dc, const wxBitmap* normal, const wxBitmap* overlay,
                        const char* overlay_check, const wxString& where) {
  TQ_KIT_CHECK_TEXT(normal != NULL, where, "normal != NULL");
  if (normal == NULL) return;
  TQ_KIT_CHECK_TEXT(normal->IsOk(), where, "normal->IsOk()");
  if (normal->IsOk()) dc.DrawBitmap(*normal, 0, 0, true);
  // A normal face without data is reported but its overlay is still painted.
  if (overlay == NULL) return;
  TQ_KIT_CHECK_TEXT(overlay->IsOk(), where, overlay_check);
  if (overlay->IsOk()) dc.DrawBitmap(*overlay, 0, 0, true);
}
