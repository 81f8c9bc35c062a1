/*
 * Checks the tool bar widget inside a real GTK frame: its four menus and folder submenu, its three
 * buttons and search field, its layout at several widths, the enable and disable routines a device
 * scan uses, its static event table, the export thread's handshake events, the file-exists dialog,
 * real pointer and keyboard input, and how it owns its background bitmap. The ToolBarTest fixture
 * puts the bar in a vertical sizer, waits until GTK has mapped and sized it so screen coordinates
 * hold, and finds the menu bar among its children. Each test then reads or drives the bar, and
 * TearDown destroys the frame and pumps events until no top-level window remains. The item tables
 * give the expected menu contents in order, using kSeparator and kSubmenu as markers, and
 * kScanDisabled names the items a scan turns off. Menu-clicking tests run TimerScript steps and
 * call Rescue to close any popup left open, so one failed case cannot block the next.
 */
#include <gtk/gtk.h>

#include <atomic>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/srchctrl.h>
#include <wx/stattext.h>
#include <wx/tooltip.h>
#include <wx/uiaction.h>

#include "app/trevanto_app.h"
#include "core/device/file_exist_data.h"
#include "core/handshake.h"
#include "core/option_config.h"
#include "core/thread_event_id.h"
#include "face_hover_util.h"
#include "gui_probe.h"
#include "platform/menu_tracking/menu_pointer_watch.h"
#include "pointer.h"
#include "timer_script.h"
#include "trevanto_test.h"
#include "window/base/image_util.h"
#include "window/base/tq_button.h"
#include "window/base/tq_menu_bar.h"
#include "window/tool/command_id.h"
#include "window/tool/tool_bar.h"

namespace {

// Converts through UTF-8 so gtest prints and compares non-ASCII text as bytes rather than as a
// wxString.
std::string Utf8(const wxString& text) { return std::string(text.utf8_str()); }

// Reads the tool bar's static event table.
struct TableReader : ToolBar {
  // sm_eventTable is a protected static of the tool bar's event table, so only a derived type can
  // hand it out; the struct is never instantiated.
  static const wxEventTable& Table() { return ToolBar::sm_eventTable; }
};

// Marker values for Item::id. Zero and -1 stand in the id slot, so the tables can list separators
// and the submenu entry in their exact positions beside real command ids.
const int kSeparator = 0;
const int kSubmenu = -1;

// One expected menu row. Tables of these are compared with a menu's items position by position, so
// order and count both matter.
struct Item {
  int id;  // kSeparator, kSubmenu or a command id
  const char* text;
};

// Positions 0 to 10 are the exports, 11 a separator, 12 the folder submenu, 13 a separator and 14
// Quit; the tests reach the submenu with FindItemByPosition(12), so inserting a row above it moves
// that index.
const std::vector<Item> kFileItems = {
    {ID_MENU_EXPORT_MUSIC, "Export All Music"},
    {ID_MENU_EXPORT_MOVIE, "Export All Movies"},
    {ID_MENU_EXPORT_TV_SHOW, "Export All TV Shows"},
    {ID_MENU_EXPORT_PODCAST, "Export All Podcasts"},
    {ID_MENU_EXPORT_AUDIOBOOK, "Export All Audiobooks"},
    {ID_MENU_EXPORT_BOOK, "Export All Books"},
    {ID_MENU_EXPORT_RINGTONE, "Export All Ringtones"},
    {ID_MENU_EXPORT_PLAYLIST, "Export All Playlists"},
    {ID_MENU_EXPORT_VOICE_MEMO, "Export All Voice Memos"},
    {ID_MENU_EXPORT_CAMERA_ROLL, "Export All Camera Roll"},
    {ID_MENU_EXPORT_PHOTO, "Export All Photos"},
    {kSeparator, ""},
    {kSubmenu, "Open Export Folder"},
    {kSeparator, ""},
    {ID_MENU_QUIT, "Quit"}};
// The submenu under "Open Export Folder"; it has no button of its own and no separators.
const std::vector<Item> kFolderItems = {
    {ID_MENU_OPEN_MUSIC_FOLDER, "Music Folder"},
    {ID_MENU_OPEN_MOVIE_FOLDER, "Movies Folder"},
    {ID_MENU_OPEN_TV_SHOW_FOLDER, "TV Shows Folder"},
    {ID_MENU_OPEN_PODCAST_FOLDER, "Podcasts Folder"},
    {ID_MENU_OPEN_AUDIOBOOK_FOLDER, "Audiobooks Folder"},
    {ID_MENU_OPEN_BOOK_FOLDER, "Books Folder"},
    {ID_MENU_OPEN_RINGTONE_FOLDER, "Ringtones Folder"},
    {ID_MENU_OPEN_PLAYLIST_FOLDER, "Playlists Folder"},
    {ID_MENU_OPEN_VOICE_MEMO_FOLDER, "Voice Memos Folder"},
    {ID_MENU_OPEN_CAMERA_ROLL_FOLDER, "Camera Roll Folder"},
    {ID_MENU_OPEN_PHOTO_FOLDER, "Photos Folder"}};
const std::vector<Item> kEditItems = {
    {ID_MENU_EXPORT_CHECKED, "Export Checked"},
    {kSeparator, ""},
    {ID_MENU_CHECK_ALL, "Check All"},
    {ID_MENU_INVERSE_CHECKED, "Inverse Checked"},
    {ID_MENU_CLEAR_CHECKED, "Clear Checked"}};
const std::vector<Item> kAdvancedItems = {{ID_MENU_OPTION, "Options"}};
const std::vector<Item> kHelpItems = {
    {ID_MENU_HELP, "Help"},
    {kSeparator, ""},
    {ID_MENU_PURCHASE, "Purchase"},
    {ID_MENU_SUPPORT_CENTER, "Support Center"},
    {kSeparator, ""},
    {ID_MENU_CHECK_FOR_UPDATE, "Check for Update"},
    {kSeparator, ""},
    {ID_MENU_ABOUT, "About"}};

// The items a device scan switches off; every other item stays usable.
const std::set<int> kScanDisabled = {
    ID_MENU_EXPORT_MUSIC,      ID_MENU_EXPORT_MOVIE,     ID_MENU_EXPORT_TV_SHOW,
    ID_MENU_EXPORT_PODCAST,    ID_MENU_EXPORT_AUDIOBOOK, ID_MENU_EXPORT_BOOK,
    ID_MENU_EXPORT_RINGTONE,   ID_MENU_EXPORT_PLAYLIST,  ID_MENU_EXPORT_VOICE_MEMO,
    ID_MENU_EXPORT_CAMERA_ROLL, ID_MENU_EXPORT_PHOTO,    ID_MENU_QUIT,
    ID_MENU_EXPORT_CHECKED,    ID_MENU_CHECK_ALL,        ID_MENU_INVERSE_CHECKED,
    ID_MENU_CLEAR_CHECKED,     ID_MENU_OPTION,           ID_MENU_CHECK_FOR_UPDATE,
    ID_MENU_ABOUT};

// Gives each test a shown frame holding one tool bar and a cached pointer to its menu bar. Tests
// that click by screen position depend on SetUp's wait for the GTK allocation.
class ToolBarTest : public TrevantoTest {
 protected:
  // The frame is 900 wide, which the layout test relies on as its starting width.
  void SetUp() override {
    frame_ = new wxFrame(NULL, wxID_ANY, "tool bar", wxPoint(40, 40), wxSize(900, 160));
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    frame_->SetSizer(sizer);
    // The 42 px height is the strip the layout test centres every control in.
    tool_bar_ = new ToolBar(ImageUtil::GetBitmapResourceP("image/tool/tool_bg.png",
                                                          wxBITMAP_TYPE_PNG),
                            frame_, -1, wxDefaultPosition, wxSize(-1, 42));
    sizer->Add(tool_bar_, 0, wxEXPAND);
    frame_->Show();
    frame_->Raise();
    frame_->Layout();
    // ASSERT in SetUp stops the test body; the later wait is only an EXPECT, so a slow allocation
    // is reported but the test still runs.
    ASSERT_TRUE(WaitFramed(frame_));
    // The bar's buttons are found on the screen: wait until GTK has placed it.
    GtkWidget* widget = tool_bar_->GetHandle();
    // Waits until the native widget is mapped and its allocation matches the size wx reports;
    // before that, ClientToScreen coordinates for buttons can point at the wrong place.
    EXPECT_TRUE(PumpUntil([&] {
      GtkAllocation given;
      gtk_widget_get_allocation(widget, &given);
      return gtk_widget_get_mapped(widget) && given.width == tool_bar_->GetSize().x &&
             given.height == tool_bar_->GetSize().y;
    }));
    // Every test reads bar_, so a bar without a menu-bar child fails here rather than crashing
    // later.
    bar_ = MenuBar();
    ASSERT_NE(bar_, nullptr);
  }
  // Destroy only schedules deletion; pumping until wxTopLevelWindows is empty makes sure the frame
  // and its bar are gone before the base class tears down the app state.
  void TearDown() override {
    frame_->Destroy();
    PumpUntil([] { return wxTopLevelWindows.empty(); });
    TrevantoTest::TearDown();
  }

  // Returns the first child that is a TQMenuBar, or NULL if the tool bar has none.
  TQMenuBar* MenuBar() {
    for (wxWindow* child : tool_bar_->GetChildren())
      if (TQMenuBar* bar = dynamic_cast<TQMenuBar*>(child)) return bar;
    return NULL;
  }
  // Linear search over the menu bar's buttons by window id; NULL if none matches.
  TQMenuButton* MenuButton(int id) {
    for (TQMenuButton* b : bar_->buttons())
      if (b->GetId() == id) return b;
    return NULL;
  }
  // Every item of the four menus and the folder submenu, with its state.
  std::map<int, bool> MenuItemStates() {
    // Maps each command id to whether it is enabled, skipping separators and the submenu entry
    // itself.
    std::map<int, bool> states;
    std::vector<wxMenu*> menus = {tool_bar_->file_menu(), tool_bar_->edit_menu(),
                                  tool_bar_->advanced_menu(), tool_bar_->help_menu()};
    // Indexing instead of iterating because push_back may reallocate the vector; submenus are
    // appended and visited after the four top menus, so the folder items are included.
    for (size_t i = 0; i < menus.size(); ++i) {
      for (wxMenuItem* item : menus[i]->GetMenuItems()) {
        if (item->IsSeparator()) continue;
        if (item->IsSubMenu()) {
          menus.push_back(item->GetSubMenu());
          continue;
        }
        states[item->GetId()] = item->IsEnabled();
      }
    }
    return states;
  }
  // Cancels every button's popup and the folder submenu, found as the menu that holds
  // ID_MENU_OPEN_MUSIC_FOLDER. It is handed to each TimerScript and called again after each run so
  // no menu stays open into the next case.
  void Rescue() {
    for (TQMenuButton* b : bar_->buttons()) CancelPopupMenu(b->menu());
    CancelPopupMenu(tool_bar_->file_menu()->FindItem(ID_MENU_OPEN_MUSIC_FOLDER)
                        ->GetMenu());
  }
  // Checks only the four button menus; the folder submenu must be checked separately, as the
  // submenu script does.
  bool AllClosed() {
    for (TQMenuButton* b : bar_->buttons())
      if (MenuShown(b->menu())) return false;
    return true;
  }

  // Raw pointers: the frame owns the tool bar, and the tool bar owns bar_, so none is deleted
  // here.
  wxFrame* frame_ = NULL;
  ToolBar* tool_bar_ = NULL;
  TQMenuBar* bar_ = NULL;
  // Synthesises key presses for the Escape, character and Return tests.
  wxUIActionSimulator sim_;
};

// Compares every menu with its table item by item, after checking the buttons' order and which
// menu each one owns.
TEST_F(ToolBarTest, MenusHoldEveryCommandInOrder) {
  // button_id 0 marks the folder submenu, which has no button; its menu is reached through
  // position 12 of the File menu.
  struct MenuCase {
    const char* name;
    int button_id;
    wxMenu* menu;
    const std::vector<Item>* items;
  } cases[] = {
      {"File", ID_FILE_MENU_BUTTON, tool_bar_->file_menu(), &kFileItems},
      {"Open Export Folder", 0,
       tool_bar_->file_menu()->FindItemByPosition(12)->GetSubMenu(), &kFolderItems},
      {"Edit", ID_EDIT_MENU_BUTTON, tool_bar_->edit_menu(), &kEditItems},
      {"Advanced", ID_ADVANCED_MENU_BUTTON, tool_bar_->advanced_menu(), &kAdvancedItems},
      {"Help", ID_HELP_MENU_BUTTON, tool_bar_->help_menu(), &kHelpItems},
  };
  // The buttons from left to right, each owning its menu.
  std::vector<int> button_ids;
  // The menu bar's own order of buttons must be File, Edit, Advanced, Help from left to right.
  for (TQMenuButton* b : bar_->buttons()) button_ids.push_back(b->GetId());
  EXPECT_EQ(button_ids, (std::vector<int>{ID_FILE_MENU_BUTTON, ID_EDIT_MENU_BUTTON,
                                          ID_ADVANCED_MENU_BUTTON, ID_HELP_MENU_BUTTON}));
  // The application keeps a pointer to the same Edit menu object, so enabling or disabling it
  // through the tool bar changes it there too.
  EXPECT_EQ(wxGetApp().edit_menu_, tool_bar_->edit_menu());

  for (const MenuCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(c.menu, nullptr);
    // Button and title checks apply only to the four button menus, not to the submenu.
    if (c.button_id != 0) {
      ASSERT_NE(MenuButton(c.button_id), nullptr);
      EXPECT_EQ(MenuButton(c.button_id)->menu(), c.menu);
      EXPECT_EQ(MenuButton(c.button_id)->GetLabel(), "");
      EXPECT_EQ(c.menu->GetTitle(), "");
    }
    const wxMenuItemList& items = c.menu->GetMenuItems();
    // An equal count plus the position-by-position walk proves both order and that nothing extra
    // is present.
    ASSERT_EQ(items.size(), c.items->size());
    size_t row = 0;
    for (wxMenuItem* item : items) {
      const Item& want = (*c.items)[row++];
      SCOPED_TRACE(want.text);
      // A separator row carries no label or id, so only its kind is checked.
      if (want.id == kSeparator) {
        EXPECT_TRUE(item->IsSeparator());
        continue;
      }
      EXPECT_EQ(item->GetItemLabel().ToStdString(), want.text);
      EXPECT_EQ(item->GetKind(), wxITEM_NORMAL);
      EXPECT_EQ(item->GetHelp(), "");
      EXPECT_TRUE(item->IsEnabled());
      EXPECT_EQ(item->GetAccel(), nullptr);
      // The submenu entry must be enabled and normal like the commands, but its id is whatever the
      // menu assigned.
      if (want.id == kSubmenu) {
        EXPECT_TRUE(item->IsSubMenu());
        // The submenu entry itself is no command.
        EXPECT_TRUE(item->GetId() < ID_FILE_MENU_BUTTON || item->GetId() > ID_SEARCH_ENTRY)
            << item->GetId();
      } else {
        EXPECT_FALSE(item->IsSubMenu());
        EXPECT_EQ(item->GetId(), want.id);
      }
    }
  }
}

// Checks the three buttons' ids, parent and tooltips, the search field's initial state and flags,
// and the bar's name and style, then the layout at three widths.
TEST_F(ToolBarTest, ButtonsSearchFieldAndLayout) {
  struct ButtonCase {
    TQButton* button;
    int id;
    const char* tooltip;
  } cases[] = {
      {tool_bar_->export_button(), ID_EXPORT_BUTTON, "Export Checked"},
      {tool_bar_->list_view_button(), ID_LIST_VIEW_BUTTON, "List View"},
      {tool_bar_->filter_view_button(), ID_FILTER_VIEW_BUTTON, "Filter View"},
  };
  for (const ButtonCase& c : cases) {
    SCOPED_TRACE(c.tooltip);
    ASSERT_NE(c.button, nullptr);
    EXPECT_EQ(c.button->GetId(), c.id);
    EXPECT_EQ(c.button->GetParent(), tool_bar_);
    ASSERT_NE(c.button->GetToolTip(), nullptr);
    EXPECT_EQ(c.button->GetToolTip()->GetTip().ToStdString(), c.tooltip);
    // The theme's faces arrived: a button without them has no size.
    EXPECT_GT(c.button->GetSize().x, 0);
    EXPECT_TRUE(c.button->IsEnabled());
  }
  wxSearchCtrl* search = tool_bar_->search_entry();
  ASSERT_NE(search, nullptr);
  EXPECT_EQ(search->GetId(), ID_SEARCH_ENTRY);
  EXPECT_EQ(search->GetValue(), "Search");
  EXPECT_EQ(search->GetName(), "searchCtrl");
  EXPECT_TRUE(search->IsSearchButtonVisible());
  EXPECT_TRUE(search->IsCancelButtonVisible());
  EXPECT_TRUE(search->HasFlag(wxTE_PROCESS_ENTER));
  // Wide enough to show its text beside its two buttons.
  EXPECT_GE(search->GetSize().x, search->GetTextExtent("Search").x + 60);
  EXPECT_EQ(tool_bar_->GetName(), "panel");
  EXPECT_TRUE(tool_bar_->HasFlag(wxTAB_TRAVERSAL));

  // Whatever the width: menu bar and Export on the left 20 px apart, the
  // rest on the right edge, every control centred in the 42 px strip.
  // The tool bar lays its controls out on its own size event, which the
  // toolkit sends a main-loop round after the bar has its new size: the
  // wait is for that event. Each width differs from the one before it (the
  // bar starts at 900), so each brings one.
  int laid_out_width = 0;
  // Records the width of each size event the bar receives; Skip passes the event on so the bar's
  // own layout handler still runs.
  tool_bar_->Bind(wxEVT_SIZE, [&](wxSizeEvent& event) {
    laid_out_width = event.GetSize().x;
    event.Skip();
  });
  // Starting from 900, going to 700, then 1100, then back to 900 gives a width change, and so a
  // size event, each time, and leaves the frame as SetUp made it.
  for (int width : {700, 1100, 900}) {
    SCOPED_TRACE(width);
    frame_->SetClientSize(width, 160);
    ASSERT_TRUE(PumpUntil([&] { return laid_out_width == width; }));
    EXPECT_EQ(tool_bar_->GetSize().y, 42);
    const wxRect menu = bar_->GetRect();
    const wxRect exp = tool_bar_->export_button()->GetRect();
    const wxRect list = tool_bar_->list_view_button()->GetRect();
    const wxRect filter = tool_bar_->filter_view_button()->GetRect();
    const wxRect field = search->GetRect();
    EXPECT_EQ(menu.x, 0);
    // GetRight is the last pixel column, so GetRight() + 1 is the first column past the control;
    // with the menu bar 0 to 99, Export must start at 120.
    EXPECT_EQ(exp.x, menu.GetRight() + 1 + 20);
    EXPECT_EQ(filter.x, list.GetRight() + 1);
    EXPECT_EQ(field.x, filter.GetRight() + 1 + 30);
    // The field's right edge sits 10 px inside the bar; at width 700 its last column is 689.
    EXPECT_EQ(field.GetRight() + 1, width - 10);
    // Each control's vertical middle must be within 1 px of 21, half of 42; a 30 px control at y 6
    // gives 6 + 15 = 21, and integer halving of odd heights is why 1 px is allowed.
    for (const wxRect& r : {menu, exp, list, filter, field})
      EXPECT_LE(std::abs(r.y + r.height / 2 - 21), 1) << r.y << "+" << r.height;
  }
}

// The scan switches off exactly its controls; each routine of the trio only
// touches its own.
TEST_F(ToolBarTest, ScanRoutinesSwitchExactlyTheirControls) {
  // Each routine turns one group on or off through the bar's public calls; the three flags say
  // which group it owns, so the other two groups must stay enabled.
  struct Routine {
    const char* name;
    void (*run)(ToolBar*, bool enable);
    bool buttons, search, menus;
  } routines[] = {
      {"buttons",
       [](ToolBar* t, bool on) { on ? t->TQEnableAllButton() : t->TQDisableAllButton(); },
       true, false, false},
      {"search field",
       [](ToolBar* t, bool on) { on ? t->TQEnableSearchEntry() : t->TQDisableSearchEntry(); },
       false, true, false},
      {"menu items", [](ToolBar* t, bool on) { t->TQEnableAllMenuItem(on); }, false, false,
       true},
  };
  // Checks all three groups at once. Only ids in kScanDisabled follow menus_on, and every other
  // menu item must stay enabled whatever the routine does.
  auto check = [&](bool buttons_on, bool search_on, bool menus_on) {
    EXPECT_EQ(tool_bar_->export_button()->IsEnabled(), buttons_on);
    EXPECT_EQ(tool_bar_->list_view_button()->IsEnabled(), buttons_on);
    EXPECT_EQ(tool_bar_->filter_view_button()->IsEnabled(), buttons_on);
    EXPECT_EQ(tool_bar_->search_entry()->IsEnabled(), search_on);
    const std::map<int, bool> states = MenuItemStates();
    // File gives 12 commands (11 exports and Quit), the folder submenu 11, Edit 4, Advanced 1 and
    // Help 5, so 33 in all; 19 of them are in kScanDisabled and the other 14 never change.
    EXPECT_EQ(states.size(), 33u);
    for (const auto& s : states) {
      const bool listed = kScanDisabled.count(s.first) > 0;
      EXPECT_EQ(s.second, listed ? menus_on : true) << "menu item " << s.first;
    }
    // The menu buttons themselves are never switched off.
    for (TQMenuButton* b : bar_->buttons()) EXPECT_TRUE(b->IsEnabled()) << b->GetId();
  };

  // Each routine is switched off, checked against its own group, then switched on and checked
  // fully enabled, so one routine's leftovers cannot hide another's.
  for (const Routine& r : routines) {
    SCOPED_TRACE(r.name);
    r.run(tool_bar_, false);
    check(!r.buttons, !r.search, !r.menus);
    r.run(tool_bar_, true);
    check(true, true, true);
  }

  // The navigation pane's trios, twice over: the states do not drift.
  for (int round = 0; round < 2; ++round) {
    // Runs all three routines together twice, so repeated disabling and enabling must land on the
    // same states each round.
    tool_bar_->TQDisableAllButton();
    tool_bar_->TQEnableAllMenuItem(false);
    tool_bar_->TQDisableSearchEntry();
    check(false, false, false);
    // The lists' context menu is the same object.
    EXPECT_FALSE(wxGetApp().edit_menu_->IsEnabled(ID_MENU_CHECK_ALL));
    tool_bar_->TQEnableAllButton();
    tool_bar_->TQEnableAllMenuItem(true);
    tool_bar_->TQEnableSearchEntry();
    check(true, true, true);
  }
}

// Which handler each (event type, id) pair reaches; NULL: none of the tool
// bar's own (the menu buttons' clicks belong to the menu bar).
TEST_F(ToolBarTest, EventTableRoutesEveryCommand) {
  // Builds the map of expected handlers; any (type, id) pair not in it must route to no entry of
  // the tool bar's table.
  typedef wxObjectEventFunction Fn;
  const Fn export_catalog = wxCommandEventHandler(ToolBar::OnMenuExportCatalog);
  const Fn open_folder = wxCommandEventHandler(ToolBar::OnMenuOpenDefaultFolder);
  const Fn search = wxCommandEventHandler(ToolBar::OnSearchEntrySearch);
  const Fn online = wxCommandEventHandler(ToolBar::OnMenuGotoOnLine);
  // The ids are written as numbers, so the table is checked against fixed values rather than the
  // named constants.
  std::map<std::pair<wxEventType, int>, Fn> want;
  want[{wxEVT_BUTTON, 142}] = wxCommandEventHandler(ToolBar::OnExportButtonClicked);
  want[{wxEVT_BUTTON, 143}] = wxCommandEventHandler(ToolBar::OnListViewButtonClicked);
  want[{wxEVT_BUTTON, 144}] = wxCommandEventHandler(ToolBar::OnFilterViewButtonClicked);
  want[{wxEVT_SEARCH, 145}] = search;
  want[{wxEVT_SEARCH_CANCEL, 145}] = wxCommandEventHandler(ToolBar::OnSearchEntryCancel);
  want[{wxEVT_TEXT_ENTER, 145}] = search;
  want[{wxEVT_TEXT, 145}] = search;
  // 102 to 114 inclusive is 13 ids all routed to one handler, and 116 to 126 is 11 ids for the
  // folder handler; the gaps at 115, 128, 133, 135 and 137 must route nowhere.
  for (int id = 102; id <= 114; ++id) want[{wxEVT_MENU, id}] = export_catalog;
  for (int id = 116; id <= 126; ++id) want[{wxEVT_MENU, id}] = open_folder;
  want[{wxEVT_MENU, 127}] = wxCommandEventHandler(ToolBar::OnMenuQuit);
  want[{wxEVT_MENU, 129}] = wxCommandEventHandler(ToolBar::OnMenuExportChecked);
  want[{wxEVT_MENU, 130}] = wxCommandEventHandler(ToolBar::OnMenuCheckAll);
  want[{wxEVT_MENU, 131}] = wxCommandEventHandler(ToolBar::OnMenuInverseChecked);
  want[{wxEVT_MENU, 132}] = wxCommandEventHandler(ToolBar::OnMenuClearChecked);
  want[{wxEVT_MENU, 134}] = wxCommandEventHandler(ToolBar::OnMenuOption);
  want[{wxEVT_MENU, 136}] = online;
  want[{wxEVT_MENU, 138}] = online;
  want[{wxEVT_MENU, 139}] = online;
  want[{wxEVT_MENU, 140}] = wxCommandEventHandler(ToolBar::OnCheckForUpdate);
  want[{wxEVT_MENU, 141}] = wxCommandEventHandler(ToolBar::OnMenuAbout);
  want[{wxEVT_THREAD, 146}] = wxThreadEventHandler(ToolBar::OnUpdateCurrentExportFile);
  want[{wxEVT_THREAD, 147}] = wxThreadEventHandler(ToolBar::OnShowFileExistDialog);
  want[{wxEVT_THREAD, 148}] = wxThreadEventHandler(ToolBar::OnUpdateProgressStep);
  want[{wxEVT_THREAD, 149}] = wxThreadEventHandler(ToolBar::OnExportComplete);

  // The first entry of the table that takes the pair wins, as in dispatch.
  auto routed = [](wxEventType type, int id) -> Fn {
    // The entries array ends with an entry whose m_fn is NULL, which stops the walk.
    for (const wxEventTableEntry* e = TableReader::Table().entries; e->m_fn != NULL; ++e) {
      if (e->m_eventType != type) continue;
      // An entry with m_lastId of wxID_ANY covers one id; otherwise it covers the inclusive range
      // from m_id to m_lastId, matching how the table's range macros store it.
      const bool hit = e->m_lastId == wxID_ANY ? e->m_id == id
                                               : (e->m_id <= id && id <= e->m_lastId);
      if (hit) return e->m_fn->GetEvtMethod();
    }
    return NULL;
  };
  const wxEventType types[] = {wxEVT_BUTTON, wxEVT_MENU, wxEVT_THREAD, wxEVT_TEXT,
                               wxEVT_TEXT_ENTER, wxEVT_SEARCH, wxEVT_SEARCH_CANCEL};
  for (wxEventType type : types) {
    // Seven event types times the 61 ids from 95 to 155 gives 427 checks, which also catch
    // handlers bound to ids just outside the expected ones.
    for (int id = 95; id <= 155; ++id) {
      auto found = want.find({type, id});
      const Fn expected = found == want.end() ? NULL : found->second;
      EXPECT_TRUE(routed(type, id) == expected) << "event type " << type << " id " << id;
    }
  }
}

// A worker's request to each of the export thread's events is answered.
TEST_F(ToolBarTest, ExportEventsAnswerTheWorker) {
  // Makes sure the handshake channel is open, in case an earlier test left it closed.
  Handshake::Reopen();
  // Resolves the tool-bar target to this fixture's bar, so requests from the worker reach the bar
  // under test.
  Handshake::SetTargetResolver([this](Handshake::Target target) -> wxEvtHandler* {
    return target == Handshake::TARGET_TOOL_BAR ? tool_bar_ : nullptr;
  });
  int handled = 0;
  // Counts every thread event the bar sees; Skip lets the bar's own handler run too, and that
  // handler is what answers.
  tool_bar_->Bind(wxEVT_THREAD, [&](wxThreadEvent& event) {
    ++handled;
    event.Skip();  // on to the tool bar's own handler, which must answer
  });
  const int ids[] = {ID_UPDATE_CURRENT_EXPORT_FILE, ID_SHOW_FILE_EXIST_DIALOG,
                     ID_UPDATE_CURRENT_PROGRESS_STEP, ID_EXPORT_COMPLETE};
  // answered and done are written by the worker and read on the main thread, hence atomics; failed
  // is only read after join.
  std::atomic<int> answered(0);
  std::atomic<bool> done(false);
  std::vector<int> failed;
  // The question comes with its record, as the export thread sends it, and
  // is answered in the dialog.
  FileExistData question;
  question.path_ = "/tmp/exists.mp3";
  DialogAnswerer dialogs;
  dialogs.Add(COPY_RULE_RENAME);
  // The worker sends the four export events in order from another thread, as the export thread
  // would, while the main thread pumps events.
  std::thread worker([&] {
    for (int id : ids) {
      wxThreadEvent* event = new wxThreadEvent(wxEVT_THREAD, id);
      // Only the file-exists event carries a payload, a pointer to the record the dialog answer is
      // written into.
      if (id == ID_SHOW_FILE_EXIST_DIALOG) event->SetPayload<FileExistData*>(&question);
      // Request reports whether the handler answered; any id that was not answered is collected in
      // failed.
      if (Handshake::Request(id, event))
        ++answered;
      else
        failed.push_back(id);
    }
    done = true;
  });
  // The main thread must keep pumping, or the posted events are never handled and the worker
  // cannot finish.
  const bool finished = PumpUntil([&] { return done.load(); }, 10000);
  // A handler that never answered leaves the worker waiting: wake it.
  if (!finished) Handshake::Close();
  // Join only after a possible Close, so the worker is never left blocked and join cannot hang.
  worker.join();
  // Reopen and reset the resolver to an empty one so later tests neither start closed nor route to
  // this test's destroyed bar.
  Handshake::Reopen();
  Handshake::SetTargetResolver(Handshake::TargetResolver());
  EXPECT_TRUE(finished) << "a handler did not answer its request";
  EXPECT_EQ(answered.load(), 4);
  EXPECT_TRUE(failed.empty());
  EXPECT_EQ(handled, 4);
  // Exactly one dialog, the file-exists one, was shown and answered with COPY_RULE_RENAME, which
  // must end up in the record.
  ASSERT_EQ(dialogs.seen().size(), 1u);
  EXPECT_EQ(dialogs.seen()[0].title, "File exist");
  EXPECT_EQ(question.copy_rule_, COPY_RULE_RENAME);
}

// The question is asked only while the export thread still waits for it and
// only with its record: after shut-down, or with any other payload, nothing
// is shown, read or written.
TEST_F(ToolBarTest, FileExistQuestionNeedsALiveRecord) {
  // Four cases: the record with the channel open, the record with it closed, an int payload, and
  // no payload; only the first may show the dialog.
  enum Payload { RECORD, WRONG_TYPE, NONE };
  struct Case {
    const char* what;
    bool closed;
    Payload payload;
    bool asked;
  } const cases[] = {
      {"open, with the record", false, RECORD, true},
      {"handshakes closed", true, RECORD, false},
      {"payload of another type", false, WRONG_TYPE, false},
      {"no payload", false, NONE, false},
  };
  // Each case builds a fresh record, event and answerer, so an answer from one case cannot leak
  // into the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FileExistData question;
    question.path_ = "/tmp/exists.mp3";
    wxThreadEvent event(wxEVT_THREAD, ID_SHOW_FILE_EXIST_DIALOG);
    if (c.payload == RECORD) event.SetPayload<FileExistData*>(&question);
    if (c.payload == WRONG_TYPE) event.SetPayload<int>(7);
    DialogAnswerer dialogs;
    dialogs.Add(COPY_RULE_REPLACE);
    // Closing before dispatch simulates the export thread having stopped waiting; Reopen
    // afterwards restores the state the next case expects.
    if (c.closed) Handshake::Close();
    tool_bar_->GetEventHandler()->ProcessEvent(event);
    Handshake::Reopen();
    EXPECT_EQ(dialogs.seen().size(), c.asked ? 1u : 0u);
    // When no dialog is asked, the record must keep its initial copy_rule_ of 0, showing the
    // handler did not write into it.
    EXPECT_EQ(question.copy_rule_, c.asked ? COPY_RULE_REPLACE : 0);
    // No assertion may be recorded by the handler in any case, including the wrong and missing
    // payload ones.
    EXPECT_TRUE(AssertRecorder::Take().empty());
  }
}

// The question names the whole file, however wide its letters: every line
// of the message fits between its place and the dialog's right edge, above
// the row of buttons.
TEST_F(ToolBarTest, FileExistQuestionShowsTheWholePath) {
  // The string holds two characters; the path repeats the first 35 times and the second 34 times,
  // making a 70-character path after the slash.
  const wxString ideographs = wxString::FromUTF8("\xe9\x9f\xb3\xe6\xa5\xbd");
  FileExistData question;
  question.path_ = "/" + wxString(ideographs[0], 35) + wxString(ideographs[1], 34);
  // The exact text the dialog must show, apart from line breaks inserted for wrapping.
  const wxString message = "This file or directory \"" + question.path_ + "\" already exists.";
  wxString shown;
  std::vector<std::string> overflows;
  DialogAnswerer dialogs;
  // The callback inspects the live dialog before answering; it returns COPY_RULE_SKIP even when
  // the first child is not text, so the dialog still closes.
  dialogs.Add([&](wxDialog* dialog) {
    wxStaticText* text = dynamic_cast<wxStaticText*>(dialog->GetChildren().front());
    if (!text) return static_cast<int>(COPY_RULE_SKIP);
    shown = text->GetLabelText();
    // The width the display server gives the dialog: the toolkit's own size
    // passes through a few pixels while the window manager frames it.
    int x = 0, y = 0, right = 0, height = 0;
    // The width the display server reports for the window is written into right; it is compared
    // with text widths below.
    gdk_window_get_geometry(gtk_widget_get_window(dialog->GetHandle()), &x, &y, &right,
                            &height);
    // A line is taken to start 20 px into the dialog; if 20 plus its width exceeds the window's
    // width, that line's text is recorded as overflowing.
    for (const wxString& line : wxSplit(shown, '\n', 0))
      if (20 + text->GetTextExtent(line).x > right) overflows.push_back(Utf8(line));
    // The message control itself must also end before the right edge and above y 100, where the
    // row of buttons begins.
    if (text->GetRect().GetRight() >= right || text->GetRect().GetBottom() >= 100)
      overflows.push_back("the message control");
    return static_cast<int>(COPY_RULE_SKIP);
  });
  wxThreadEvent event(wxEVT_THREAD, ID_SHOW_FILE_EXIST_DIALOG);
  event.SetPayload<FileExistData*>(&question);
  tool_bar_->GetEventHandler()->ProcessEvent(event);
  ASSERT_EQ(dialogs.seen().size(), 1u);
  // gtest streams the message only when the expectation fails, so front() is read only when
  // overflows is not empty.
  EXPECT_TRUE(overflows.empty()) << overflows.front();
  // Removing the inserted line breaks must give back the whole message, so wrapping may split the
  // path but never drop characters from it.
  shown.Replace("\n", "");
  EXPECT_EQ(Utf8(shown), Utf8(message));
  EXPECT_EQ(question.copy_rule_, COPY_RULE_SKIP);
}

// A real click on each menu button opens its menu; a click on an item sends
// one command, which reaches the tool bar.
TEST_F(ToolBarTest, ClickOpensEachMenuAndItemReachesToolBar) {
  // The handler is not skipped, so the commands' real handlers never run while items are clicked.
  std::vector<int> chosen;
  // Not skipped: the commands' own handlers are not the subject here.
  tool_bar_->Bind(wxEVT_MENU, [&](wxCommandEvent& event) { chosen.push_back(event.GetId()); });
  struct Case {
    int button_id;
    int item_id;
  } cases[] = {{ID_FILE_MENU_BUTTON, ID_MENU_EXPORT_MUSIC},
               {ID_EDIT_MENU_BUTTON, ID_MENU_CLEAR_CHECKED},
               {ID_ADVANCED_MENU_BUTTON, ID_MENU_OPTION},
               {ID_HELP_MENU_BUTTON, ID_MENU_ABOUT}};
  std::vector<int> want;
  // For each menu, the script moves the pointer to the button, clicks, waits for the menu and the
  // item's position, moves to the item, clicks, and waits for every menu to close.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button_id);
    TQMenuButton* button = MenuButton(c.button_id);
    ASSERT_NE(button, nullptr);
    wxMenu* menu = button->menu();
    // Screen coordinates of the button's centre, valid because SetUp waited for GTK to place the
    // bar.
    const wxPoint centre =
        button->ClientToScreen(wxPoint(button->GetSize().x / 2, button->GetSize().y / 2));
    bool others_closed = false;
    // Rescue is the script's fallback, so a stuck step does not leave a popup grabbing the pointer
    // for later cases.
    TimerScript script([this] { Rescue(); });
    script.Add("pointer on button", nullptr, [&] { Pointer::SendMove(centre); });
    script.Add("press", [&] { return Pointer::IsAt(centre) && Pointer::MayPress(); },
               [&] { Pointer::SendClick(); });
    // An x of 0 or more means the item has a screen position; clicking earlier could land outside
    // the menu.
    script.Add("menu open", [&] { return MenuShown(menu) && MenuItemCentre(menu, c.item_id).x >= 0; },
               [&] {
                 others_closed = true;
                 for (TQMenuButton* b : bar_->buttons())
                   if (b != button && MenuShown(b->menu())) others_closed = false;
                 // Before moving to the item, records whether every other button's menu is closed,
                 // so only one menu is open at a time.
                 Pointer::SendMove(MenuItemCentre(menu, c.item_id));
               });
    script.Add("pointer on item",
               [&] { return Pointer::IsAt(MenuItemCentre(menu, c.item_id)) && Pointer::MayPress(); },
               [&] { Pointer::SendClick(); });
    script.Add("closed", [&] { return AllClosed(); }, nullptr);
    script.Run();
    ASSERT_TRUE(PumpUntil([&] { return script.finished(); }, 30000));
    EXPECT_EQ(script.failed_step(), "");
    Rescue();
    ASSERT_TRUE(PumpUntil([&] { return AllClosed(); }));
    EXPECT_TRUE(others_closed);
    want.push_back(c.item_id);
    // Waits for the command, then pumps another 100 so a duplicate command would show up in chosen
    // before the comparison.
    PumpUntil([&] { return chosen.size() >= want.size(); });
    PumpFor(100);  // a second command would follow the first
    EXPECT_EQ(chosen, want);
    // Resynchronises chosen with want, so a stray command in one case is reported once and does
    // not also fail every later case.
    chosen = want;
  }

  // The folder submenu's commands take the same way; Escape closes.
  TQMenuButton* file = MenuButton(ID_FILE_MENU_BUTTON);
  // The folder submenu is the menu holding the music-folder item; it must not be the File menu
  // itself.
  wxMenu* folders = tool_bar_->file_menu()->FindItem(ID_MENU_OPEN_MUSIC_FOLDER)->GetMenu();
  ASSERT_NE(folders, tool_bar_->file_menu());
  // The id of the submenu entry at position 12, used to hover it so the submenu opens.
  const int folder_entry = tool_bar_->file_menu()->FindItemByPosition(12)->GetId();
  // Pointer aimed 5 px below the button's top edge, at the horizontal middle.
  const wxPoint centre = file->ClientToScreen(wxPoint(file->GetSize().x / 2, 5));
  TimerScript script([this] { Rescue(); });
  script.Add("pointer on File", nullptr, [&] { Pointer::SendMove(centre); });
  script.Add("press", [&] { return Pointer::IsAt(centre) && Pointer::MayPress(); }, [&] { Pointer::SendClick(); });
  script.Add("File open", [&] { return MenuShown(file->menu()); },
             [&] { Pointer::SendMove(MenuItemCentre(file->menu(), folder_entry)); });
  script.Add("submenu open",
             [&] { return MenuShown(folders) && MenuItemCentre(folders, ID_MENU_OPEN_BOOK_FOLDER).x >= 0; },
             [&] { Pointer::SendMove(MenuItemCentre(folders, ID_MENU_OPEN_BOOK_FOLDER)); });
  script.Add("on Books Folder",
             [&] { return Pointer::IsAt(MenuItemCentre(folders, ID_MENU_OPEN_BOOK_FOLDER)) && Pointer::MayPress(); },
             [&] { Pointer::SendClick(); });
  // AllClosed ignores the submenu, so its closing is checked separately.
  script.Add("closed", [&] { return AllClosed() && !MenuShown(folders); }, nullptr);
  // Open Edit once more and leave it with Escape: nothing is chosen.
  TQMenuButton* edit = MenuButton(ID_EDIT_MENU_BUTTON);
  const wxPoint edit_centre = edit->ClientToScreen(wxPoint(edit->GetSize().x / 2, 5));
  script.Add("pointer on Edit", nullptr, [&] { Pointer::SendMove(edit_centre); });
  script.Add("press Edit", [&] { return Pointer::IsAt(edit_centre) && Pointer::MayPress(); },
             [&] { Pointer::SendClick(); });
  script.Add("Edit open", [&] { return MenuShown(edit->menu()); },
             [&] { sim_.Char(WXK_ESCAPE); });
  script.Add("Edit closed", [&] { return AllClosed(); }, nullptr);
  script.Run();
  ASSERT_TRUE(PumpUntil([&] { return script.finished(); }, 30000));
  EXPECT_EQ(script.failed_step(), "");
  Rescue();
  ASSERT_TRUE(PumpUntil([&] { return AllClosed(); }));
  want.push_back(ID_MENU_OPEN_BOOK_FOLDER);
  PumpUntil([&] { return chosen.size() >= want.size(); });
  PumpFor(200);  // a second command would follow the first
  EXPECT_EQ(chosen, want);
}

// The search field's events carry its id up to the tool bar.
TEST_F(ToolBarTest, SearchFieldEventsReachToolBar) {
  // Records only events carrying the search field's id, in the order they reach the bar.
  std::vector<wxEventType> seen;
  // The handler does not call Skip, so these events stop at the test's handlers.
  auto record = [&](wxCommandEvent& event) {
    if (event.GetId() == ID_SEARCH_ENTRY) seen.push_back(event.GetEventType());
  };
  tool_bar_->Bind(wxEVT_TEXT, record);
  tool_bar_->Bind(wxEVT_TEXT_ENTER, record);
  tool_bar_->Bind(wxEVT_SEARCH, record);
  wxSearchCtrl* search = tool_bar_->search_entry();
  search->SetFocus();
  // Either the field or some window must have taken focus before the caret is moved.
  ASSERT_TRUE(PumpUntil([&] { return search->HasFocus() || wxWindow::FindFocus() != NULL; }));
  search->SetInsertionPointEnd();
  // Keys go to the field once the window manager has made the frame active.
  EXPECT_TRUE(PumpUntil([&] {
    return gtk_window_is_active(GTK_WINDOW(frame_->GetHandle())) && search->HasFocus() &&
           search->GetInsertionPoint() == search->GetLastPosition();
  }));
  // Clears anything recorded while focusing, so only the typed key's events are counted.
  seen.clear();
  sim_.Char('x');
  // The caret was placed at the end, so typing x after the initial "Search" gives "Searchx";
  // exactly one text event must follow.
  ASSERT_TRUE(PumpUntil([&] { return search->GetValue() == "Searchx"; }));
  EXPECT_TRUE(PumpUntil([&] { return seen.size() >= 1; }));
  EXPECT_EQ(seen, std::vector<wxEventType>{wxEVT_TEXT});
  seen.clear();
  // Return must arrive as a search or enter event, and the 200 pump catches any text event that
  // would follow it.
  sim_.Char(WXK_RETURN);
  EXPECT_TRUE(PumpUntil([&] { return !seen.empty(); }));
  PumpFor(200);  // a text change would follow the enter
  // Enter is a search: as "enter", as "search", or both, but no text change.
  ASSERT_FALSE(seen.empty());
  for (wxEventType type : seen) EXPECT_TRUE(type == wxEVT_TEXT_ENTER || type == wxEVT_SEARCH);
}

// The tool bar owns the background it is given; without one it still builds.
class ToolBarOwnershipTest : public TrevantoTest {};

// Builds two bars, one with a counted background and one with none; destroying both must delete
// the counted bitmap exactly once.
TEST_F(ToolBarOwnershipTest, DeletesItsBackground) {
  wxFrame* frame = new wxFrame(NULL, wxID_ANY, "owner", wxPoint(40, 300), wxSize(600, 80));
  int deleted = 0;
  // CountedBitmap increments deleted when it is destroyed, so the count shows whether the bar
  // deleted what it was given.
  ToolBar* with = new ToolBar(new CountedBitmap(PatternImage(8, 42), &deleted), frame, -1,
                              wxDefaultPosition, wxSize(-1, 42));
  // A NULL background must still yield the buttons and the search field with its initial text.
  ToolBar* without = new ToolBar(NULL, frame, -1, wxDefaultPosition, wxSize(-1, 42));
  EXPECT_NE(without->export_button(), nullptr);
  EXPECT_EQ(without->search_entry()->GetValue(), "Search");
  without->Destroy();
  with->Destroy();
  // Destroy is deferred, so events are pumped until the deletion has happened or 2000 has passed.
  PumpUntil([&] { return deleted == 1; }, 2000);
  EXPECT_EQ(deleted, 1);
  frame->Destroy();
  PumpUntil([] { return wxTopLevelWindows.empty(); });
}

// Its buttons paint from that background: they are gone before it is.
TEST_F(ToolBarOwnershipTest, ButtonsGoBeforeTheBackground) {
  wxFrame* frame = new wxFrame(NULL, wxID_ANY, "owner", wxPoint(40, 300), wxSize(600, 80));
  LiveWindows buttons;
  int alive_at_delete = -1;
  // WatchedBitmap runs the lambda when it is destroyed, recording how many watched buttons were
  // still alive at that moment.
  ToolBar* bar = new ToolBar(
      new WatchedBitmap(PatternImage(8, 42), [&] { alive_at_delete = buttons.count(); }),
      frame, -1, wxDefaultPosition, wxSize(-1, 42));
  // Watches every TQButton child; at least three are needed, or the zero count below would prove
  // nothing.
  for (wxWindow* child : bar->GetChildren())
    if (dynamic_cast<TQButton*>(child)) buttons.Watch(child);
  ASSERT_GE(buttons.count(), 3);
  bar->Destroy();
  ASSERT_TRUE(PumpUntil([&] { return alive_at_delete >= 0; }, 2000));
  // Zero means every button was destroyed before the background they paint from.
  EXPECT_EQ(alive_at_delete, 0);
  frame->Destroy();
  PumpUntil([] { return wxTopLevelWindows.empty(); });
}

}  // namespace
