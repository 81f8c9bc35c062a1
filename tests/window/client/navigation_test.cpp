#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtk/gtk.h>
#include <plist/plist.h>

#include <wx/combobox.h>
#include <wx/dataview.h>
#include <wx/eventfilter.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/stopwatch.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>

#include "browser_test_util.h"
#include "core/app_data.h"
#include "device_generator.h"
#include "face_hover_util.h"
#include "frame_test_util.h"
#include "gui_probe.h"
#include "pointer.h"
#include "test_app.h"
#include "timer_script.h"
#include "window/client/left_pane.h"
#include "window/client/list_view_data.h"
#include "window/client/public_list_view_copy.h"
#include "window/client/right_pane.h"
#include "window/client/status_bar.h"
#include "window/tool/tool_bar.h"

namespace {

TrevantoApp& App() { return wxGetApp(); }
wxTreeCtrl* Tree() { return App().navigation_tree_ctrl_; }

struct Node {
  int depth;
  std::string label;
  int catalog, count, image;
};
bool operator==(const Node& a, const Node& b) {
  return a.depth == b.depth && a.label == b.label && a.catalog == b.catalog &&
         a.count == b.count && a.image == b.image;
}
void PrintTo(const Node& n, std::ostream* os) {
  *os << "{" << n.depth << " " << n.label << " catalog " << n.catalog << " count " << n.count
      << " image " << n.image << "}";
}

NavigationTreeCtrlData* Data(const wxTreeItemId& item) {
  return static_cast<NavigationTreeCtrlData*>(Tree()->GetItemData(item));
}

void Walk(const wxTreeItemId& item, int depth, std::vector<Node>* nodes) {
  NavigationTreeCtrlData* data = Data(item);
  nodes->push_back({depth, ToUtf8(Tree()->GetItemText(item)), data ? data->catalog_id_ : -1,
                    data ? data->count_ : -1, Tree()->GetItemImage(item)});
  EXPECT_EQ(Tree()->GetItemImage(item, wxTreeItemIcon_Selected), Tree()->GetItemImage(item));
  wxTreeItemIdValue cookie;
  for (wxTreeItemId child = Tree()->GetFirstChild(item, cookie); child.IsOk();
       child = Tree()->GetNextChild(item, cookie))
    Walk(child, depth + 1, nodes);
}

std::vector<Node> TreeNodes() {
  std::vector<Node> nodes;
  if (Tree()->GetRootItem().IsOk()) Walk(Tree()->GetRootItem(), 0, &nodes);
  return nodes;
}

// The node whose label starts with `label`, depth first.
wxTreeItemId Find(const std::string& label, const wxTreeItemId& from = wxTreeItemId()) {
  const wxTreeItemId item = from.IsOk() ? from : Tree()->GetRootItem();
  if (ToUtf8(Tree()->GetItemText(item)).rfind(label, 0) == 0) return item;
  wxTreeItemIdValue cookie;
  for (wxTreeItemId child = Tree()->GetFirstChild(item, cookie); child.IsOk();
       child = Tree()->GetNextChild(item, cookie)) {
    const wxTreeItemId found = Find(label, child);
    if (found.IsOk()) return found;
  }
  return wxTreeItemId();
}

std::string Text(plist_t dict, const char* key) {
  plist_t node = plist_dict_get_item(dict, key);
  if (!node || plist_get_node_type(node) != PLIST_STRING) return "";
  char* text = NULL;
  plist_get_string_val(node, &text);
  std::string value = text ? text : "";
  free(text);
  return value;
}

uint64_t Number(plist_t dict, const char* key) {
  plist_t node = plist_dict_get_item(dict, key);
  uint64_t value = 0;
  if (node && plist_get_node_type(node) == PLIST_UINT) plist_get_uint_val(node, &value);
  return value;
}

// What the public list must show for a tree: its items in tree order,
// reduced to what tells rows apart (title, record).
struct Shown {
  std::string title, path, group;
  int catalog;
  uint64_t file_size;
  bool operator==(const Shown& o) const {
    return title == o.title && path == o.path && group == o.group && catalog == o.catalog &&
           file_size == o.file_size;
  }
};
void PrintTo(const Shown& s, std::ostream* os) {
  *os << "{" << s.title << " | " << s.path << " | " << s.group << " | " << s.catalog << " | "
      << s.file_size << "}";
}

void AddItems(plist_t group, int catalog, const std::string& group_name,
              std::vector<Shown>* out) {
  plist_t items = plist_dict_get_item(group, "item");
  for (uint32_t i = 0; items && i < plist_array_get_size(items); ++i) {
    plist_t item = plist_array_get_item(items, i);
    std::string title = catalog == 11 ? Text(item, "name") : "";
    if (title.empty()) title = Text(item, "title");
    const bool book = catalog == 6 || catalog == 7;
    out->push_back({title, Text(item, "path"), group_name, catalog,
                    book ? 0 : Number(item, "size")});
  }
}

std::vector<Shown> ExpectedRows(int catalog, plist_t tree) {
  std::vector<Shown> rows;
  if (catalog == 6 || catalog == 9) {
    for (uint32_t g = 0; g < plist_array_get_size(tree); ++g) {
      plist_t group = plist_array_get_item(tree, g);
      AddItems(group, catalog, Text(group, catalog == 6 ? "catalog" : "name"), &rows);
    }
  } else if (catalog == 7 || catalog == 10) {
    AddItems(tree, catalog, Text(tree, catalog == 7 ? "catalog" : "name"), &rows);
  } else {
    AddItems(tree, catalog, "", &rows);
  }
  return rows;
}

std::vector<Shown> ShownRows() {
  std::vector<Shown> rows;
  for (const PublicRow& r : PublicRows(App().public_list_view_))
    rows.push_back({r.title, r.path, r.group, r.catalog, r.file_size});
  return rows;
}

// Catches the menu a window pops up.
class MenuOpenWatch : public wxEventFilter {
 public:
  MenuOpenWatch() { wxEvtHandler::AddFilter(this); }
  ~MenuOpenWatch() override { wxEvtHandler::RemoveFilter(this); }
  int FilterEvent(wxEvent& event) override {
    if (event.GetEventType() == wxEVT_MENU_OPEN) {
      wxMenu* opened = static_cast<wxMenuEvent&>(event).GetMenu();
      if (opened) menu = opened;
    }
    // The popup is deleted once it has closed.
    if (event.GetEventType() == wxEVT_MENU_CLOSE) menu = NULL;
    if (event.GetEventType() == wxEVT_MENU) chosen.push_back(event.GetId());
    return Event_Skip;
  }
  wxMenu* menu = NULL;
  std::vector<int> chosen;
};

// The binding of entry `id` of `menu` to the tool bar's catalog export;
// `found` false when there is none.
// `has_data`: the entry carries user data; `group`: the MenuItemData's tree
// (read while the menu lives: the data goes with it).
struct Binding {
  bool found = false;
  bool has_data = false;
  MenuItemData* data = NULL;
  plist_t group = NULL;
};
Binding ExportBinding(wxMenu* menu, int id) {
  Binding binding;
  ToolBar* bar = App().tool_bar_;
  const auto functor = wxNewEventFunctor(wxEVT_MENU, &ToolBar::OnMenuExportCatalog, bar);
  size_t cookie = 0;
  for (wxDynamicEventTableEntry* entry = menu->GetFirstDynamicEntry(cookie); entry;
       entry = menu->GetNextDynamicEntry(cookie)) {
    if (entry->m_eventType == wxEVT_MENU && entry->m_id == id &&
        entry->m_lastId == wxID_ANY && entry->m_fn->IsMatching(*functor)) {
      binding.found = true;
      binding.has_data = entry->m_callbackUserData != NULL;
      binding.data = dynamic_cast<MenuItemData*>(entry->m_callbackUserData);
      if (binding.data) binding.group = binding.data->plist_;
    }
  }
  delete functor;
  return binding;
}

// The real main frame, scanned with one richly filled device.
class NavigationTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    devgen::DeviceSpec plan;
    plan.id = "phone";
    plan.name = "Zoë's Phone: 1/2";
    plan.type = "iPhone";
    plan.songs = 4;
    plan.movies = 2;
    plan.tv_shows = 1;
    plan.audiobooks = 1;
    plan.ringtones = 2;
    plan.voice_memos = 4;
    plan.playlists = 3;
    plan.playlist_length = 3;
    plan.empty_playlist = true;
    plan.books = 3;
    plan.book_catalogs = 2;
    plan.camera_roll = 2;
    plan.photos = 3;
    plan.fancy_titles = true;
    ASSERT_TRUE(devgen::WriteDevice(TestHome::DevicesDir(), plan));
    // Sorts after the phone; no camera roll at all.
    devgen::DeviceSpec pad;
    pad.id = "pad";
    pad.name = "Zz Pad";
    pad.type = "iPad";
    pad.songs = 1;
    pad.photos = 1;
    pad.omit_empty_lists = true;
    ASSERT_TRUE(devgen::WriteDevice(TestHome::DevicesDir(), pad));
    NewFrame();
    frame_->Show();
    // The tests point at nodes: not before the window manager has placed
    // the frame.
    ASSERT_TRUE(WaitFramed(frame_));
    ASSERT_TRUE(PumpUntil([&] { return ScanEnded(); }, 10000));
    ASSERT_EQ(ChooserNames(), (std::vector<std::string>{"Zoë's Phone: 1/2", "Zz Pad"}));
  }

  const DeviceRecord& Record() {
    return AppData::current_device_list_.records[AppData::current_device_list_.current];
  }

  void Choose(int entry) {
    App().selection_combo_box_->SetSelection(entry);
    wxCommandEvent event(wxEVT_COMBOBOX, ID_SELECTION_COMBO_BOX);
    event.SetInt(entry);
    App().left_pane_->GetEventHandler()->ProcessEvent(event);
  }

  // Screen centre of a node's label.
  wxPoint NodeCentre(const wxTreeItemId& item) {
    wxRect rect;
    EXPECT_TRUE(Tree()->GetBoundingRect(item, rect, true));
    return Tree()->ClientToScreen(rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2));
  }

  void MoveTo(const wxPoint& point) { EXPECT_TRUE(Pointer::MoveTo(point)); }

  // Scrolls the tree until the whole node shows in it.
  bool ScrollIntoView(const wxTreeItemId& item) {
    Tree()->EnsureVisible(item);
    return PumpUntil([&] {
      wxRect node;
      return Tree()->GetBoundingRect(item, node, true) && node.y >= 0 &&
             node.GetBottom() < Tree()->GetClientSize().y;
    });
  }
};

}  // namespace

TEST_F(NavigationTest, ChoosingADeviceBuildsItsTreeAndShowsItsInfoPage) {
  EXPECT_EQ(ToUtf8(Record().name), "Zoë's Phone: 1/2");
  const std::vector<Node> expected = {
      {0, "Zoë's Phone: 1/2", 0, 0, 1},
      {1, "Music (4)", 1, 4, 4},
      {1, "Movies (2)", 2, 2, 5},
      {1, "TV Shows (1)", 3, 1, 6},
      {1, "Podcasts (0)", 4, 0, 7},
      {1, "Audiobooks (1)", 5, 1, 8},
      {1, "Books (2)", 6, 2, 9},
      {2, "Classics / Klassiker (2)", 7, 2, 9},
      {2, "Science: Fiction & Fact (1)", 7, 1, 9},
      {1, "Ringtones (2)", 8, 2, 10},
      {1, "Playlists (3)", 9, 3, 11},
      {2, "Road Trip: 2024/25 (3)", 10, 3, 11},
      {2, "Ünïcödé Mix (0)", 10, 0, 11},
      {2, "Chill/Focus (3)", 10, 3, 11},
      {1, "Voice Memos (4)", 11, 4, 12},
      {1, "Camera Roll (2)", 12, 2, 13},
      {1, "Photos (3)", 13, 3, 14},
  };
  EXPECT_EQ(TreeNodes(), expected);
  // Each node holds the tree it stands for.
  EXPECT_EQ(Data(Tree()->GetRootItem())->plist_, Record().info);
  EXPECT_EQ(Data(Find("Playlists"))->plist_, Record().playlist_list);
  EXPECT_EQ(Data(Find("Chill/Focus"))->plist_, plist_array_get_item(Record().playlist_list, 2));
  EXPECT_TRUE(Tree()->IsExpanded(Find("Books")));
  EXPECT_EQ(Tree()->GetSelection(), Tree()->GetRootItem());
  EXPECT_TRUE(App().right_pane_->TQIsShown(VIEW_DEVICE_INFO));

  // The picture lists and icon views hold the device's pictures.
  EXPECT_EQ(App().camera_roll_list_view_->GetItemCount(), 2);
  EXPECT_EQ(App().camera_roll_icon_view_->GetItemCount(), 2);
  EXPECT_EQ(App().photo_list_view_->GetItemCount(), 3);
  EXPECT_EQ(App().photo_icon_view_->GetItemCount(), 3);
  EXPECT_EQ(App().photo_icon_view_->GetImageList(wxIMAGE_LIST_NORMAL)->GetImageCount(), 3);

  // The other device: no camera roll node, the photos refilled from index 0,
  // and the camera-roll views keep what the first device put there.
  Choose(1);
  EXPECT_EQ(ToUtf8(Record().name), "Zz Pad");
  EXPECT_EQ(AppData::current_device_list_.current, 0) << "the pad's folder sorts first";
  const std::vector<Node> pad = {{0, "Zz Pad", 0, 0, 0},
                                 {1, "Music (1)", 1, 1, 4},
                                 {1, "Photos (1)", 13, 1, 14}};
  EXPECT_EQ(TreeNodes(), pad);
  EXPECT_EQ(App().camera_roll_icon_view_->GetItemCount(), 2);
  ASSERT_EQ(App().photo_icon_view_->GetItemCount(), 1);
  EXPECT_EQ(App().photo_icon_view_->GetImageList(wxIMAGE_LIST_NORMAL)->GetImageCount(), 1);
  EXPECT_EQ(reinterpret_cast<PictureIconViewData*>(App().photo_icon_view_->GetItemData(0))
                ->image_index_,
            0);
}

// Every category node fills the public list with its tree's items in
// order, with the snapshot and the filter lists made from them.
TEST_F(NavigationTest, CategoryNodesFillThePublicList) {
  const struct {
    const char* node;
    int catalog;
  } cases[] = {
      {"Music", 1},     {"Movies", 2},       {"TV Shows", 3},   {"Podcasts", 4},
      {"Audiobooks", 5}, {"Books", 6},        {"Science", 7},    {"Ringtones", 8},
      {"Playlists", 9}, {"Road Trip", 10},   {"Ünïcödé Mix", 10}, {"Voice Memos", 11},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.node);
    const wxTreeItemId item = Find(c.node);
    ASSERT_TRUE(item.IsOk());
    App().status_bar_->label_->SetLabel("stale hint");
    Tree()->SelectItem(item);
    EXPECT_TRUE(App().right_pane_->TQIsShown(VIEW_PUBLIC));
    EXPECT_EQ(ToUtf8(App().status_bar_->label_->GetLabel()), "");
    const std::vector<Shown> expected = ExpectedRows(c.catalog, Data(item)->plist_);
    EXPECT_EQ(ShownRows(), expected);
    EXPECT_EQ(AppData::public_list_view_copy_.GetCount(), expected.size());
    EXPECT_EQ(ToUtf8(App().genre_filter_list_view_->GetTextValue(0, 0)), "(All)");
  }
  // The fancy titles come through as they are.
  Tree()->SelectItem(Find("Books"));
  EXPECT_EQ(ShownRows()[0].title, "Les Misérables: Tome 1/5");
  EXPECT_EQ(ShownRows()[1].group, "Classics / Klassiker");

  // The device node shows its page again and leaves the rows alone.
  const size_t rows = ShownRows().size();
  Tree()->SelectItem(Tree()->GetRootItem());
  EXPECT_TRUE(App().right_pane_->TQIsShown(VIEW_DEVICE_INFO));
  EXPECT_EQ(ShownRows().size(), rows);

  Tree()->SelectItem(Find("Camera Roll"));
  EXPECT_TRUE(App().right_pane_->TQIsShown(VIEW_CAMERA_ROLL_ICON));
  Tree()->SelectItem(Find("Photos"));
  EXPECT_TRUE(App().right_pane_->TQIsShown(VIEW_PHOTO_ICON));
  EXPECT_EQ(ShownRows().size(), rows);
}

// A click on a node with the real pointer shows its rows.
TEST_F(NavigationTest, ClickingANodeShowsItsRows) {
  const wxTreeItemId item = Find("Chill/Focus");
  ASSERT_TRUE(item.IsOk());
  MoveTo(NodeCentre(item));
  Pointer::Click();
  ASSERT_TRUE(PumpUntil([&] { return App().right_pane_->TQIsShown(VIEW_PUBLIC); }));
  EXPECT_EQ(Tree()->GetSelection(), item);
  const std::vector<Shown> expected = ExpectedRows(10, Data(item)->plist_);
  ASSERT_EQ(expected.size(), 3u);
  EXPECT_EQ(ShownRows(), expected);
}

// A right click on a category node pops up its one export entry, bound to
// the tool bar's catalog export; groups carry their dictionary.
TEST_F(NavigationTest, RightClickPopsUpTheNodesExportEntry) {
  const struct {
    const char* node;
    int id;
    const char* text;
    bool with_group;
  } cases[] = {
      {"Music", 102, "Export All Music", false},
      {"Science", 108, "Export Selected Book", true},
      {"Playlists", 110, "Export All Playlists", false},
      {"Ünïcödé Mix", 111, "Export Selected Playlist", true},
      {"Photos", 114, "Export All Photos", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.node);
    const wxTreeItemId item = Find(c.node);
    ASSERT_TRUE(item.IsOk());
    // The chosen entry starts the export, which first asks for its folder.
    DialogAnswerer folders;
    folders.Add(wxID_CANCEL);
    MenuOpenWatch watch;
    std::vector<std::string> texts;
    std::vector<int> ids;
    Binding binding;
    bool chose = false;
    int waits = 0;
    wxTimer step;
    step.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
      wxMenu* menu = watch.menu;
      if (!MenuShown(menu)) return;
      const wxPoint centre = MenuItemCentre(menu, c.id);
      if (texts.empty()) {
        for (wxMenuItem* entry : menu->GetMenuItems()) {
          texts.push_back(ToUtf8(entry->GetItemLabelText()));
          ids.push_back(entry->GetId());
        }
        binding = ExportBinding(menu, c.id);
      }
      if (centre.x < 0) {
        // Not laid out yet, or no such entry: give up after a while.
        if (++waits > 100) gtk_menu_shell_cancel(GTK_MENU_SHELL(menu->m_menu));
      } else if (!chose && Pointer::IsAt(centre) && Pointer::MayPress()) {
        chose = true;
        Pointer::SendClick();
      } else if (!chose && !Pointer::IsAt(centre)) {
        Pointer::SendMove(centre);
      }
    });
    step.Start(30);
    // The last nodes can sit half below the tree's edge, and a press there
    // scrolls the tree under the pointer: the user scrolls to it first.
    Tree()->EnsureVisible(item);
    wxRect node;
    const wxSize room = Tree()->GetClientSize();
    ASSERT_TRUE(PumpUntil([&] {
      return Tree()->GetBoundingRect(item, node, true) && node.y >= 0 &&
             node.GetBottom() < Tree()->GetClientSize().y;
    })) << node.y << " + " << node.height << " in " << room.y;
    MoveTo(NodeCentre(item));
    ASSERT_TRUE(Pointer::Click(wxMOUSE_BTN_RIGHT));
    ASSERT_TRUE(PumpUntil([&] { return !watch.chosen.empty(); }, 8000))
        << "node at " << node.x << "," << node.y << " " << node.width << "x" << node.height
        << " in a tree of " << room.x << "x" << room.y << "; "
        << "menu " << (watch.menu ? "opened" : "never opened") << ", " << texts.size()
        << " entries seen, " << (chose ? "clicked" : "not clicked") << ", " << waits
        << " waits for its layout";
    step.Stop();
    PumpFor(50);  // a second command would follow the first
    EXPECT_EQ(texts, std::vector<std::string>{c.text});
    EXPECT_EQ(ids, std::vector<int>{c.id});
    EXPECT_EQ(watch.chosen, std::vector<int>{c.id});
    EXPECT_TRUE(binding.found);
    // The right click leaves the selection, and so the shown page, alone.
    EXPECT_EQ(Tree()->GetSelection(), Tree()->GetRootItem());
    EXPECT_TRUE(App().right_pane_->TQIsShown(VIEW_DEVICE_INFO));
    EXPECT_EQ(binding.has_data, c.with_group);
    EXPECT_EQ(binding.group, c.with_group ? Data(item)->plist_ : NULL);
  }
}

TEST_F(NavigationTest, DeviceNodeGetsNoMenu) {
  MenuOpenWatch watch;
  bool opened = false;
  wxTimer step;
  step.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    if (MenuShown(watch.menu)) {
      opened = true;
      gtk_menu_shell_cancel(GTK_MENU_SHELL(watch.menu->m_menu));
    }
  });
  step.Start(20);
  int right_clicks = 0;
  auto count_click = [&](wxTreeEvent& e) {
    ++right_clicks;
    e.Skip();
  };
  Tree()->Bind(wxEVT_TREE_ITEM_RIGHT_CLICK, count_click);
  MoveTo(NodeCentre(Tree()->GetRootItem()));
  Pointer::Click(wxMOUSE_BTN_RIGHT);
  const bool clicked = PumpUntil([&] { return right_clicks == 1; });
  Tree()->Unbind(wxEVT_TREE_ITEM_RIGHT_CLICK, count_click);
  EXPECT_TRUE(clicked);
  PumpFor(600);  // no menu comes to wait for: the watch has time to see one
  step.Stop();
  EXPECT_FALSE(opened);
  EXPECT_EQ(watch.menu, nullptr);
}

// The menu itself, for every catalog: one entry 101 + catalog, none for
// the device or an unknown catalog.
TEST_F(NavigationTest, PopupMenuHasOneEntryPerCatalog) {
  const char* const texts[] = {
      "Export All Music",       "Export All Movies",        "Export All TV Shows",
      "Export All Podcasts",    "Export All Audiobooks",    "Export All Books",
      "Export Selected Book",   "Export All Ringtones",     "Export All Playlists",
      "Export Selected Playlist", "Export All Voice Memos", "Export All Camera Roll",
      "Export All Photos"};
  int group = 0;
  for (int catalog = -1; catalog <= 14; ++catalog) {
    SCOPED_TRACE(catalog);
    wxMenu* menu = App().left_pane_->CreateNavigationPopupMenu(catalog, &group);
    if (catalog < 1 || catalog > 13) {
      EXPECT_EQ(menu->GetMenuItemCount(), 0u);
    } else {
      ASSERT_EQ(menu->GetMenuItemCount(), 1u);
      wxMenuItem* entry = menu->FindItemByPosition(0);
      EXPECT_EQ(entry->GetId(), 101 + catalog);
      EXPECT_EQ(ToUtf8(entry->GetItemLabelText()), texts[catalog - 1]);
      const Binding binding = ExportBinding(menu, 101 + catalog);
      EXPECT_TRUE(binding.found);
      const bool group_entry = catalog == 7 || catalog == 10;
      EXPECT_EQ(binding.has_data, group_entry);
      EXPECT_EQ(binding.group, group_entry ? static_cast<plist_t>(&group) : NULL);
    }
    delete menu;
  }
}


// A node's tool tip is up when the node is right-clicked: the tip closes as
// the menu opens, and GTK's tries to bring it back over the menu (while the
// button is still held, and when the pointer moves on the node beside the
// menu) are put down before they can be seen. Then Escape closes the menu.
TEST_F(NavigationTest, NoToolTipStaysOverThePopupMenu) {
  const wxTreeItemId item = Find("Classics / Klassiker");
  ASSERT_TRUE(item.IsOk());
  ASSERT_TRUE(ScrollIntoView(item));
  const wxPoint centre = NodeCentre(item);
  ASSERT_TRUE(HoverUntilToolTip(centre)) << "no tool tip came for the node";

  MenuOpenWatch watch;
  ToolTipShows shows;
  wxUIActionSimulator keys;
  bool tip_at_press = false, tip_at_open = true, tip_over_menu = false;
  int tries = 0;
  // Whether GTK has tried to show a tip since the last look; and whether a
  // tip is on the screen, looked at after any such try.
  const auto tip_tried = [&] {
    tip_over_menu = tip_over_menu || ToolTipShown();
    if (shows.count() == tries) return false;
    tries = shows.count();
    return true;
  };
  TimerScript steps([&] {
    Pointer::SendRelease(wxMOUSE_BTN_RIGHT);
    if (MenuShown(watch.menu)) gtk_menu_shell_cancel(GTK_MENU_SHELL(watch.menu->m_menu));
  });
  steps.set_timeout(15000);
  steps.Add("pointer resting on the node with its tip up", [&] {
    if (!Pointer::IsAt(centre)) Pointer::SendMove(centre);
    return Pointer::IsAt(centre) && Pointer::MayPress() && ToolTipShown();
  }, [&] {
    tip_at_press = true;
    tries = shows.count();
    // Held, as a hand presses: the menu opens on the press.
    Pointer::SendPress(wxMOUSE_BTN_RIGHT);
  });
  steps.Add("menu shown", [&] { return MenuShown(watch.menu); },
            [&] { tip_at_open = ToolTipShown(); });
  steps.Add("a tip tried while the button is held", tip_tried,
            [&] { Pointer::SendRelease(wxMOUSE_BTN_RIGHT); });
  // On the node, left of the menu, which opens right of the pointer.
  steps.Add("pointer beside the menu", nullptr,
            [&] { Pointer::SendMove(centre - wxPoint(10, 0)); });
  steps.Add("a tip tried after the pointer moved", tip_tried,
            [&] { keys.Char(WXK_ESCAPE); });
  steps.Add("menu closed", [&] { return watch.menu == NULL; }, nullptr);
  steps.Run();
  EXPECT_TRUE(PumpUntil([&] { return steps.finished(); }, 60000));
  EXPECT_EQ(steps.failed_step(), "");
  EXPECT_TRUE(tip_at_press);
  EXPECT_FALSE(tip_at_open) << "the node's tool tip stayed over the menu";
  EXPECT_FALSE(tip_over_menu) << "a tool tip came up over the menu";
  EXPECT_EQ(watch.chosen, std::vector<int>{}) << "Escape chooses nothing";
}

// The tree shows the whole label of a node it cuts as its tip. With that
// tip up, the node "Classics / Klassiker" is right-clicked, the pointer
// moves on while the menu is open, and Escape closes the menu: the tip that
// comes then is that of the node under the pointer: another cut node's, its
// own beside the menu, and none over a node shown whole (the contrast waits
// three times as long as the others' tips took to come).
TEST_F(NavigationTest, AfterEscapeOnThePopupMenuOnlyTheTipUnderThePointerShows) {
  const wxTreeItemId item = Find("Classics / Klassiker");
  ASSERT_TRUE(item.IsOk());
  ASSERT_TRUE(ScrollIntoView(item));
  const wxPoint centre = NodeCentre(item);
  const struct {
    const char* node;  // under the pointer at the Escape
    const char* tip;   // the tip that shows then; none when NULL
  } cases[] = {
      {"Science: Fiction", "Science: Fiction & Fact (1)"},
      {"Classics / Klassiker", "Classics / Klassiker (2)"},
      {"Music", NULL},
  };
  long slowest_tip = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.node);
    const wxTreeItemId at = Find(c.node);
    ASSERT_TRUE(at.IsOk());
    wxRect rect;
    ASSERT_TRUE(Tree()->GetBoundingRect(at, rect, true));
    // The left end of the label: the menu opens right of the pointer.
    const wxPoint target = Tree()->ClientToScreen(wxPoint(rect.x + 4, rect.y + rect.height / 2));
    ASSERT_LT(target.x, centre.x);
    ASSERT_TRUE(HoverUntilToolTip(centre)) << "no tool tip came for the right-clicked node";
    ASSERT_EQ(ShownToolTipText(), "Classics / Klassiker (2)");

    MenuOpenWatch watch;
    wxUIActionSimulator keys;
    TimerScript steps([&] {
      if (MenuShown(watch.menu)) gtk_menu_shell_cancel(GTK_MENU_SHELL(watch.menu->m_menu));
    });
    steps.set_timeout(15000);
    steps.Add("pointer resting on the node with its tip up", [&] {
      if (!Pointer::IsAt(centre)) Pointer::SendMove(centre);
      return Pointer::IsAt(centre) && Pointer::MayPress() && ToolTipShown();
    }, [&] { Pointer::SendClick(wxMOUSE_BTN_RIGHT); });
    steps.Add("menu shown", [&] { return MenuShown(watch.menu); },
              [&] { Pointer::SendMove(target); });
    steps.Add("pointer on the other node", [&] { return Pointer::IsAt(target); },
              [&] { keys.Char(WXK_ESCAPE); });
    steps.Add("menu closed", [&] { return watch.menu == NULL; }, nullptr);
    steps.Run();
    ASSERT_TRUE(PumpUntil([&] { return steps.finished(); }, 60000));
    ASSERT_EQ(steps.failed_step(), "");
    EXPECT_EQ(watch.chosen, std::vector<int>{}) << "Escape chooses nothing";

    wxStopWatch since_escape;
    if (c.tip) {
      EXPECT_TRUE(PumpUntil(&ToolTipShown)) << "no tip came for " << c.tip;
      slowest_tip = std::max(slowest_tip, since_escape.Time());
      EXPECT_EQ(ShownToolTipText(), c.tip);
    } else {
      ASSERT_GT(slowest_tip, 0);
      EXPECT_FALSE(PumpUntil(&ToolTipShown, 3 * slowest_tip + 100))
          << "\"" << ShownToolTipText() << "\" came over a node shown whole";
    }
    EXPECT_TRUE(Pointer::IsAt(target));
  }
}
