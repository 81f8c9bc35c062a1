#include "window/client/picture_icon_view.h"

#include <algorithm>

#include <wx/dc.h>
#include <wx/dcclient.h>
#include <wx/renderer.h>
#include <wx/settings.h>
#include <wx/withimages.h>

#include "window/client/generic_list_access.h"

namespace {

// The generic control's margins in icon mode: around the items and
// between two columns (src/generic/listctrl.cpp of the same release).
const int kBorderX = 2;
const int kBorderY = 2;
const int kGapX = 6;

}  // namespace

bool PictureIconView::TQArrangesRows() { return GenericListAccess::Available(); }

PictureIconView::PictureIconView(wxWindow* parent, wxWindowID id)
    : wxListView(parent, id, wxDefaultPosition, wxDefaultSize,
                 wxLC_ICON | wxLC_AUTOARRANGE) {
  if (TQArrangesRows()) {
    // The item area hands each key to the control before it reads it.
    Bind(wxEVT_CHAR, &PictureIconView::OnChar, this);
    GenericListAccess(this).ItemArea()->Bind(wxEVT_PAINT, &PictureIconView::OnItemAreaPaint,
                                             this);
  }
}

void PictureIconView::SetScrollbars(int pixelsPerUnitX, int pixelsPerUnitY, int noUnitsX,
                                    int noUnitsY, int xPos, int yPos, bool noRefresh) {
  if (!TQArrangesRows() || InReportView() || arranging_) {
    wxListView::SetScrollbars(pixelsPerUnitX, pixelsPerUnitY, noUnitsX, noUnitsY, xPos,
                              yPos, noRefresh);
    return;
  }
  // Setting the range may show or hide the scroll bar and so change the
  // width; the size event that follows arranges the rows again.
  arranging_ = true;
  // The offset in pixels would show another run of icons once the rows
  // hold more or fewer of them.
  const Place place = PlaceToKeep();
  const int per_row = items_per_row_;
  row_unit_ = std::max(pixelsPerUnitY, 1);
  const int height = ArrangeInRows();
  int position = GetScrollPos(wxVERTICAL);
  if (items_per_row_ != per_row && place.item >= 0) {
    position = ScrollPosKeeping(place, height);
    // The toolkit may lay out without a repaint; the rows shown have changed.
    Refresh();
  }
  wxListView::SetScrollbars(pixelsPerUnitX, row_unit_, 0,
                            (height + row_unit_ - 1) / row_unit_, 0, position, noRefresh);
  arranging_ = false;
}

PictureIconView::Place PictureIconView::PlaceToKeep() const {
  Place place;
  if (cell_.y <= 0 || GetItemCount() == 0) return place;
  const int top = GetScrollPos(wxVERTICAL) * row_unit_;
  const auto row_top = [this](long item) {
    return kBorderY + static_cast<int>(item / items_per_row_) * cell_.y;
  };
  const long focused = GetFocusedItem();
  if (focused >= 0 && row_top(focused) + cell_.y > top && row_top(focused) < top + shown_height_)
    place.item = focused;
  else
    place.item = FirstOfTopRow();
  if (place.item >= 0) place.offset = row_top(place.item) - top;
  return place;
}

int PictureIconView::ScrollPosKeeping(const Place& place, int height) const {
  const int view = shown_height_;
  const int row = kBorderY + static_cast<int>(place.item / items_per_row_) * cell_.y;
  // As far below the top as it was, but the whole row on screen.
  const int offset = std::max(0, std::min(place.offset, view - cell_.y));
  const int top = std::max(0, std::min(row - offset, height - view));
  int position = top / row_unit_;
  // Whole units only: rounded down the row may slip past the bottom.
  if (row - position * row_unit_ + cell_.y > view && position * row_unit_ < top) ++position;
  return position;
}

int PictureIconView::ArrangeInRows() {
  GenericListAccess list(this);
  const size_t count = list.Lines();
  // The toolkit has just sized every item; without labels they are alike.
  wxSize cell;
  GenericListAccess::Rects rects;
  for (size_t i = 0; i < count; ++i)
    if (list.ItemRects(i, &rects)) cell.IncTo(rects.all.GetSize());
  cell_ = cell;
  const wxSize area = list.ItemArea()->GetClientSize();
  const int width = area.x;
  shown_height_ = area.y;
  items_per_row_ =
      cell.x > 0 ? std::max(1, (width - 2 * kBorderX + kGapX) / (cell.x + kGapX)) : 1;
  for (size_t i = 0; i < count; ++i)
    list.MoveItem(i, wxPoint(kBorderX + static_cast<int>(i % items_per_row_) * (cell.x + kGapX),
                             kBorderY + static_cast<int>(i / items_per_row_) * cell.y));
  const int rows = static_cast<int>((count + items_per_row_ - 1) / items_per_row_);
  return 2 * kBorderY + rows * cell.y;
}

long PictureIconView::TQGetFirstVisibleItem() const {
  return TQArrangesRows() && !InReportView() ? FirstOfTopRow() : FirstOfLeftColumn();
}

long PictureIconView::FirstOfTopRow() const {
  const long count = GetItemCount();
  if (count == 0 || cell_.y <= 0) return count > 0 ? 0 : -1;
  const int top = GetScrollPos(wxVERTICAL) * row_unit_;
  // The row whose cell the top edge of the client area cuts, or the first.
  const long row = std::max(0, (top - kBorderY) / cell_.y);
  const long first = row * items_per_row_;
  return first < count ? first : -1;
}

long PictureIconView::FirstOfLeftColumn() const {
  // The toolkit's own layout, column by column, scrolling sideways: the
  // first visible icon is the top one of the leftmost column shown. Its
  // centre row, tried at the cell's middle and one cell gap further right,
  // hits it also when that column is partly scrolled out.
  const wxSize spacing = GetItemSpacing();
  wxImageList* images = GetImageList(wxIMAGE_LIST_NORMAL);
  int width = 100, height = 100;
  if (images) images->GetSize(0, width, height);
  const int gap = spacing.x > width ? spacing.x - width : 0;
  const wxPoint points[] = {wxPoint(spacing.x / 2, height / 2),
                            wxPoint(spacing.x / 2 + gap, height / 2)};
  for (const wxPoint& point : points) {
    int flags = 0;
    const long hit = HitTest(point, flags);
    if (hit != wxNOT_FOUND) return hit;
  }
  return -1;
}

void PictureIconView::OnItemAreaPaint(wxPaintEvent& event) {
  GenericListAccess list(this);
  // Not arranged yet: the toolkit arranges first and paints again after.
  if (list.Dirty() || cell_.x <= 0 || cell_.y <= 0) {
    event.Skip();
    return;
  }
  // The toolkit would draw every icon for any exposed part, and the first
  // drawing of a bitmap converts it for the screen: with thousands of
  // thumbnails each repaint took seconds. Only the rows in the exposed
  // part are drawn here, as the toolkit draws them.
  wxWindow* area = list.ItemArea();
  wxPaintDC dc(area);
  const size_t count = list.Lines();
  if (count == 0) return;
  PrepareDC(dc);
  dc.SetFont(area->GetFont());
  wxRect exposed = area->GetUpdateRegion().GetBox();
  CalcUnscrolledPosition(exposed.x, exposed.y, &exposed.x, &exposed.y);
  const long first_row = std::max(0, (exposed.y - kBorderY) / cell_.y);
  const long last_row = std::max(0, (exposed.GetBottom() - kBorderY) / cell_.y);
  const size_t first = static_cast<size_t>(first_row * items_per_row_);
  const size_t end = std::min(count, static_cast<size_t>((last_row + 1) * items_per_row_));
  const long current = list.Current();
  GenericListAccess::Rects rects;
  for (size_t i = first; i < end; ++i)
    if (list.ItemRects(i, &rects)) DrawIcon(dc, i, rects, static_cast<long>(i) == current);
  if (current >= 0 && list.ItemRects(current, &rects)) {
    const int flags = IsSelected(current) ? int(wxCONTROL_SELECTED) : 0;
    wxRendererNative::Get().DrawFocusRect(area, dc, rects.highlight, flags);
  }
}

void PictureIconView::DrawIcon(wxDC& dc, size_t index, const GenericListAccess::Rects& rects,
                               bool current) {
  wxListItem item;
  item.SetId(static_cast<long>(index));
  item.SetMask(wxLIST_MASK_TEXT | wxLIST_MASK_IMAGE | wxLIST_MASK_STATE);
  item.SetStateMask(wxLIST_STATE_SELECTED);
  if (!GetItem(item)) return;
  wxWindow* area = GenericListAccess(this).ItemArea();
  const bool focused = HasFocus();
  // Colours and selection as the toolkit's own icon drawing has them.
  if (item.GetState() & wxLIST_STATE_SELECTED) {
    dc.SetTextForeground(wxSystemSettings::GetColour(
        focused ? wxSYS_COLOUR_HIGHLIGHTTEXT : wxSYS_COLOUR_LISTBOXHIGHLIGHTTEXT));
    int flags = wxCONTROL_SELECTED;
    if (focused) flags |= wxCONTROL_FOCUSED;
    if (current) flags |= wxCONTROL_CURRENT;
    wxRendererNative::Get().DrawItemSelectionRect(area, dc, rects.highlight, flags);
  } else {
    const wxColour text = item.GetTextColour();
    dc.SetTextForeground(text.IsOk() ? text : GetForegroundColour());
    const wxColour back = item.GetBackgroundColour();
    if (back.IsOk()) {
      dc.SetBrush(back);
      dc.SetPen(*wxTRANSPARENT_PEN);
      dc.DrawRectangle(rects.highlight);
    }
  }
  const wxFont font = item.GetFont();
  dc.SetFont(font.IsOk() ? font : GetFont());
  const wxWithImages* images = GetImages(wxIMAGE_LIST_NORMAL);
  if (item.GetImage() != -1 && images && images->HasImages())
    dc.DrawBitmap(images->GetImageBitmapFor(area, item.GetImage()), rects.icon.x, rects.icon.y,
                  true);
  if (!item.GetText().empty()) {
    wxDCClipper clip(dc, rects.label);
    dc.DrawText(item.GetText(), rects.label.x, rects.label.y);
  }
}

void PictureIconView::OnChar(wxKeyEvent& event) {
  GenericListAccess list(this);
  const long from = list.Current();
  long to = -1;
  if (InReportView() || from < 0 || !KeyTarget(event.GetKeyCode(), from, &to)) {
    event.Skip();
    return;
  }
  if (to >= 0) MoveByKey(from, to, event);
}

long PictureIconView::RowsPerPage() const {
  return cell_.y > 0 ? std::max(1, shown_height_ / cell_.y) : 1;
}

bool PictureIconView::KeyTarget(int key, long from, long* to) const {
  const long count = GetItemCount();
  const long per_row = std::max(1, items_per_row_);
  const long row = from / per_row, column = from % per_row;
  const long last_row = (count - 1) / per_row;
  switch (key) {
    case WXK_LEFT: *to = from > 0 ? from - 1 : -1; return true;
    case WXK_RIGHT: *to = from < count - 1 ? from + 1 : -1; return true;
    case WXK_UP: *to = std::max(0L, from - per_row); return true;
    case WXK_DOWN: *to = std::min(count - 1, from + per_row); return true;
    // A page is the rows that fill the view; the column stays, but for
    // the last row, which may end before it.
    case WXK_PAGEUP: *to = std::max(0L, row - RowsPerPage()) * per_row + column; return true;
    case WXK_PAGEDOWN:
      *to = std::min(count - 1, std::min(last_row, row + RowsPerPage()) * per_row + column);
      return true;
    case WXK_HOME: *to = 0; return true;
    case WXK_END: *to = count - 1; return true;
    default: return false;
  }
}

void PictureIconView::MoveByKey(long from, long to, const wxKeyEvent& event) {
  GenericListAccess list(this);
  SetItemState(to, wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED);
  if (event.ShiftDown()) {
    // From the selection from the anchor to where the focus was, to the one
    // from the anchor to where it goes.
    long anchor = list.Anchor();
    if (anchor < 0 || anchor >= GetItemCount()) anchor = from;
    const long keep_first = std::min(anchor, to), keep_last = std::max(anchor, to);
    for (long i = std::min(anchor, from); i <= std::max(anchor, from); ++i)
      if (i < keep_first || i > keep_last) Select(i, false);
    for (long i = keep_first; i <= keep_last; ++i) Select(i, true);
  } else if (!event.ControlDown()) {
    // With Ctrl only the focus moves.
    for (long i = GetFirstSelected(); i >= 0; i = GetNextSelected(i))
      if (i != to) Select(i, false);
    Select(to, true);
    list.SetAnchor(to);
  }
  EnsureVisible(to);
}
