#include "window/client/picture_icon_view.h"

#include <dlfcn.h>
#include <stdlib.h>

#include <algorithm>
#include <string>

#include <wx/dc.h>
#include <wx/dcclient.h>
#include <wx/renderer.h>
#include <wx/settings.h>
#include <wx/utils.h>
#include <wx/version.h>
#include <wx/withimages.h>

// The generic list control keeps each item's rectangles in its private
// classes, and offers no way to set them: SetItemPosition() and Arrange()
// do nothing, and its wxLC_ALIGN_LEFT / wxLC_ALIGN_TOP give one row or one
// column. The private header of this one release tells where they are.
#if wxCHECK_VERSION(3, 2, 2) && !wxCHECK_VERSION(3, 2, 3)
#define TREVANTO_KNOWS_LIST_INTERNALS 1
#include "wx/generic/private/listctrl.h"

// Declared inline there and defined in the toolkit's own source, as here.
inline bool wxListLineData::InReportView() const { return m_owner->HasFlag(wxLC_REPORT); }
inline bool wxListLineData::IsVirtual() const { return m_owner->IsVirtual(); }
#endif

namespace {

// The generic control's margins in icon mode: around the items and
// between two columns (src/generic/listctrl.cpp of the same release).
const int kBorderX = 2;
const int kBorderY = 2;
const int kGapX = 6;

#ifdef TREVANTO_KNOWS_LIST_INTERNALS
// The main window's protected members, reached the way a derived class may.
struct MainWindowAccess : wxListMainWindow {
  static wxListLineDataArray& Lines(wxListMainWindow* main) {
    return main->*(&MainWindowAccess::m_lines);
  }
  static int& LinesPerPage(wxListMainWindow* main) {
    return main->*(&MainWindowAccess::m_linesPerPage);
  }
  static bool Dirty(wxListMainWindow* main) { return main->*(&MainWindowAccess::m_dirty); }
  static size_t Current(wxListMainWindow* main) {
    return main->*(&MainWindowAccess::m_current);
  }
  static wxWithImages* NormalImages(wxListMainWindow* main) {
    return main->*(&MainWindowAccess::m_normal_images);
  }
};

// Whether the toolkit library the program runs on is the release of the
// private header. The library's own version call would say, but it first
// describes the platform, and that runs lsb_release and uname pipelines on
// the GUI thread. The library's file says it as well: its name ends in the
// release's interface numbers, 0.2.0 for 3.2.2, which the toolkit changes
// with every release. The loader tells which file holds one of the
// library's functions; the function is not called.
bool RunsKnownRelease() {
  Dl_info where;
  if (dladdr(reinterpret_cast<void*>(&wxGetLibraryVersionInfo), &where) == 0 ||
      where.dli_fname == NULL)
    return false;
  char* found = realpath(where.dli_fname, NULL);
  if (found == NULL) return false;
  const std::string file(found);
  free(found);
  static const std::string kRelease = "_core-3.2.so.0.2.0";
  return file.size() > kRelease.size() &&
         file.compare(file.size() - kRelease.size(), kRelease.size(), kRelease) == 0;
}

void Offset(wxListLineData::GeometryInfo& rects, int dx, int dy) {
  rects.m_rectAll.Offset(dx, dy);
  rects.m_rectLabel.Offset(dx, dy);
  rects.m_rectIcon.Offset(dx, dy);
  rects.m_rectHighlight.Offset(dx, dy);
}
#endif

}  // namespace

bool PictureIconView::TQArrangesRows() {
#ifdef TREVANTO_KNOWS_LIST_INTERNALS
  // The program may run on another build of the toolkit than it was
  // compiled with: only the release of the header has these classes.
  static const bool same = RunsKnownRelease();
  return same;
#else
  return false;
#endif
}

PictureIconView::PictureIconView(wxWindow* parent, wxWindowID id)
    : wxListView(parent, id, wxDefaultPosition, wxDefaultSize,
                 wxLC_ICON | wxLC_AUTOARRANGE) {
#ifdef TREVANTO_KNOWS_LIST_INTERNALS
  // The item area reads the keys; this handler sees them first.
  if (TQArrangesRows()) {
    wxWindow* area = m_mainWin;
    area->Bind(wxEVT_CHAR, &PictureIconView::OnItemAreaChar, this);
    area->Bind(wxEVT_PAINT, &PictureIconView::OnItemAreaPaint, this);
  }
#endif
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
    place.item = TQGetFirstVisibleItem();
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
#ifdef TREVANTO_KNOWS_LIST_INTERNALS
  wxListMainWindow* main = m_mainWin;
  wxListLineDataArray& lines = MainWindowAccess::Lines(main);
  // The toolkit has just sized every item; without labels they are alike.
  wxSize cell;
  for (wxListLineData* line : lines) {
    if (!line || !line->m_gi) continue;
    cell.IncTo(line->m_gi->m_rectAll.GetSize());
  }
  cell_ = cell;
  const wxSize area = static_cast<wxWindow*>(main)->GetClientSize();
  const int width = area.x;
  shown_height_ = area.y;
  items_per_row_ =
      cell.x > 0 ? std::max(1, (width - 2 * kBorderX + kGapX) / (cell.x + kGapX)) : 1;
  // The keyboard's left and right steps (see OnItemAreaChar).
  MainWindowAccess::LinesPerPage(main) = items_per_row_;
  const size_t count = lines.size();
  for (size_t i = 0; i < count; ++i) {
    wxListLineData::GeometryInfo* rects = lines[i] ? lines[i]->m_gi : NULL;
    if (!rects) continue;
    const int x = kBorderX + static_cast<int>(i % items_per_row_) * (cell.x + kGapX);
    const int y = kBorderY + static_cast<int>(i / items_per_row_) * cell.y;
    Offset(*rects, x - rects->m_rectAll.x, y - rects->m_rectAll.y);
  }
  const int rows = static_cast<int>((count + items_per_row_ - 1) / items_per_row_);
  return 2 * kBorderY + rows * cell.y;
#else
  return 0;
#endif
}

long PictureIconView::TQGetFirstVisibleItem() const {
  const long count = GetItemCount();
  if (count == 0 || cell_.y <= 0) return count > 0 ? 0 : -1;
  const int top = GetScrollPos(wxVERTICAL) * row_unit_;
  // The row whose cell the top edge of the client area cuts, or the first.
  const long row = std::max(0, (top - kBorderY) / cell_.y);
  const long first = row * items_per_row_;
  return first < count ? first : -1;
}

void PictureIconView::OnItemAreaPaint(wxPaintEvent& event) {
#ifdef TREVANTO_KNOWS_LIST_INTERNALS
  wxListMainWindow* main = m_mainWin;
  // Not arranged yet: the toolkit arranges first and paints again after.
  if (MainWindowAccess::Dirty(main) || cell_.x <= 0 || cell_.y <= 0) {
    event.Skip();
    return;
  }
  // The toolkit would draw every icon for any exposed part, and the first
  // drawing of a bitmap converts it for the screen: with thousands of
  // thumbnails each repaint took seconds. Only the rows in the exposed
  // part are drawn here, as the toolkit draws them.
  wxWindow* area = main;
  wxPaintDC dc(area);
  const wxListLineDataArray& lines = MainWindowAccess::Lines(main);
  if (lines.empty()) return;
  PrepareDC(dc);
  dc.SetFont(area->GetFont());
  wxRect exposed = area->GetUpdateRegion().GetBox();
  CalcUnscrolledPosition(exposed.x, exposed.y, &exposed.x, &exposed.y);
  const long first_row = std::max(0, (exposed.y - kBorderY) / cell_.y);
  const long last_row = std::max(0, (exposed.GetBottom() - kBorderY) / cell_.y);
  const size_t first = static_cast<size_t>(first_row * items_per_row_);
  const size_t end =
      std::min(lines.size(), static_cast<size_t>((last_row + 1) * items_per_row_));
  const size_t current = MainWindowAccess::Current(main);
  for (size_t i = first; i < end; ++i) DrawIcon(dc, i, i == current);
  if (current < lines.size() && lines[current] && lines[current]->m_gi) {
    const int flags = lines[current]->m_highlighted ? int(wxCONTROL_SELECTED) : 0;
    wxRendererNative::Get().DrawFocusRect(area, dc, lines[current]->m_gi->m_rectHighlight,
                                          flags);
  }
#else
  event.Skip();
#endif
}

void PictureIconView::DrawIcon(wxDC& dc, size_t index, bool current) {
#ifdef TREVANTO_KNOWS_LIST_INTERNALS
  wxListMainWindow* main = m_mainWin;
  const wxListLineData* line = MainWindowAccess::Lines(main)[index];
  if (!line || !line->m_gi || !line->m_items.GetFirst()) return;
  const wxListLineData::GeometryInfo& rects = *line->m_gi;
  const wxListItemData* item = line->m_items.GetFirst()->GetData();
  const wxItemAttr* attr = item->GetAttr();
  const bool focused = HasFocus();
  // Colours and selection as the toolkit's own icon drawing has them.
  if (line->m_highlighted) {
    dc.SetTextForeground(wxSystemSettings::GetColour(
        focused ? wxSYS_COLOUR_HIGHLIGHTTEXT : wxSYS_COLOUR_LISTBOXHIGHLIGHTTEXT));
    int flags = wxCONTROL_SELECTED;
    if (focused) flags |= wxCONTROL_FOCUSED;
    if (current) flags |= wxCONTROL_CURRENT;
    wxRendererNative::Get().DrawItemSelectionRect(main, dc, rects.m_rectHighlight, flags);
  } else {
    dc.SetTextForeground(attr && attr->HasTextColour() ? attr->GetTextColour()
                                                       : GetForegroundColour());
    if (attr && attr->HasBackgroundColour()) {
      dc.SetBrush(attr->GetBackgroundColour());
      dc.SetPen(*wxTRANSPARENT_PEN);
      dc.DrawRectangle(rects.m_rectHighlight);
    }
  }
  dc.SetFont(attr && attr->HasFont() ? attr->GetFont() : GetFont());
  wxWithImages* images = MainWindowAccess::NormalImages(main);
  if (item->HasImage() && images)
    dc.DrawBitmap(images->GetImageBitmapFor(main, item->GetImage()), rects.m_rectIcon.x,
                  rects.m_rectIcon.y, true);
  if (item->HasText()) {
    wxDCClipper clip(dc, rects.m_rectLabel);
    dc.DrawText(item->GetText(), rects.m_rectLabel.x, rects.m_rectLabel.y);
  }
#endif
}

void PictureIconView::OnItemAreaChar(wxKeyEvent& event) {
  // The item area moves by one item for up and down and by a page of
  // items for left and right, as fits columns; its page is set to one row
  // (ArrangeInRows), so swapping the keys moves to the icon on that side.
  switch (event.m_keyCode) {
    case WXK_LEFT: event.m_keyCode = WXK_UP; break;
    case WXK_RIGHT: event.m_keyCode = WXK_DOWN; break;
    case WXK_UP: event.m_keyCode = WXK_LEFT; break;
    case WXK_DOWN: event.m_keyCode = WXK_RIGHT; break;
    default: break;
  }
  event.Skip();
}
