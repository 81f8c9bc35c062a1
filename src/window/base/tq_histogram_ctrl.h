#ifndef TREVANTO_WINDOW_BASE_TQ_HISTOGRAM_CTRL_H_
#define TREVANTO_WINDOW_BASE_TQ_HISTOGRAM_CTRL_H_

#include <wx/bitmap.h>
#include <wx/control.h>
#include <wx/dynarray.h>
#include <wx/event.h>
#include <wx/gdicmn.h>

// One part of the bar: its tiled picture and its share of the width.
// GUI thread only.
class TqHistogramPart {
 public:
  TqHistogramPart() : bitmap_(NULL), fraction_(0.0) {}
  TqHistogramPart(wxBitmap* bitmap, double fraction)
      : bitmap_(bitmap), fraction_(fraction) {}
  virtual ~TqHistogramPart();

  wxBitmap* bitmap_;  // owned
  double fraction_;   // the last part's value is not used
};

WX_DEFINE_ARRAY_PTR(TqHistogramPart*, TqHistogramPartArray);

// A horizontal proportional bar inside a rounded light-grey outline: each
// part as wide as its fraction of the width, the last part taking what is
// left. The owner appends the parts once, then writes their fractions and
// refreshes the control. GUI thread only.
class TQHistogramCtrl : public wxControl {
 public:
  TQHistogramCtrl() : background_(NULL), radius_(0.0) {}
  // Takes ownership of `background`, the caller's own copy of the parent's
  // background (may be NULL).
  TQHistogramCtrl(wxBitmap* background, wxWindow* parent, int id,
                  const wxPoint& pos, const wxSize& size, double radius);
  ~TQHistogramCtrl() override;

  bool Create(wxWindow* parent, int id, const wxPoint& pos,
              const wxSize& size);
  // Takes ownership of `bitmap`; does not repaint.
  void TQAppendHistogramPart(wxBitmap* bitmap, double fraction);

  wxBitmap* background_;  // owned
  double radius_;
  TqHistogramPartArray parts_;  // owned, in append order

 private:
  void OnPaint(wxPaintEvent& event);
  void OnEraseBackground(wxEraseEvent& event);
  void OnSize(wxSizeEvent& event);

  wxDECLARE_DYNAMIC_CLASS(TQHistogramCtrl);
  wxDECLARE_EVENT_TABLE();
};

#endif  // TREVANTO_WINDOW_BASE_TQ_HISTOGRAM_CTRL_H_
