/*
 * Draws the shape white on black and converts it to a region with black as transparent.
 */
#include "window/base/round_rect_shape.h"

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/dcmemory.h>
#include <wx/pen.h>

wxRegion TQRoundRectRegion(const wxSize& size, bool roundAll, double radius) {
  // Returns before any bitmap is made.
  if (size.x <= 0 || size.y <= 0) return wxRegion();
  wxBitmap mask(size.x, size.y, wxBITMAP_SCREEN_DEPTH);
  {
    wxMemoryDC dc(mask);
    dc.SetBackground(*wxBLACK_BRUSH);
    dc.Clear();
    dc.SetPen(*wxWHITE_PEN);
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.DrawRoundedRectangle(0, 0, size.x, size.y, radius);
    if (!roundAll) {
      // Fills a strip radius high along the bottom to square its corners; radius is truncated, so
      // 5.7 gives a 5-pixel strip.
      dc.DrawRectangle(0, static_cast<int>(size.y - radius), size.x,
                       static_cast<int>(radius));
    }
    dc.SelectObject(wxNullBitmap);
  }
  return wxRegion(mask, *wxBLACK, 0);
}
