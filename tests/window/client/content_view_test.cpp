// The content page's lists under real mouse input: selecting checks rows,
// the check box toggles, the "√" headers alternate, and the context menu
// hands the Edit commands on.
#include <memory>
#include <string>
#include <vector>

#include <gtk/gtk.h>

#include <wx/imaglist.h>
#include <wx/menu.h>
#include <wx/timer.h>
#include <wx/sizer.h>
#include <wx/uiaction.h>

#include "app/trevanto_app.h"
#include "client_test_util.h"
#include "gui_probe.h"
#include "pointer.h"
#include "timer_script.h"
#include "trevanto_test.h"
#include "window/base/image_util.h"
#include "window/client/device_content_view.h"
#include "window/tool/tool_bar.h"

namespace {

// The "Size" column of the public and picture lists.
const unsigned int kSizeColumn = 4;

}  // namespace

class ContentViewTest : public TrevantoTest {
 protected:
  void SetUp() override {
    ClearRegistry();
    frame_ = new HostFrame(wxSize(900, 600));
  }
  void TearDown() override {
    frame_->Destroy();
    PumpUntil([] { return wxTopLevelWindows.empty(); });
    ClearRegistry();
    TrevantoTest::TearDown();
  }
  // The view with the public list shown and `rows` rows in every list.
  void Build(int rows = 20) {
    view_ = new DeviceContentView(NULL, frame_, wxID_ANY);
    frame_->Hold(view_);
    FillPublicList(wxGetApp().public_list_view_, rows);
    FillPictureList(wxGetApp().camera_roll_list_view_, rows);
    FillPictureList(wxGetApp().photo_list_view_, rows);
    Show(CONTENT_VIEW_PUBLIC);
  }
  // Shows `view` and waits until GTK has placed it (and, for the public
  // view, the list inside it).
  void Show(int view) {
    view_->TQShowView(view);
    const struct {
      int view;
      wxWindow* window;
    } pages[] = {
        {CONTENT_VIEW_PUBLIC, Public()},
        {CONTENT_VIEW_PUBLIC, view_->public_sub_view_},
        {CONTENT_VIEW_CAMERA_ROLL_ICON, view_->camera_roll_icon_sub_view_},
        {CONTENT_VIEW_CAMERA_ROLL_LIST, view_->camera_roll_list_sub_view_},
        {CONTENT_VIEW_PHOTO_ICON, view_->photo_icon_sub_view_},
        {CONTENT_VIEW_PHOTO_LIST, view_->photo_list_sub_view_},
    };
    for (const auto& page : pages) {
      if (page.view != view) continue;
      EXPECT_TRUE(WaitAllocated(page.window)) << view;
    }
  }
  wxDataViewListCtrl* Public() { return wxGetApp().public_list_view_; }

  HostFrame* frame_ = NULL;
  DeviceContentView* view_ = NULL;
  wxUIActionSimulator sim_;
};

TEST_F(ContentViewTest, RegistryHoldsEveryControlWithItsId) {
  Build(0);
  TrevantoApp& app = wxGetApp();
  struct Case {
    const char* name;
    wxWindow* window;
    int id;
  } cases[] = {
      {"genres", app.genre_filter_list_view_, 301},
      {"artists", app.artist_filter_list_view_, 302},
      {"albums", app.album_filter_list_view_, 303},
      {"public list", app.public_list_view_, 304},
      {"camera-roll icons", app.camera_roll_icon_view_, 305},
      {"camera-roll list", app.camera_roll_list_view_, 306},
      {"photo icons", app.photo_icon_view_, 307},
      {"photo list", app.photo_list_view_, 308},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(c.window, nullptr);
    EXPECT_EQ(c.window->GetId(), c.id);
  }
  ASSERT_NE(app.public_view_, nullptr);
  EXPECT_EQ(app.public_view_->GetWindow1(), app.filter_panel_);
  EXPECT_EQ(app.public_view_->GetWindow2(), app.public_list_view_);
  EXPECT_EQ(app.public_view_->GetSplitMode(), wxSPLIT_HORIZONTAL);
  EXPECT_EQ(app.genre_filter_list_view_->GetParent(), app.filter_panel_);
  // The fillers rely on the model columns and their value types.
  struct Column {
    wxDataViewListCtrl* list;
    int view;  // GTK measures a column only while its list is shown
    unsigned int count;
    std::vector<std::string> titles;
    std::vector<int> widths;
  } columns[] = {
      {app.public_list_view_, CONTENT_VIEW_PUBLIC, 8,
       {"\xE2\x88\x9A", "Type", "Title", "Time", "Size", "Genres", "Artists", "Albums"},
       {50, 40, 150, 60, 55, 80, 100, 150}},
      {app.camera_roll_list_view_, CONTENT_VIEW_CAMERA_ROLL_LIST, 5, {"\xE2\x88\x9A", "Type", "Title", "Time", "Size"},
       {50, 40, 80, 150, 80}},
      {app.photo_list_view_, CONTENT_VIEW_PHOTO_LIST, 5, {"\xE2\x88\x9A", "Type", "Title", "Time", "Size"},
       {50, 40, 80, 150, 80}},
  };
  for (const Column& c : columns) {
    SCOPED_TRACE(c.list->GetId());
    Show(c.view);
    ASSERT_EQ(c.list->GetColumnCount(), c.count);
    for (unsigned int i = 0; i < c.count; ++i) {
      wxDataViewColumn* column = c.list->GetColumn(i);
      EXPECT_EQ(column->GetTitle().ToStdString(wxConvUTF8), c.titles[i]);
      // GTK stretches the last column over the rest of the list; the size
      // column is widened to its widest text (below).
      if (i + 1 < c.count && i != kSizeColumn) EXPECT_EQ(column->GetWidth(), c.widths[i]);
      else EXPECT_GE(column->GetWidth(), c.widths[i]);
      EXPECT_EQ(column->GetModelColumn(), i);
    }
    EXPECT_EQ(c.list->GetColumn(0)->GetRenderer()->GetVariantType(), "bool");
    EXPECT_EQ(c.list->GetColumn(0)->GetRenderer()->GetMode(), wxDATAVIEW_CELL_ACTIVATABLE);
    EXPECT_TRUE(c.list->GetColumn(1)->GetRenderer()->IsKindOf(wxCLASSINFO(wxDataViewBitmapRenderer)));
  }
}

// Every size text the lists can hold shows whole: the column is as wide as
// the text in the list's font plus the cell's padding on both sides and the
// tree view's gap between columns.
TEST_F(ContentViewTest, SizeColumnHoldsItsWidestText) {
  Build(0);
  TrevantoApp& app = wxGetApp();
  const struct {
    wxDataViewListCtrl* list;
    int view;
  } lists[] = {{app.public_list_view_, CONTENT_VIEW_PUBLIC},
               {app.camera_roll_list_view_, CONTENT_VIEW_CAMERA_ROLL_LIST},
               {app.photo_list_view_, CONTENT_VIEW_PHOTO_LIST}};
  const char* const texts[] = {"32.00KB", "1023.99KB", "1023.99MB", "4095.99GB"};
  for (const auto& l : lists) {
    SCOPED_TRACE(l.list->GetId());
    Show(l.view);
    wxDataViewColumn* column = l.list->GetColumn(kSizeColumn);
    ASSERT_EQ(column->GetTitle(), "Size");
    GtkCellRenderer* cell = column->GetRenderer()->GetGtkHandle();
    gint xpad = 0, separator = 0;
    gtk_cell_renderer_get_padding(cell, &xpad, NULL);
    gtk_widget_style_get(l.list->GtkGetTreeView(), "horizontal-separator", &separator, NULL);
    for (const char* text : texts) {
      const int needed = l.list->GetTextExtent(text).x + 2 * xpad + separator;
      EXPECT_GE(column->GetWidth(), needed) << text;
    }
  }
}

TEST_F(ContentViewTest, ShowViewPicksOneSubViewAndRejectsOthers) {
  Build(0);
  struct Case {
    int view;
    int shown;  // -1: none
  } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, -1}, {-1, -1}, {2, 2}, {100, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.view);
    view_->TQShowView(c.view);
    for (int v = -1; v <= 5; ++v) EXPECT_EQ(view_->TQIsShown(v), c.shown >= 0 && v == c.shown) << v;
  }
  EXPECT_FALSE(view_->camera_roll_list_sub_view_->IsShown());
}

TEST_F(ContentViewTest, PublicViewGivesTheFilterListsFortyPercentEachTime) {
  Build(0);
  frame_->SetClientSize(900, 500);
  ASSERT_TRUE(PumpUntil([&] { return view_->GetSize() == wxSize(900, 500); }));
  wxSplitterWindow* splitter = wxGetApp().public_view_;
  Show(CONTENT_VIEW_PUBLIC);
  ASSERT_EQ(splitter->GetSize().GetHeight(), 500);
  EXPECT_EQ(splitter->GetSashPosition(), 200);
  splitter->SetSashPosition(60);
  Show(CONTENT_VIEW_PHOTO_LIST);
  Show(CONTENT_VIEW_PUBLIC);
  EXPECT_EQ(splitter->GetSashPosition(), 200);
}

TEST_F(ContentViewTest, CheckAllAndInverseNotifyEveryRow) {
  Build(0);
  ValueChangeCounter changes(Public());
  view_->TQCheckAll(Public(), 0, true);  // empty list: nothing
  view_->TQInverseChecked(Public(), 0);
  EXPECT_EQ(changes.count(), 0);

  FillPublicList(Public(), 6);
  Public()->SetToggleValue(true, 1, 0);
  Public()->SetToggleValue(true, 4, 0);
  changes.reset();
  view_->TQInverseChecked(Public(), 0);
  EXPECT_EQ(Marks(Public()), std::vector<bool>({true, false, true, true, false, true}));
  EXPECT_EQ(changes.count(), 6);
  changes.reset();
  view_->TQCheckAll(Public(), 0, false);
  EXPECT_EQ(CountChecked(Public()), 0);
  EXPECT_EQ(changes.count(), 6);  // every row, changed or not
}

TEST_F(ContentViewTest, HitTestFindsTheCheckBoxUnderThePointer) {
  Build(5);
  wxDataViewItem item = Public()->RowToItem(2);
  wxDataViewColumn* toggle = Public()->GetColumn(0);
  const wxRect cell = Public()->GetItemRect(item, toggle);
  ASSERT_GT(cell.height, 0);
  struct Case {
    const char* where;
    wxPoint point;
    bool inside;
  } cases[] = {
      {"box centre", CellCentre(Public(), 2, 0), true},
      {"box centre, 3 px left", CellCentre(Public(), 2, 0) - wxPoint(3, 0), true},
      {"left edge of the cell", CellPoint(Public(), 2, 0, wxPoint(1, cell.height / 2)), false},
      {"right edge of the cell",
       CellPoint(Public(), 2, 0, wxPoint(cell.width - 2, cell.height / 2)), false},
      {"row above", CellCentre(Public(), 1, 0), false},
      {"title cell", CellCentre(Public(), 2, 2), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    MoveTo(c.point);
    EXPECT_EQ(view_->TQHitTest(Public(), item, toggle), c.inside);
  }
  wxDataViewItem none;
  EXPECT_FALSE(view_->TQHitTest(Public(), none, toggle));
}

TEST_F(ContentViewTest, ClickChecksTheRowAndTheCheckBoxToggles) {
  Build(12);
  ValueChangeCounter changes(Public());
  struct Case {
    const char* what;
    int row;
    bool checked_before;
    int column;  // 0: on the check box, 2: on the title
    bool checked_after;
  } cases[] = {
      {"title of an unchecked row", 1, false, 2, true},
      {"title of a checked row", 3, true, 2, true},  // selecting never unchecks
      {"box of an unchecked row", 5, false, 0, true},
      {"box of a checked row", 7, true, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    changes.reset();
    Public()->SetToggleValue(c.checked_before, c.row, 0);
    ASSERT_TRUE(PumpUntil([&] { return changes.count() == 1; }));
    changes.reset();
    ClickAt(CellCentre(Public(), c.row, c.column));
    ASSERT_TRUE(PumpUntil([&] {
      return Public()->GetSelectedRow() == c.row && changes.count() >= 1 &&
             Public()->GetToggleValue(c.row, 0) == c.checked_after;
    }));
    PumpFor(100);  // a second change would come from the same click: give it time
    EXPECT_EQ(Public()->GetToggleValue(c.row, 0), c.checked_after);
    // One change: the toggle cell's or the selection's, never both.
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(Public()->GetSelectedItemsCount(), 1);
  }
  // Only the rows clicked carry marks.
  EXPECT_EQ(Marks(Public()), std::vector<bool>({false, true, false, true, false, true, false,
                                                false, false, false, false, false}));
}

TEST_F(ContentViewTest, ShiftSelectingTenRowsChecksTen) {
  Build(20);
  ValueChangeCounter changes(Public());
  ClickAt(CellCentre(Public(), 2, 2));
  ASSERT_TRUE(PumpUntil([&] { return Public()->GetToggleValue(2, 0) && changes.count() == 1; }));
  changes.reset();
  MoveTo(CellCentre(Public(), 11, 2));
  sim_.KeyDown(WXK_SHIFT);
  Pointer::Click();
  sim_.KeyUp(WXK_SHIFT);
  ASSERT_TRUE(PumpUntil([&] {
    return Public()->GetSelectedItemsCount() == 10 && changes.count() >= 10;
  }));
  EXPECT_EQ(changes.count(), 10);
  std::vector<bool> expected(20, false);
  for (int r = 2; r <= 11; ++r) expected[r] = true;
  EXPECT_EQ(Marks(Public()), expected);
}

TEST_F(ContentViewTest, PictureListsCheckSelectedRowsToo) {
  Build(8);
  struct Case {
    const char* name;
    int view;
    wxDataViewListCtrl* list;
  } cases[] = {
      {"camera roll", CONTENT_VIEW_CAMERA_ROLL_LIST, wxGetApp().camera_roll_list_view_},
      {"photos", CONTENT_VIEW_PHOTO_LIST, wxGetApp().photo_list_view_},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Show(c.view);
    ValueChangeCounter changes(c.list);
    ClickAt(CellCentre(c.list, 1, 3));
    ASSERT_TRUE(PumpUntil([&] { return c.list->GetToggleValue(1, 0); }));
    MoveTo(CellCentre(c.list, 4, 3));
    sim_.KeyDown(WXK_SHIFT);
    Pointer::Click();
    sim_.KeyUp(WXK_SHIFT);
    ASSERT_TRUE(PumpUntil([&] {
      return c.list->GetSelectedItemsCount() == 4 && changes.count() >= 1 + 4;
    }));
    EXPECT_EQ(Marks(c.list),
              std::vector<bool>({false, true, true, true, true, false, false, false}));
    EXPECT_EQ(changes.count(), 1 + 4);
  }
}

TEST_F(ContentViewTest, PublicSelectionChecksOnlyWhileBound) {
  Build(6);
  ValueChangeCounter changes(Public());
  // While the list is refilled the rule is off.
  view_->UnBindFilterSelectionChangedEvent();
  ClickAt(CellCentre(Public(), 1, 2));
  ASSERT_TRUE(PumpUntil([&] { return Public()->GetSelectedRow() == 1; }));
  PumpFor(150);  // the rule is off, so no change comes to wait for
  EXPECT_FALSE(Public()->GetToggleValue(1, 0));
  EXPECT_EQ(changes.count(), 0);
  // Bound again after every refill, and bound once however often that is.
  view_->BindFilterSelectionChangedEvent();
  view_->BindFilterSelectionChangedEvent();
  Public()->UnselectAll();
  ASSERT_TRUE(PumpUntil([&] { return Public()->GetSelectedItemsCount() == 0; }));
  ClickAt(CellCentre(Public(), 3, 2));
  ASSERT_TRUE(PumpUntil([&] { return Public()->GetToggleValue(3, 0); }));
  PumpFor(150);  // a second binding would add a second change
  EXPECT_EQ(changes.count(), 1);
}

TEST_F(ContentViewTest, CheckHeaderAlternatesWhateverTheMarks) {
  Build(8);
  ValueChangeCounter changes(Public());
  const wxPoint header = HeaderCentre(Public(), 0);
  // The alternation lives for the whole run: start from whatever it gave.
  ClickAt(header);
  ASSERT_TRUE(PumpUntil([&] { return changes.count() == 8; }));
  const bool first = Public()->GetToggleValue(0, 0);
  EXPECT_EQ(CountChecked(Public()), first ? 8 : 0);

  // Marks set otherwise in between do not change the alternation.
  view_->TQCheckAll(Public(), 0, !first);
  Public()->SetToggleValue(first, 3, 0);
  changes.reset();
  ClickAt(header);
  ASSERT_TRUE(PumpUntil([&] { return changes.count() == 8; }));
  EXPECT_EQ(CountChecked(Public()), first ? 0 : 8);
  ClickAt(header);
  ASSERT_TRUE(PumpUntil([&] { return CountChecked(Public()) == (first ? 8 : 0); }));

  // Another header changes nothing.
  ASSERT_TRUE(PumpUntil([&] { return changes.count() == 16; }));
  changes.reset();
  int header_clicks = 0;
  auto count_click = [&](wxDataViewEvent& e) {
    ++header_clicks;
    e.Skip();
  };
  Public()->Bind(wxEVT_DATAVIEW_COLUMN_HEADER_CLICK, count_click);
  ClickAt(HeaderCentre(Public(), 2));
  const bool clicked = PumpUntil([&] { return header_clicks == 1; });
  Public()->Unbind(wxEVT_DATAVIEW_COLUMN_HEADER_CLICK, count_click);
  ASSERT_TRUE(clicked);
  PumpFor(300);  // nothing comes to wait for: the other header must change no mark
  EXPECT_EQ(changes.count(), 0);
  EXPECT_EQ(CountChecked(Public()), first ? 8 : 0);
}

TEST_F(ContentViewTest, PictureListsShareOneHeaderAlternation) {
  Build(6);
  wxDataViewListCtrl* camera = wxGetApp().camera_roll_list_view_;
  wxDataViewListCtrl* photo = wxGetApp().photo_list_view_;
  Show(CONTENT_VIEW_CAMERA_ROLL_LIST);
  ValueChangeCounter camera_changes(camera);
  ClickAt(HeaderCentre(camera, 0));
  ASSERT_TRUE(PumpUntil([&] { return camera_changes.count() == 6; }));
  const bool given = camera->GetToggleValue(0, 0);
  EXPECT_EQ(CountChecked(camera), given ? 6 : 0);

  photo->GetStore()->SetValueByRow(wxVariant(given), 2, 0);  // mixed marks
  Show(CONTENT_VIEW_PHOTO_LIST);
  ValueChangeCounter photo_changes(photo);
  ClickAt(HeaderCentre(photo, 0));
  ASSERT_TRUE(PumpUntil([&] { return photo_changes.count() == 6; }));
  // The photo list continues the camera-roll list's alternation.
  EXPECT_EQ(CountChecked(photo), given ? 0 : 6);
  EXPECT_EQ(CountChecked(camera), given ? 6 : 0);
}

// The Edit menu pops up on a list; the command chosen goes to that list,
// whose binding hands it to the tool bar and ends its way there.
class ContextMenuTest : public ContentViewTest {
 protected:
  void SetUp() override {
    ContentViewTest::SetUp();
    tool_bar_ = new ToolBar(
        ImageUtil::GetBitmapResourceP("image/tool/tool_bg.png", wxBITMAP_TYPE_PNG), frame_,
        wxID_ANY, wxDefaultPosition, wxSize(-1, 42));
    frame_->GetSizer()->Add(tool_bar_, 0, wxEXPAND);
    wxGetApp().tool_bar_ = tool_bar_;
    ASSERT_NE(wxGetApp().edit_menu_, nullptr);
  }
  ToolBar* tool_bar_ = NULL;
};

TEST_F(ContextMenuTest, EditCommandsGoFromTheListToTheToolBar) {
  Build(5);
  wxMenu* menu = wxGetApp().edit_menu_;
  wxDataViewListCtrl* camera = wxGetApp().camera_roll_list_view_;
  wxDataViewListCtrl* photo = wxGetApp().photo_list_view_;
  struct Case {
    int view;
    wxDataViewListCtrl* list;
    int id;
  } cases[] = {
      {CONTENT_VIEW_PUBLIC, Public(), ID_MENU_EXPORT_CHECKED},
      {CONTENT_VIEW_PUBLIC, Public(), ID_MENU_CHECK_ALL},
      {CONTENT_VIEW_PUBLIC, Public(), ID_MENU_INVERSE_CHECKED},
      {CONTENT_VIEW_PUBLIC, Public(), ID_MENU_CLEAR_CHECKED},
      {CONTENT_VIEW_CAMERA_ROLL_LIST, camera, ID_MENU_CHECK_ALL},
      {CONTENT_VIEW_PHOTO_LIST, photo, ID_MENU_CLEAR_CHECKED},
  };
  std::vector<std::pair<wxObject*, int>> at_list;
  std::vector<int> past_list;
  for (wxDataViewListCtrl* list : {Public(), camera, photo}) {
    list->Bind(wxEVT_MENU, [&, list](wxCommandEvent& e) {
      at_list.push_back({list, e.GetId()});
      e.Skip();
    });
  }
  view_->Bind(wxEVT_MENU, [&](wxCommandEvent& e) { past_list.push_back(e.GetId()); });

  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    Show(c.view);
    at_list.clear();
    const int id = c.id;
    TimerScript script([=] { gtk_menu_shell_cancel(GTK_MENU_SHELL(menu->m_menu)); });
    script.Add("menu open", [=] { return MenuShown(menu); },
               [=] { MoveTo(MenuItemCentre(menu, id)); });
    script.Add("choose", [=] { return Pointer::IsAt(MenuItemCentre(menu, id)) && Pointer::MayPress(); },
               [=] { Pointer::SendClick(); });
    script.Run();
    MoveTo(CellCentre(c.list, 1, 2));
    Pointer::Click(wxMOUSE_BTN_RIGHT);
    ASSERT_TRUE(PumpUntil([&] { return script.finished(); }, 10000));
    EXPECT_EQ(script.failed_step(), "");
    ASSERT_TRUE(PumpUntil([&] { return !at_list.empty(); }));
    PumpFor(50);  // a second command would follow the first
    // Exactly one command, at the list the menu was opened on.
    ASSERT_EQ(at_list.size(), 1u);
    EXPECT_EQ(at_list[0].first, c.list);
    EXPECT_EQ(at_list[0].second, c.id);
  }
  // The bindings took every command; none went on up the window tree.
  EXPECT_TRUE(past_list.empty());
}

TEST_F(ContextMenuTest, IconViewsShowTheMenuOnlyOnAnItem) {
  Build(0);
  wxMenu* menu = wxGetApp().edit_menu_;
  wxListView* icons = wxGetApp().photo_icon_view_;
  wxImage picture(100, 100);
  picture.SetRGB(wxRect(0, 0, 100, 100), 40, 90, 200);
  icons->GetImageList(wxIMAGE_LIST_NORMAL)->Add(wxBitmap(picture));
  icons->InsertItem(0, "", 0);
  Show(CONTENT_VIEW_PHOTO_ICON);
  std::vector<int> at_view;
  icons->Bind(wxEVT_MENU, [&](wxCommandEvent& e) {
    at_view.push_back(e.GetId());
    e.Skip();
  });
  wxRect item;
  ASSERT_TRUE(icons->GetItemRect(0, item, wxLIST_RECT_ICON));

  // An empty area: no menu.
  MoveTo(icons->ClientToScreen(wxPoint(icons->GetClientSize().x - 20,
                                             icons->GetClientSize().y - 20)));
  bool opened = false;
  wxTimer watch;
  watch.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    if (MenuShown(menu)) {
      opened = true;
      gtk_menu_shell_cancel(GTK_MENU_SHELL(menu->m_menu));
    }
  });
  watch.Start(20);
  const int releases = Pointer::releases();
  Pointer::Click(wxMOUSE_BTN_RIGHT);
  ASSERT_TRUE(PumpUntil([&] { return Pointer::releases() > releases; }));
  PumpFor(500);  // no menu comes to wait for: the watch has time to see one
  watch.Stop();
  EXPECT_FALSE(opened);

  // On the picture: the menu, and the command chosen goes to the view.
  TimerScript script([=] { gtk_menu_shell_cancel(GTK_MENU_SHELL(menu->m_menu)); });
  script.Add("menu open", [=] { return MenuShown(menu); },
             [=] { MoveTo(MenuItemCentre(menu, ID_MENU_INVERSE_CHECKED)); });
  script.Add("choose",
             [=] {
               return Pointer::IsAt(MenuItemCentre(menu, ID_MENU_INVERSE_CHECKED)) &&
                      Pointer::MayPress();
             },
             [=] { Pointer::SendClick(); });
  script.Run();
  MoveTo(icons->ClientToScreen(item.GetPosition() + wxPoint(50, 50)));
  Pointer::Click(wxMOUSE_BTN_RIGHT);
  ASSERT_TRUE(PumpUntil([&] { return script.finished(); }, 10000));
  EXPECT_EQ(script.failed_step(), "");
  ASSERT_TRUE(PumpUntil([&] { return !at_view.empty(); }));
  EXPECT_EQ(at_view, std::vector<int>({ID_MENU_INVERSE_CHECKED}));
}
