/*
 * Erases a control with the matching piece of its parent's tiled background: the background is
 * tiled over a bitmap the size of the whole parent, the rectangle the control covers is cut out,
 * and that piece is drawn at the control's origin. The event's DC is used when given, otherwise a
 * client DC made here.
 */
#include "window/base/parent_slice.h"

#include <algorithm>
#include <memory>

#include <wx/brush.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/pen.h>

#include "window/base/kit_assert.h"

void TQEraseWithParentSlice(wxWindow* control, const wxBitmap* background,
                            wxEraseEvent& event, const wxString& class_name) {
  if (background == NULL || !background->IsOk()) {
    event.Skip();
    return;
  }
  wxDC* dc = event.GetDC();
  // Owns the fallback DC until the function returns.
  std::unique_ptr<wxClientDC> own_dc;
  if (dc == NULL) {
    own_dc.reset(new wxClientDC(control));
    dc = own_dc.get();
  }

  const wxSize parent_size = control->GetParent()->GetSize();
  const int width = parent_size.GetWidth();
  const int height = parent_size.GetHeight();
  const wxPoint rect = control->GetPosition();
  const wxSize size = control->GetSize();
  const wxString where = class_name + "::OnEraseBackground()";
  // Checked before the parent-sized bitmap is built: outside the parent
  // nothing can be cut out, so nothing is drawn.
  TQ_KIT_CHECK_TEXT(rect.x < width && rect.x >= 0, where,
                    "(rect.x < width) && (rect.x >= 0)");
  TQ_KIT_CHECK_TEXT(rect.y < height && rect.y >= 0, where,
                    "(rect.y < height) && (rect.y >= 0)");
  // The event is not skipped on this path, so the toolkit does not erase either.
  if (rect.x < 0 || rect.x >= width || rect.y < 0 || rect.y >= height) return;

  // Clipped at the parent's far edges: parent width 200, control at x 180 with width 40 gives a
  // slice 20 wide.
  const int slice_width = std::min(size.GetWidth(), width - rect.x);
  const int slice_height = std::min(size.GetHeight(), height - rect.y);
  if (slice_width <= 0 || slice_height <= 0) return;

  // Tiled from the parent's top-left corner, as a panel tiles its background.
  wxBitmap whole(width, height, wxBITMAP_SCREEN_DEPTH);
  {
    wxMemoryDC memory(whole);
    memory.SetPen(*wxTRANSPARENT_PEN);
    memory.SetBrush(wxBrush(*background));
    memory.DrawRectangle(0, 0, width, height);
    // Deselected so the sub-bitmap is read from a bitmap no DC holds.
    memory.SelectObject(wxNullBitmap);
  }
  wxBitmap slice =
      whole.GetSubBitmap(wxRect(rect.x, rect.y, slice_width, slice_height));
  // Drawn without a mask; any part of the control beyond the parent stays unerased.
  dc->DrawBitmap(slice, 0, 0, false);
}
