/*
 * Draws a horizontal proportional bar of tiled part pictures, clipped to a rounded rectangle with
 * a light-grey outline. Painting first builds the bar in an off-screen bitmap. The last part fills
 * it whole, and the earlier parts are laid over it from the left, each as wide as its fraction.
 * That bitmap then becomes the brush for the rounded fill. The erase handler paints the parent's
 * background slice, which shows at the corners. The control owns its background copy and every
 * part with its bitmap.
 */
#include "window/base/tq_histogram_ctrl.h"

#include <wx/brush.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/pen.h>

#include "window/base/parent_slice.h"

wxIMPLEMENT_DYNAMIC_CLASS(TQHistogramCtrl, wxControl);

wxBEGIN_EVENT_TABLE(TQHistogramCtrl, wxControl)
  EVT_PAINT(TQHistogramCtrl::OnPaint)
  EVT_ERASE_BACKGROUND(TQHistogramCtrl::OnEraseBackground)
  EVT_SIZE(TQHistogramCtrl::OnSize)
wxEND_EVENT_TABLE()

TqHistogramPart::~TqHistogramPart() {
  delete bitmap_;
  bitmap_ = NULL;
}

TQHistogramCtrl::TQHistogramCtrl(wxBitmap* background, wxWindow* parent,
                                 int id, const wxPoint& pos,
                                 const wxSize& size, double radius)
    : background_(background), radius_(radius) {
  Create(parent, id, pos, size);
}

TQHistogramCtrl::~TQHistogramCtrl() {
  delete background_;
  background_ = NULL;
  // The array holds raw pointers, so each part is deleted here, and its bitmap with it.
  for (size_t i = 0; i < parts_.GetCount(); ++i) delete parts_[i];
  parts_.Clear();
}

bool TQHistogramCtrl::Create(wxWindow* parent, int id, const wxPoint& pos,
                             const wxSize& size) {
  // The erase handler paints the parent's slice itself.
  SetBackgroundStyle(wxBG_STYLE_ERASE);
  return wxControl::Create(parent, id, pos, size, wxBORDER_NONE,
                           wxDefaultValidator, "control");
}

void TQHistogramCtrl::TQAppendHistogramPart(wxBitmap* bitmap,
                                            double fraction) {
  parts_.Add(new TqHistogramPart(bitmap, fraction));
}

void TQHistogramCtrl::OnPaint(wxPaintEvent& event) {
  wxPaintDC dc(this);
  if (parts_.IsEmpty()) return;
  const wxSize size = GetSize();
  if (size.x <= 0 || size.y <= 0) return;

  wxBitmap bar(size.x, size.y, wxBITMAP_SCREEN_DEPTH);
  {
    wxMemoryDC memory(bar);
    memory.SetPen(*wxTRANSPARENT_PEN);
    // The whole bar starts as the last part; the others are laid over it.
    const TqHistogramPart* last = parts_.Last();
    if (last->bitmap_ && last->bitmap_->IsOk()) {
      memory.SetBrush(wxBrush(*last->bitmap_));
      memory.DrawRectangle(0, 0, size.x, size.y);
    }
    int x = 0;
    // The test i + 1 < count skips the last part, which already fills the whole bar; with one part
    // the loop does nothing.
    for (size_t i = 0; i + 1 < parts_.GetCount(); ++i) {
      const TqHistogramPart* part = parts_[i];
      // The width truncates toward zero. At 200 pixels, fractions 0.333 and 0.5 give 66 and 100,
      // so the last part shows from 166 to 200. Fractions summing past 1 push later parts beyond
      // the right edge.
      const int width = static_cast<int>(size.x * part->fraction_);
      if (part->bitmap_ && part->bitmap_->IsOk() && width > 0) {
        memory.SetBrush(wxBrush(*part->bitmap_));
        memory.DrawRectangle(x, 0, width, size.y);
      }
      x += width;
    }
    // Deselects the bitmap before it is used as a brush below.
    memory.SelectObject(wxNullBitmap);
  }
  // Filled and outlined in two steps: drawn together, the toolkit shifts a
  // one-pixel outline's path by half a pixel, and the tiled bar with it,
  // which blurs every part's edge into its neighbour.
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(bar));
  dc.DrawRoundedRectangle(0, 0, size.x, size.y, radius_);
  dc.SetPen(*wxLIGHT_GREY_PEN);
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  dc.DrawRoundedRectangle(0, 0, size.x, size.y, radius_);
}

void TQHistogramCtrl::OnEraseBackground(wxEraseEvent& event) {
  TQEraseWithParentSlice(this, background_, event, "TQHistogramCtrl");
}

void TQHistogramCtrl::OnSize(wxSizeEvent& event) {
  // Repaints at once, so the bar and corners follow the new size.
  Refresh(true, NULL);
  Update();
  event.Skip();
}
