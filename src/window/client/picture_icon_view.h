#ifndef TREVANTO_WINDOW_CLIENT_PICTURE_ICON_VIEW_H_
#define TREVANTO_WINDOW_CLIENT_PICTURE_ICON_VIEW_H_

#include <wx/dc.h>
#include <wx/event.h>
#include <wx/gdicmn.h>
#include <wx/listctrl.h>
#include <wx/window.h>

#include "window/client/generic_list_access.h"

// A picture icon view (wxLC_ICON | wxLC_AUTOARRANGE) that arranges its icons
// the way that style means: in rows, left to right, wrapping at the view's
// width, scrolling vertically, and arranged again whenever the view's width
// changes. The toolkit's generic list control would lay them out column by
// column and scroll sideways, and would draw every icon at each repaint.
// When the rows flow again the user's place stays in view: the focused icon
// when it was on screen, else the icon that was first on screen.
// The arrow keys move to the icon on that side, Page Up and Page Down by
// the rows that fill the view in the same column, Home and End to the
// first and the last icon, with Shift and Ctrl as the toolkit's keys have
// them in its columns.
// Everything else is the list control's own: items, item data, image lists,
// selection, GetItemRect and HitTest (which answer the rows).
// The rows are reached through GenericListAccess; where it is not
// available the toolkit's own layout stands, column by column.
//
// GUI thread only.
class PictureIconView : public wxListView {
 public:
  PictureIconView(wxWindow* parent, wxWindowID id);

  // The first icon at least partly on screen, in either layout: in rows
  // the first of the topmost row shown, found from the rows' geometry (not
  // a scan); in the toolkit's columns the top one of the leftmost column
  // shown. -1 when the view is empty or none is found.
  long TQGetFirstVisibleItem() const;
  // Whether the rows are this class's: false when the toolkit is another
  // release than the one whose list internals it knows, and the toolkit's
  // own layout stands.
  static bool TQArrangesRows();

 protected:
  // The generic control ends every layout pass here, with the item places
  // it has just computed: the icons are placed in rows before the scroll
  // range is set.
  void SetScrollbars(int pixelsPerUnitX, int pixelsPerUnitY, int noUnitsX, int noUnitsY,
                     int xPos = 0, int yPos = 0, bool noRefresh = false) override;

 private:
  // An icon to keep in view across a re-flow, and how far below the top
  // of the view its row stood.
  struct Place {
    long item = -1;
    int offset = 0;
  };
  // Places every item in rows; returns the height the rows need.
  int ArrangeInRows();
  // TQGetFirstVisibleItem() in rows and in the toolkit's columns.
  long FirstOfTopRow() const;
  long FirstOfLeftColumn() const;
  // Read from the rows as they stand, before they flow again.
  Place PlaceToKeep() const;
  // The scroll position, in units, that shows `place` again in rows
  // `height` high.
  int ScrollPosKeeping(const Place& place, int height) const;
  // The item area hands its keys to the control first.
  void OnChar(wxKeyEvent& event);
  // Whether `key` moves the focus; if so, `to` is the item it moves to from
  // `from`, or -1 when it stays (Left on the first icon, Right on the last).
  bool KeyTarget(int key, long from, long* to) const;
  // The whole rows that the item area's height holds, at least 1.
  long RowsPerPage() const;
  // Focus, selection and scroll after a move from `from` to `to`: with
  // Shift the selection runs from the anchor to `to`, with Ctrl it stays,
  // else it is `to` alone, which becomes the anchor.
  void MoveByKey(long from, long to, const wxKeyEvent& event);
  void OnItemAreaPaint(wxPaintEvent& event);
  // Draws item `index` the way the toolkit draws an icon.
  void DrawIcon(wxDC& dc, size_t index, const GenericListAccess::Rects& rects, bool current);

  int items_per_row_ = 1;
  wxSize cell_;
  // The vertical scroll unit, in pixels.
  int row_unit_ = 1;
  // The item area's height when the rows were last arranged.
  int shown_height_ = 0;
  bool arranging_ = false;
};

#endif  // TREVANTO_WINDOW_CLIENT_PICTURE_ICON_VIEW_H_
