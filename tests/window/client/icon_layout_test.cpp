// The picture icon views in the real main frame: icons in rows, left to
// right, wrapping at the view's width, scrolling vertically with the wheel,
// flowing again when the width changes, with the user's place kept; the
// arrow keys move to the icon on that side and the page keys by the rows on
// screen; and the thumbnails on screen load first, also after a scroll.
#include <stdlib.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <gtk/gtk.h>

#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/uiaction.h>

#include "core/app_data.h"
#include "core/handshake.h"
#include "device_generator.h"
#include "frame_test_util.h"
#include "gui_probe.h"
#include "pointer.h"
#include "screen_probe.h"
#include "test_app.h"
#include "window/base/tq_border.h"
#include "window/base/tq_button.h"
#include "window/base/tq_title_bar.h"
#include "window/client/device_content_view.h"
#include "window/client/left_pane.h"
#include "window/client/list_view_data.h"
#include "window/client/picture_icon_view.h"
#include "window/client/right_pane.h"

namespace {

TrevantoApp& App() { return wxGetApp(); }

wxRect ItemRect(wxListView* view, long i, int code = wxLIST_RECT_BOUNDS) {
  wxRect rect;
  view->GetItemRect(i, rect, code);
  return rect;
}

bool Attempted(wxListView* view, long i) {
  return reinterpret_cast<PictureIconViewData*>(view->GetItemData(i))->loaded_;
}

std::set<long> AttemptedItems(wxListView* view) {
  std::set<long> items;
  for (long i = 0; i < view->GetItemCount(); ++i)
    if (Attempted(view, i)) items.insert(i);
  return items;
}

// The items whose icons are at least partly inside the view's client area.
std::vector<long> OnScreen(wxListView* view) {
  std::vector<long> items;
  const wxRect client(wxPoint(0, 0), view->GetClientSize());
  for (long i = 0; i < view->GetItemCount(); ++i)
    if (client.Intersects(ItemRect(view, i, wxLIST_RECT_ICON))) items.push_back(i);
  return items;
}

// What the layout shows, read back through the list control.
struct Rows {
  int per_row = 0;    // items with the first item's top
  int row_step = 0;   // from one row's top to the next
  bool grid = true;   // every item at its row and column of that grid
  int right = 0;      // rightmost edge of any item
  bool hit = true;    // a hit test on each icon's centre finds that item
};

// Whether the view has more to show that way (its scroll range), and
// whether the toolkit shows that scroll bar; the control's own
// IsScrollbarShown() tells only whether it may show one.
bool HasRange(wxListView* view, int orient) {
  return view->GetScrollRange(orient) > view->GetScrollThumb(orient);
}

bool BarShown(wxListView* view, int orient) {
  GtkScrolledWindow* scrolled = GTK_SCROLLED_WINDOW(view->m_widget);
  GtkWidget* bar = orient == wxHORIZONTAL ? gtk_scrolled_window_get_hscrollbar(scrolled)
                                          : gtk_scrolled_window_get_vscrollbar(scrolled);
  return bar && gtk_widget_get_child_visible(bar) && gtk_widget_is_drawable(bar);
}

bool Scrolls(wxListView* view, int orient) {
  EXPECT_EQ(HasRange(view, orient), BarShown(view, orient))
      << (orient == wxHORIZONTAL ? "horizontal" : "vertical");
  return HasRange(view, orient) && BarShown(view, orient);
}

Rows ReadRows(wxListView* view) {
  Rows rows;
  const long count = view->GetItemCount();
  const wxRect first = ItemRect(view, 0);
  while (rows.per_row < count && ItemRect(view, rows.per_row).y == first.y) ++rows.per_row;
  if (rows.per_row < count) rows.row_step = ItemRect(view, rows.per_row).y - first.y;
  const int column_step = rows.per_row > 1 ? ItemRect(view, 1).x - first.x : 0;
  for (long i = 0; i < count; ++i) {
    const wxRect rect = ItemRect(view, i);
    rows.right = std::max(rows.right, rect.GetRight());
    const int column = static_cast<int>(i % rows.per_row), row = static_cast<int>(i / rows.per_row);
    if (rect.x != first.x + column * column_step || rect.y != first.y + row * rows.row_step)
      rows.grid = false;
    const wxRect icon = ItemRect(view, i, wxLIST_RECT_ICON);
    int flags = 0;
    if (i < 3 * rows.per_row && view->HitTest(icon.GetPosition() + icon.GetSize() / 2, flags) != i)
      rows.hit = false;
  }
  return rows;
}

class IconLayoutTest : public FrameTest {
 protected:
  // A device of `photos` pictures, with Photos open; a frame that is up
  // already scans again for it. Slow copies keep the loader busy for the
  // whole test when `copy_rate` is set.
  void OpenPhotos(int photos, uint64_t copy_rate = 0) {
    devgen::DeviceSpec plan;
    plan.id = "phone";
    plan.name = "Phone";
    plan.songs = 1;
    plan.photos = photos;
    plan.copy_rate = copy_rate;
    if (!frame_) {
      ShowDevice(plan, {});
    } else {
      ASSERT_TRUE(devgen::WriteDevice(TestHome::DevicesDir(), plan));
      App().left_pane_->TQDetectDevice();
      const std::string label = "Photos (" + std::to_string(photos) + ")";
      ASSERT_TRUE(PumpUntil([&] {
        return ScanEnded() && FindNode(App().navigation_tree_ctrl_, label).IsOk();
      }));
    }
    Open("Photos");
    view_ = App().photo_icon_view_;
    ASSERT_TRUE(PumpUntil([&] { return view_->IsShownOnScreen(); }));
    ASSERT_EQ(view_->GetItemCount(), photos);
    ASSERT_TRUE(Settled());
  }

  // Waits until the view's size and its items' places stay as they are,
  // and the toolkit shows the scroll bars the ranges call for.
  bool Settled() {
    std::vector<wxRect> last;
    wxSize size;
    int same = 0;
    return PumpUntil([&] {
      std::vector<wxRect> now;
      for (long i = 0; i < std::min(view_->GetItemCount(), 40); ++i)
        now.push_back(ItemRect(view_, i));
      const bool bars = HasRange(view_, wxHORIZONTAL) == BarShown(view_, wxHORIZONTAL) &&
                        HasRange(view_, wxVERTICAL) == BarShown(view_, wxVERTICAL);
      same = now == last && size == view_->GetClientSize() && !now.empty() &&
                     !now[0].IsEmpty() && bars
                 ? same + 1
                 : 0;
      last = now;
      size = view_->GetClientSize();
      return same >= 5;
    });
  }

  // Where item `i`'s 100 x 100 picture stands: centred in its cell's width
  // with as much room above. (The control answers every GetItemRect with
  // the whole cell in icon mode.)
  wxPoint PictureAt(long i) {
    const wxRect cell = ItemRect(view_, i);
    const int margin = (cell.width - 100) / 2;
    return cell.GetPosition() + wxPoint(margin, margin);
  }

  bool SetMaximized(bool maximized) {
    frame_->Maximize(maximized);
    return PumpUntil([&] { return frame_->IsMaximized() == maximized; }) && Settled();
  }

  // The next four thumbnails that come after the view has moved on, past
  // the first twenty icons, are of the icons on screen, all but the one
  // whose picture was being copied at the move.
  void ExpectTheNextToLoadOnScreen() {
    const std::vector<long> shown = OnScreen(view_);
    ASSERT_FALSE(shown.empty());
    ASSERT_GT(shown.front(), 20) << "the view did not move far enough";
    const std::set<long> before = AttemptedItems(view_);
    ASSERT_TRUE(PumpUntil([&] { return AttemptedItems(view_).size() >= before.size() + 4; },
                          60000));
    std::vector<long> arrived;
    for (long i : AttemptedItems(view_))
      if (!before.count(i)) arrived.push_back(i);
    int on_screen = 0;
    for (long i : arrived)
      if (i >= shown.front() && i <= shown.back()) ++on_screen;
    EXPECT_GE(on_screen, static_cast<int>(arrived.size()) - 1)
        << "first on screen " << shown.front() << ", last " << shown.back() << ", arrived "
        << arrived[0] << " " << arrived[1] << " " << arrived[2] << " " << arrived[3];
  }

  wxListView* view_ = NULL;
};

// Maximized and restored, few pictures and many: rows left to right that
// wrap only where the next icon would cross the right edge, no sideways
// scrolling, and a vertical scroll bar exactly when the rows do not fit.
TEST_F(IconLayoutTest, IconsStandInRowsThatWrapAtTheViewsWidth) {
  struct Case {
    const char* name;
    bool maximized;
    int photos;
  } cases[] = {{"maximized, 4", true, 4},
               {"restored, 4", false, 4},
               {"maximized, 300", true, 300},
               {"restored, 300", false, 300}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!view_ || view_->GetItemCount() != c.photos) OpenPhotos(c.photos);
    ASSERT_TRUE(SetMaximized(c.maximized));
    const Rows rows = ReadRows(view_);
    const int width = view_->GetClientSize().x;
    const wxRect first = ItemRect(view_, 0);
    ASSERT_GT(rows.per_row, 1);
    const int column_step = ItemRect(view_, 1).x - first.x;
    // A row ends only where one more icon would cross the right edge.
    if (rows.per_row < c.photos) {
      EXPECT_GE(ItemRect(view_, rows.per_row - 1).GetRight() + column_step, width);
      EXPECT_GE(rows.row_step, first.height);
    }
    EXPECT_TRUE(rows.grid);
    EXPECT_TRUE(rows.hit);
    EXPECT_LT(rows.right, width);
    EXPECT_FALSE(Scrolls(view_, wxHORIZONTAL));
    const int rows_needed = (c.photos + rows.per_row - 1) / rows.per_row;
    const bool fits = first.y + rows_needed * std::max(rows.row_step, first.height) <=
                      view_->GetClientSize().y;
    EXPECT_EQ(Scrolls(view_, wxVERTICAL), !fits);
  }
}

// A wider window holds more icons to a row, a narrower one fewer; the
// icons flow again each time and stay inside the view.
TEST_F(IconLayoutTest, ResizeFlowsTheIconsAgain) {
  OpenPhotos(60);
  // The frame starts at its least size.
  const wxSize start = frame_->GetSize();
  std::vector<int> per_row;
  for (int extra : {0, 450, 200}) {
    SCOPED_TRACE(extra);
    frame_->SetSize(wxSize(start.x + extra, start.y));
    ASSERT_TRUE(PumpUntil([&] { return frame_->GetSize().x == start.x + extra; }));
    ASSERT_TRUE(Settled());
    const Rows rows = ReadRows(view_);
    EXPECT_TRUE(rows.grid);
    EXPECT_LT(rows.right, view_->GetClientSize().x);
    EXPECT_FALSE(Scrolls(view_, wxHORIZONTAL));
    per_row.push_back(rows.per_row);
  }
  EXPECT_GT(per_row[1], per_row[2]);
  EXPECT_GT(per_row[2], per_row[0]);
}

// The tallest piece of the frame's right border: the one beside the client.
TQBorder* RightBorder(wxWindow* frame) {
  TQBorder* right = NULL;
  for (wxWindow* child : frame->GetChildren()) {
    TQBorder* piece = dynamic_cast<TQBorder*>(child);
    if (piece && piece->kind_ == BORDER_RIGHT &&
        (!right || piece->GetSize().y > right->GetSize().y))
      right = piece;
  }
  return right;
}

// After a re-flow by the title bar's buttons or a drag of the frame's
// border, the icon the user clicked is still on screen when it was before,
// and otherwise the icon that was first on screen is.
TEST_F(IconLayoutTest, AReflowKeepsTheUsersPlaceInView) {
  OpenPhotos(600);
  const wxRect centre = view_->GetScreenRect();
  ASSERT_TRUE(Pointer::MoveTo(centre.GetPosition() + centre.GetSize() / 2));
  ASSERT_TRUE(Pointer::Wheel(12));
  ASSERT_TRUE(Settled());
  // The icon nearest the view's middle, clicked with the real pointer.
  const wxRect area(wxPoint(0, 0), view_->GetClientSize());
  long chosen = -1;
  for (long i : OnScreen(view_)) {
    const wxRect icon = ItemRect(view_, i, wxLIST_RECT_ICON);
    if (area.Contains(icon) && icon.y <= area.height / 2) chosen = i;
  }
  ASSERT_GT(chosen, 20) << "the wheel did not scroll far enough";
  ASSERT_TRUE(Pointer::ClickAt(view_->ClientToScreen(PictureAt(chosen) + wxPoint(50, 50))));
  ASSERT_TRUE(PumpUntil([&] { return view_->GetFocusedItem() == chosen; }));

  TQTitleBar* bar = App().title_bar_;
  // From the screen's left edge there is room to drag the right edge.
  const auto drag_wider = [&] {
    TQBorder* border = RightBorder(frame_);
    if (!border) return false;
    const wxPoint left(0, frame_->GetPosition().y);
    frame_->Move(left);
    if (!PumpUntil([&] { return border->GetScreenRect().x == frame_->GetSize().x - 5; }))
      return false;
    const int width = frame_->GetSize().x;
    const wxRect grip = border->GetScreenRect();
    const wxPoint from = grip.GetPosition() + grip.GetSize() / 2;
    const bool dragged = Pointer::MoveTo(from) && Pointer::Press() &&
                         Pointer::MoveTo(from + wxPoint(120, 0)) &&
                         Pointer::MoveTo(from + wxPoint(240, 0));
    // Released whatever happened: a held button would drag on in the next test.
    return Pointer::Release() && dragged &&
           PumpUntil([&] { return frame_->GetSize().x >= width + 200; });
  };
  struct Step {
    const char* name;
    std::function<bool()> reflow;
    bool focused_on_screen;  // else the focused icon is scrolled away first
  } steps[] = {
      {"maximize button", [&] { return ClickCentre(bar->maximize_button_) &&
                                       PumpUntil([&] { return frame_->IsMaximized(); }); },
       true},
      {"restore button", [&] { return ClickCentre(bar->restore_button_) &&
                                      PumpUntil([&] { return !frame_->IsMaximized(); }); },
       true},
      {"border dragged wider", drag_wider, false},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    if (!step.focused_on_screen) {
      ASSERT_TRUE(Pointer::MoveTo(centre.GetPosition() + centre.GetSize() / 2));
      ASSERT_TRUE(Pointer::Wheel(12));
      ASSERT_TRUE(Settled());
      const std::vector<long> shown = OnScreen(view_);
      ASSERT_TRUE(!shown.empty() && shown.front() > chosen) << "focused icon still on screen";
    }
    const long keep = step.focused_on_screen ? chosen : OnScreen(view_).front();
    const int per_row = ReadRows(view_).per_row;
    ASSERT_TRUE(step.reflow());
    ASSERT_TRUE(Settled());
    ASSERT_NE(ReadRows(view_).per_row, per_row) << "the icons did not flow again";
    const wxRect client(wxPoint(0, 0), view_->GetClientSize());
    EXPECT_TRUE(client.Contains(ItemRect(view_, keep, wxLIST_RECT_ICON)))
        << "icon " << keep << " at y " << ItemRect(view_, keep, wxLIST_RECT_ICON).y
        << " of a view " << client.height << " high";
    EXPECT_EQ(view_->GetFocusedItem(), chosen);
    if (!step.focused_on_screen) continue;
    // Drawn where it now stands: the selection beside its picture, the
    // view's background beside its unselected neighbour's.
    const long neighbour = chosen % ReadRows(view_).per_row == 0 ? chosen + 1 : chosen - 1;
    const wxPoint beside(-2, 50);
    EXPECT_TRUE(PumpUntil([&] {
      return !SameColour(ScreenPixel(view_, PictureAt(chosen) + beside),
                         ScreenPixel(view_, PictureAt(neighbour) + beside), 8);
    }, 3000)) << "no selection drawn at icon " << chosen;
  }
}

// The real wheel over the icons scrolls them up, row by row, and back.
TEST_F(IconLayoutTest, WheelScrollsVertically) {
  OpenPhotos(300);
  const wxRect client = view_->GetScreenRect();
  ASSERT_TRUE(Pointer::MoveTo(client.GetPosition() + client.GetSize() / 2));
  const wxRect before = ItemRect(view_, 0);
  ASSERT_TRUE(Pointer::Wheel(3));
  ASSERT_TRUE(PumpUntil([&] { return ItemRect(view_, 0).y < before.y; }));
  EXPECT_GT(view_->GetScrollPos(wxVERTICAL), 0);
  EXPECT_EQ(ItemRect(view_, 0).x, before.x);
  EXPECT_EQ(view_->GetScrollPos(wxHORIZONTAL), 0);
  ASSERT_TRUE(Pointer::Wheel(-3));
  EXPECT_TRUE(PumpUntil([&] { return ItemRect(view_, 0) == before; }));
}

// What the screen shows at the centre of each icon on screen is that item's
// own thumbnail, at the top and after a scroll (only the exposed rows are
// drawn then), and a selected icon stands on the selection colour.
TEST_F(IconLayoutTest, EachIconShowsItsOwnThumbnailWhereItStands) {
  OpenPhotos(120);
  ASSERT_TRUE(PumpUntil([&] {
    return static_cast<long>(AttemptedItems(view_).size()) == view_->GetItemCount();
  }));
  wxImageList* images = view_->GetImageList(wxIMAGE_LIST_NORMAL);
  const auto check_on_screen = [&] {
    const std::vector<long> shown = OnScreen(view_);
    ASSERT_GT(shown.size(), 4u);
    const wxRect client(wxPoint(0, 0), view_->GetClientSize());
    int checked = 0;
    for (long i : shown) {
      const wxPoint centre = PictureAt(i) + wxPoint(50, 50);
      if (!client.Contains(centre)) continue;
      const wxImage thumbnail = images->GetBitmap(
          reinterpret_cast<PictureIconViewData*>(view_->GetItemData(i))->image_index_)
                                    .ConvertToImage();
      const wxColour want(thumbnail.GetRed(50, 50), thumbnail.GetGreen(50, 50),
                          thumbnail.GetBlue(50, 50));
      // Drawn once the toolkit has painted.
      EXPECT_TRUE(PumpUntil([&] { return SameColour(ScreenPixel(view_, centre), want, 8); },
                            3000))
          << "item " << i << ": " << ColourText(ScreenPixel(view_, centre)) << " for "
          << ColourText(want);
      ++checked;
    }
    EXPECT_GT(checked, 4);
  };
  check_on_screen();

  const wxRect client = view_->GetScreenRect();
  ASSERT_TRUE(Pointer::MoveTo(client.GetPosition() + client.GetSize() / 2));
  ASSERT_TRUE(Pointer::Wheel(7));
  ASSERT_TRUE(Settled());
  ASSERT_GT(OnScreen(view_).front(), 0);
  check_on_screen();

  // The selection colour around the picture: beside an unselected one the
  // same spot shows the view's background.
  long chosen = -1;
  const wxRect area(wxPoint(0, 0), view_->GetClientSize());
  for (long i : OnScreen(view_))
    if (chosen < 0 && area.Contains(ItemRect(view_, i))) chosen = i;
  ASSERT_GE(chosen, 0);
  const wxPoint beside(-2, 50);
  const wxColour before = ScreenPixel(view_, PictureAt(chosen) + beside);
  ASSERT_TRUE(Pointer::ClickAt(view_->ClientToScreen(PictureAt(chosen) + wxPoint(50, 50))));
  ASSERT_TRUE(PumpUntil([&] { return view_->IsSelected(chosen); }));
  EXPECT_TRUE(PumpUntil([&] {
    return !SameColour(ScreenPixel(view_, PictureAt(chosen) + beside), before, 8);
  })) << "still " << ColourText(before);
  EXPECT_TRUE(SameColour(ScreenPixel(view_, PictureAt(chosen + 1) + beside), before, 8));
}

// Left and right go to the neighbour in the row, up and down to the icon
// above and below.
TEST_F(IconLayoutTest, ArrowKeysMoveToTheIconOnThatSide) {
  OpenPhotos(60);
  const int per_row = ReadRows(view_).per_row;
  ASSERT_GT(per_row, 2);
  const wxRect icon = ItemRect(view_, 1, wxLIST_RECT_ICON);
  ASSERT_TRUE(Pointer::ClickAt(view_->ClientToScreen(icon.GetPosition() + icon.GetSize() / 2)));
  ASSERT_TRUE(PumpUntil([&] { return view_->GetFirstSelected() == 1; }));
  struct Step {
    int key;
    long selected;
  } steps[] = {{WXK_RIGHT, 2}, {WXK_DOWN, 2 + per_row}, {WXK_LEFT, 1 + per_row}, {WXK_UP, 1}};
  wxUIActionSimulator keys;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.key);
    keys.Char(step.key);
    EXPECT_TRUE(PumpUntil([&] {
      return view_->GetFirstSelected() == step.selected &&
             view_->GetNextSelected(step.selected) == -1;
    }));
  }
}

// With Shift the arrows and the page keys stretch the selection from where
// it began, with Ctrl they move only the focus; Page Up and Page Down move
// by the rows that fill the view and keep the column, but for a last row
// that ends before it, Home and End go to the first and the last icon, and
// every move stops at the first and the last row. The focused icon is on
// screen after every key. A click with Shift then stretches from where the
// keys left off.
TEST_F(IconLayoutTest, ModifiedArrowsAndPageKeysKeepToTheRows) {
  // A prime count: whatever the rows hold, the last row is shorter.
  OpenPhotos(127);
  const Rows rows = ReadRows(view_);
  const long p = rows.per_row;
  // The page moves below start from the fourth icon of a row.
  ASSERT_GT(p, 3);
  ASSERT_GT(rows.row_step, 0);
  const long page = std::max(1, view_->GetClientSize().y / rows.row_step);
  const long last = view_->GetItemCount() - 1;
  const long last_row = last / p;
  ASSERT_NE(last % p, p - 1) << "the last row is full";
  // Two pages down from the second row stay above the last row.
  ASSERT_GT(last_row, 1 + 2 * page);
  const wxRect icon = ItemRect(view_, 1, wxLIST_RECT_ICON);
  ASSERT_TRUE(Pointer::ClickAt(view_->ClientToScreen(icon.GetPosition() + icon.GetSize() / 2)));
  ASSERT_TRUE(PumpUntil([&] { return view_->GetFirstSelected() == 1; }));
  // A step that moves nothing is checked by the one after it, which starts
  // from where it left things.
  struct Step {
    std::string name;
    int key;
    int modifiers;
    long focused;
    long first, end;  // the selection: the items from first up to end
  };
  // The fourth icon of the row one page below the second row, and of the
  // row one page further.
  const long one_page = 3 + (1 + page) * p, two_pages = 3 + (1 + 2 * page) * p;
  std::vector<Step> steps = {
      {"shift right", WXK_RIGHT, wxMOD_SHIFT, 2, 1, 3},
      {"shift down", WXK_DOWN, wxMOD_SHIFT, 2 + p, 1, 3 + p},
      {"shift left", WXK_LEFT, wxMOD_SHIFT, 1 + p, 1, 2 + p},
      {"shift up", WXK_UP, wxMOD_SHIFT, 1, 1, 2},
      {"ctrl right", WXK_RIGHT, wxMOD_CONTROL, 2, 1, 2},
      {"ctrl down", WXK_DOWN, wxMOD_CONTROL, 2 + p, 1, 2},
      {"shift right after ctrl", WXK_RIGHT, wxMOD_SHIFT, 3 + p, 1, 4 + p},
      {"page down", WXK_PAGEDOWN, wxMOD_NONE, one_page, one_page, one_page + 1},
      {"shift page down", WXK_PAGEDOWN, wxMOD_SHIFT, two_pages, one_page, two_pages + 1},
      {"ctrl page up", WXK_PAGEUP, wxMOD_CONTROL, one_page, one_page, two_pages + 1},
      {"page up", WXK_PAGEUP, wxMOD_NONE, 3 + p, 3 + p, 4 + p},
      {"page up from the first page", WXK_PAGEUP, wxMOD_NONE, 3, 3, 4},
      {"home", WXK_HOME, wxMOD_NONE, 0, 0, 1},
      {"down from the first", WXK_DOWN, wxMOD_NONE, p, p, p + 1},
      {"ctrl left", WXK_LEFT, wxMOD_CONTROL, p - 1, p, p + 1},
      {"shift left after ctrl", WXK_LEFT, wxMOD_SHIFT, p - 2, p - 2, p + 1},
      {"up from the top row", WXK_UP, wxMOD_NONE, 0, 0, 1},
      {"left from the first", WXK_LEFT, wxMOD_NONE, 0, 0, 1},
      {"shift right after it", WXK_RIGHT, wxMOD_SHIFT, 1, 0, 2},
      {"end", WXK_END, wxMOD_NONE, last, last, last + 1},
      {"ctrl left from the last", WXK_LEFT, wxMOD_CONTROL, last - 1, last, last + 1},
      {"down from the last row", WXK_DOWN, wxMOD_NONE, last, last, last + 1},
      {"right from the last", WXK_RIGHT, wxMOD_NONE, last, last, last + 1},
      {"left after it", WXK_LEFT, wxMOD_NONE, last - 1, last - 1, last},
      // Page by page from the end of the first row down to the shorter
      // last row, where the focus comes to its last icon, and back up in
      // that icon's column.
      {"home again", WXK_HOME, wxMOD_NONE, 0, 0, 1},
      {"down again", WXK_DOWN, wxMOD_NONE, p, p, p + 1},
      {"left to the first row's end", WXK_LEFT, wxMOD_NONE, p - 1, p - 1, p},
  };
  const auto plain = [&](const std::string& name, int key, long to) {
    steps.push_back({name, key, wxMOD_NONE, to, to, to + 1});
  };
  for (long row = page;; row += page) {
    const long to = std::min(last, std::min(row, last_row) * p + p - 1);
    plain("page down to row " + std::to_string(std::min(row, last_row)), WXK_PAGEDOWN, to);
    if (row >= last_row) break;
  }
  plain("page down from the last row", WXK_PAGEDOWN, last);
  for (long row = last_row - page;; row -= page) {
    plain("page up to row " + std::to_string(std::max(0L, row)), WXK_PAGEUP,
          std::max(0L, row) * p + last % p);
    if (row <= 0) break;
  }
  plain("page up from the first row", WXK_PAGEUP, last % p);
  // Where the click below starts from.
  plain("end again", WXK_END, last);
  plain("left after the end", WXK_LEFT, last - 1);
  const auto selection_is = [&](long first, long end) {
    long expected = first;
    for (long i = view_->GetFirstSelected(); i >= 0; i = view_->GetNextSelected(i))
      if (i != expected++) return false;
    return expected == end;
  };
  const wxRect client(wxPoint(0, 0), view_->GetClientSize());
  wxUIActionSimulator keys;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    keys.Char(step.key, step.modifiers);
    EXPECT_TRUE(PumpUntil([&] {
      return view_->GetFocusedItem() == step.focused && selection_is(step.first, step.end) &&
             client.Contains(wxRect(PictureAt(step.focused), wxSize(100, 100)));
    })) << "focused " << view_->GetFocusedItem() << ", first selected "
        << view_->GetFirstSelected() << ", " << view_->GetSelectedItemCount()
        << " selected; picture " << step.focused << " at y " << PictureAt(step.focused).y
        << " of a view " << client.height << " high";
  }
  // The keys and the mouse share where a selection with Shift begins: a
  // click with Shift stretches from the icon the last plain key chose.
  const long above = last - 1 - p;
  const wxRect target = ItemRect(view_, above, wxLIST_RECT_ICON);
  ASSERT_TRUE(wxRect(wxPoint(0, 0), view_->GetClientSize()).Contains(target));
  keys.KeyDown(WXK_SHIFT);
  const bool clicked =
      Pointer::ClickAt(view_->ClientToScreen(target.GetPosition() + target.GetSize() / 2));
  keys.KeyUp(WXK_SHIFT);
  ASSERT_TRUE(clicked);
  EXPECT_TRUE(PumpUntil([&] {
    return view_->GetFocusedItem() == above && selection_is(above, last);
  })) << "focused " << view_->GetFocusedItem() << ", first selected "
      << view_->GetFirstSelected() << ", " << view_->GetSelectedItemCount() << " selected";
}

// With the view scrolled down in the middle of the loading, the next
// thumbnails that come are of the icons on screen.
TEST_F(IconLayoutTest, AfterAScrollTheIconsOnScreenLoadNext) {
  // About a tenth of a second per picture.
  OpenPhotos(400, 150000);
  ASSERT_TRUE(PumpUntil([&] { return AttemptedItems(view_).size() >= 2; }));
  const wxRect client = view_->GetScreenRect();
  ASSERT_TRUE(Pointer::MoveTo(client.GetPosition() + client.GetSize() / 2));
  ASSERT_TRUE(Pointer::Wheel(20));
  ASSERT_TRUE(Settled());
  ExpectTheNextToLoadOnScreen();
}

// In either layout, the rows or the toolkit's own columns that the views
// keep on a toolkit release whose list internals the program does not know
// (icon_columns_test runs this with TREVANTO_ICON_COLUMNS set, which says
// so), End in the middle of the loading moves the view to the last icons,
// and the next thumbnails that come are of the icons on screen.
TEST_F(IconLayoutTest, AfterEndTheIconsOnScreenLoadNextInEitherLayout) {
  const bool columns = getenv("TREVANTO_ICON_COLUMNS") != NULL;
  OpenPhotos(400, 150000);
  ASSERT_EQ(PictureIconView::TQArrangesRows(), !columns);
  // Rows left to right, or columns top to bottom.
  const wxRect first = ItemRect(view_, 0), second = ItemRect(view_, 1);
  EXPECT_EQ(columns ? second.x : second.y, columns ? first.x : first.y);
  EXPECT_GT(columns ? second.y : second.x, columns ? first.y : first.x);
  ASSERT_TRUE(PumpUntil([&] { return AttemptedItems(view_).size() >= 2; }));
  const wxRect icon = ItemRect(view_, 0, wxLIST_RECT_ICON);
  ASSERT_TRUE(Pointer::ClickAt(view_->ClientToScreen(icon.GetPosition() + icon.GetSize() / 2)));
  ASSERT_TRUE(PumpUntil([&] { return view_->GetFirstSelected() == 0; }));
  wxUIActionSimulator keys;
  keys.Char(WXK_END);
  ASSERT_TRUE(PumpUntil([&] { return view_->GetFocusedItem() == 399; }));
  ASSERT_TRUE(Settled());
  ExpectTheNextToLoadOnScreen();
}

}  // namespace
