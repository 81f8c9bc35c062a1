#ifndef TREVANTO_TESTS_WINDOW_CLIENT_CLIENT_TEST_UTIL_H_
#define TREVANTO_TESTS_WINDOW_CLIENT_CLIENT_TEST_UTIL_H_

#include <vector>

#include <wx/dataview.h>
#include <wx/frame.h>

#include "gui_probe.h"  // ClearRegistry

// GUI thread only.
//
// A frame at a fixed place on the screen, shown and realised, whose one
// child fills its client area.
class HostFrame : public wxFrame {
 public:
  explicit HostFrame(const wxSize& client = wxSize(900, 600));
  // Puts `child` into the frame's sizer and waits until it is laid out.
  void Hold(wxWindow* child);
};

// Waits until GTK has given `window` the place its toolkit size says, and
// mapped it.
bool WaitAllocated(wxWindow* window);

// Appends `rows` public-list rows (eight columns), unchecked unless
// `checked` says otherwise.
void FillPublicList(wxDataViewListCtrl* list, int rows, bool checked = false);
// Appends `rows` picture-list rows (five columns).
void FillPictureList(wxDataViewListCtrl* list, int rows, bool checked = false);

// Column 0 of every row.
std::vector<bool> Marks(wxDataViewListCtrl* list);
int CountChecked(wxDataViewListCtrl* list);

// Screen point of `offset` inside the cell (row, column); the cell is read
// in the GTK tree view's coordinates and mapped through its screen origin.
wxPoint CellPoint(wxDataViewListCtrl* list, int row, int column,
                  const wxPoint& offset);
wxPoint CellCentre(wxDataViewListCtrl* list, int row, int column);
// Screen centre of the header of `column`.
wxPoint HeaderCentre(wxDataViewListCtrl* list, int column);

// Moves the pointer to the screen point and waits until it is there.
void MoveTo(const wxPoint& screen);
// Move, then click the left button.
void ClickAt(const wxPoint& screen);

// Counts value-changed events of column 0 of `list`.
class ValueChangeCounter {
 public:
  explicit ValueChangeCounter(wxDataViewListCtrl* list);
  ~ValueChangeCounter();
  int count() const { return count_; }
  void reset() { count_ = 0; }

 private:
  void OnChanged(wxDataViewEvent& event);
  wxDataViewListCtrl* list_;
  int count_ = 0;
};

#endif  // TREVANTO_TESTS_WINDOW_CLIENT_CLIENT_TEST_UTIL_H_
