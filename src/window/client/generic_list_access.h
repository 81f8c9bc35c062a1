#ifndef TREVANTO_WINDOW_CLIENT_GENERIC_LIST_ACCESS_H_
#define TREVANTO_WINDOW_CLIENT_GENERIC_LIST_ACCESS_H_

#include <stddef.h>

#include <wx/gdicmn.h>
#include <wx/listctrl.h>

// The item rectangles that the toolkit's generic list control keeps in its
// private classes and offers no way to set (SetItemPosition() and Arrange()
// do nothing there). The picture icon views place their icons in rows
// through it.
//
// The build chooses one of two bodies when it is configured: for the
// toolkit release whose private header third_party holds,
// generic_list_access.cpp, the only file that sees that header; for any
// other release generic_list_access_stub.cpp, with which Available() is
// false and the views keep the toolkit's own layout.
//
// GUI thread only.
class GenericListAccess {
 public:
  // One item's rectangles, in the item area's unscrolled coordinates.
  struct Rects {
    wxRect all;
    wxRect icon;
    wxRect label;
    wxRect highlight;
  };

  // Whether the private classes may be used: the build has them and the
  // toolkit library the program runs on is their release. Setting
  // TREVANTO_ICON_COLUMNS in the environment says no, for the tests of the
  // toolkit's own layout. Asked once; it starts no process.
  static bool Available();

  // Only while Available().
  explicit GenericListAccess(wxListCtrl* list) : list_(list) {}

  // The window that shows the items and reads the keys and the mouse.
  wxWindow* ItemArea() const;
  // The items the control holds lines for.
  size_t Lines() const;
  // False while the control has not sized the item yet.
  bool ItemRects(size_t item, Rects* rects) const;
  // Moves all of an item's rectangles so that the whole one starts at `to`.
  void MoveItem(size_t item, const wxPoint& to);
  // The focused item, or -1.
  long Current() const;
  // Whether the control has yet to lay its items out again.
  bool Dirty() const;
  // Where a selection made with Shift begins, or -1: the mouse and the keys
  // share it.
  long Anchor() const;
  void SetAnchor(long item);

 private:
  wxListCtrl* list_;
};

#endif  // TREVANTO_WINDOW_CLIENT_GENERIC_LIST_ACCESS_H_
