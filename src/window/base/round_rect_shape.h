#ifndef TREVANTO_WINDOW_BASE_ROUND_RECT_SHAPE_H_
#define TREVANTO_WINDOW_BASE_ROUND_RECT_SHAPE_H_

#include <wx/gdicmn.h>
#include <wx/region.h>

// The region of a rounded rectangle of `size` with corner `radius`; with
// `roundAll` false the two bottom corners are square. Drawn white on black
// and taken back with black as the transparent colour, so it is exactly
// what the drawing covers. Empty for an empty size. GUI thread only.
wxRegion TQRoundRectRegion(const wxSize& size, bool roundAll, double radius);

#endif  // TREVANTO_WINDOW_BASE_ROUND_RECT_SHAPE_H_
