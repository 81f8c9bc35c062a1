// The Edit commands, the List View and Filter View buttons, the search
// field and the status hint, on the real main frame with a scanned device.
#include <functional>
#include <string>
#include <vector>

#include <plist/plist.h>

#include <wx/dataview.h>
#include <wx/listctrl.h>
#include <wx/splitter.h>
#include <wx/srchctrl.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include "browser_test_util.h"
#include "client_test_util.h"
#include "core/app_data.h"
#include "device_generator.h"
#include "frame_test_util.h"
#include "test_app.h"
#include "window/base/tq_button.h"
#include "window/client/device_content_view.h"
#include "window/client/left_pane.h"
#include "window/client/right_pane.h"
#include "window/client/status_bar.h"
#include "window/tool/command_id.h"
#include "window/tool/tool_bar.h"

namespace {

TrevantoApp& App() { return wxGetApp(); }
wxDataViewListCtrl* Public() { return App().public_list_view_; }
ToolBar* Bar() { return App().tool_bar_; }
std::string Hint() { return ToUtf8(App().status_bar_->label_->GetLabel()); }

const uint64_t kMiB = 1048576;

// The songs of the test device: "rock" once in each searched column, in
// another case each time, and non-ASCII letters.
struct Song {
  const char *title, *genre, *artist, *album;
};
const Song kSongs[] = {
    {"Rock Anthem", "Pop", "Ann", "First"},  {"Quiet", "Jazz", "Ben", "Second"},
    {"Two", "Hard ROCK", "Cy", "Third"},      {"Three", "Jazz", "The rockers", "Fourth"},
    {"Four", "Folk", "Dee", "RoCkY Road"},   {"Zoë", "Pop", "ZOË", "Über"},
};
const int kSongCount = sizeof(kSongs) / sizeof(kSongs[0]);

plist_t SongList(int count) {
  plist_t items = plist_new_array();
  for (int n = 0; n < count; ++n) {
    const Song& song = kSongs[n % kSongCount];
    const std::string title =
        n < kSongCount ? song.title : std::string("Song ") + std::to_string(n + 1);
    plist_array_append_item(
        items, Dict({{"title", S(title.c_str())},
                     {"time", U(65000 + n * 1000)},
                     {"size", U(kMiB)},
                     {"genre", S(song.genre)},
                     {"artist", S(song.artist)},
                     {"album", S(song.album)},
                     {"path", S(("/Music/F00/" + std::to_string(n) + ".mp3").c_str())}}));
  }
  return Dict({{"number", U(count)}, {"item", items}});
}

// Three camera-roll pictures of 1,000, 2,000 and 3,000 bytes.
plist_t CameraRoll() {
  const char* const paths[] = {"/DCIM/100APPLE/IMG_0001.JPG", "/DCIM/100APPLE/IMG_0002.JPG",
                               "/DCIM/100APPLE/IMG_0003.PNG"};
  plist_t items = plist_new_array();
  for (int i = 0; i < 3; ++i)
    plist_array_append_item(items, Dict({{"path", S(paths[i])},
                                         {"time", S("2024-05-01 10:30:00")},
                                         {"size", U(1000 * (i + 1))}}));
  return Dict({{"number", U(3)}, {"item", items}});
}

std::vector<std::string> Titles() {
  std::vector<std::string> titles;
  for (int r = 0; r < Public()->GetItemCount(); ++r)
    titles.push_back(ToUtf8(Public()->GetTextValue(r, 2)));
  return titles;
}

// Waits until the public list's rows are laid out on screen, so that the
// mouse finds them.
bool RowsOnScreen() {
  return PumpUntil([] {
    wxDataViewListCtrl* list = Public();
    if (!list->IsShownOnScreen() || list->GetItemCount() == 0) return false;
    const wxRect cell = list->GetItemRect(list->RowToItem(0), list->GetColumn(0));
    return cell.height > 0 && cell.width > 0;
  }, 5000);
}

std::vector<bool> Selected(wxListView* view) {
  std::vector<bool> selected;
  for (int i = 0; i < view->GetItemCount(); ++i) selected.push_back(view->IsSelected(i));
  return selected;
}

int CountSelected(wxListView* view) { return view->GetSelectedItemCount(); }

void Command(int id) {
  wxCommandEvent event(wxEVT_MENU, id);
  Bar()->GetEventHandler()->ProcessEvent(event);
}

void Button(int id) {
  wxCommandEvent event(wxEVT_BUTTON, id);
  Bar()->GetEventHandler()->ProcessEvent(event);
}

// Every mark and selection of the content page, and what is shown.
struct PageState {
  std::vector<bool> public_marks, roll_marks, photo_marks, roll_icons, photo_icons;
  std::vector<std::string> titles;
  bool split;
  int right, content;
};

PageState State() {
  TrevantoApp& app = App();
  PageState s;
  s.public_marks = Marks(app.public_list_view_);
  s.roll_marks = Marks(app.camera_roll_list_view_);
  s.photo_marks = Marks(app.photo_list_view_);
  s.roll_icons = Selected(app.camera_roll_icon_view_);
  s.photo_icons = Selected(app.photo_icon_view_);
  s.titles = Titles();
  s.split = app.public_view_->IsSplit();
  s.right = s.content = -1;
  for (int v = VIEW_NO_DEVICE; v <= VIEW_DEVICE_CONTENT; ++v)
    if (app.right_pane_->TQIsShown(v)) s.right = v;
  for (int v = CONTENT_VIEW_PUBLIC; v <= CONTENT_VIEW_PHOTO_LIST; ++v)
    if (app.device_content_view_->TQIsShown(v)) s.content = v;
  return s;
}

void ExpectState(const PageState& expected) {
  const PageState s = State();
  EXPECT_EQ(s.public_marks, expected.public_marks);
  EXPECT_EQ(s.roll_marks, expected.roll_marks);
  EXPECT_EQ(s.photo_marks, expected.photo_marks);
  EXPECT_EQ(s.roll_icons, expected.roll_icons);
  EXPECT_EQ(s.photo_icons, expected.photo_icons);
  EXPECT_EQ(s.titles, expected.titles);
  EXPECT_EQ(s.split, expected.split);
  EXPECT_EQ(s.right, expected.right);
  EXPECT_EQ(s.content, expected.content);
}

// The real main frame with one scanned device: the songs above, one book,
// the three camera-roll pictures and two photos.
class CommandsTest : public FrameTest {
 protected:
  void SetUp() override { Start(kSongCount); }

  void Start(int songs) {
    FrameTest::SetUp();
    devgen::DeviceSpec plan;
    plan.id = "player";
    plan.name = "Player";
    plan.books = 1;
    plan.camera_roll = 3;
    plan.photos = 2;
    ShowDevice(plan, {{"music.plist", SongList(songs)}, {"camera-roll.plist", CameraRoll()}});
  }

  // Waits for the hint to read `text`, then a little more: a second,
  // later count would show in recounts.
  void ExpectHint(const std::string& text) {
    EXPECT_TRUE(PumpUntil([&] { return Hint() == text; }, 5000))
        << "hint \"" << Hint() << "\", expected \"" << text << "\"";
  }

  // Waits for the hint to be counted once more after `before` counts.
  bool Recounted(int before) {
    return PumpUntil([&] { return Bar()->hint_recounts() > before; });
  }

  // One recount comes after `before`, and no second one.
  void ExpectOneRecount(int before) {
    EXPECT_TRUE(Recounted(before)) << "no recount";
    PumpFor(100);  // a second recount would follow the first
    EXPECT_EQ(Bar()->hint_recounts(), before + 1);
  }

  void Type(const char* text) { Bar()->search_entry()->SetValue(wxString::FromUTF8(text)); }

  wxUIActionSimulator mouse_;
};

}  // namespace

// Off the content page nothing is touched: no marks, no selection, no
// splitter change, no refill, the same page.
TEST_F(CommandsTest, CommandsChangeNothingOffTheContentPage) {
  Open("Music");
  ASSERT_EQ(Public()->GetItemCount(), kSongCount);
  Public()->SetToggleValue(true, 1, 0);
  App().camera_roll_icon_view_->Select(0);
  const struct {
    const char* name;
    void (*run)();
  } commands[] = {
      {"Check All", [] { Command(ID_MENU_CHECK_ALL); }},
      {"Inverse Checked", [] { Command(ID_MENU_INVERSE_CHECKED); }},
      {"Clear Checked", [] { Command(ID_MENU_CLEAR_CHECKED); }},
      {"List View", [] { Button(ID_LIST_VIEW_BUTTON); }},
      {"Filter View", [] { Button(ID_FILTER_VIEW_BUTTON); }},
      {"typed search", [] { Bar()->search_entry()->SetValue("quiet"); }},
  };
  const struct {
    const char* name;
    int view;
  } pages[] = {{"device information", VIEW_DEVICE_INFO}, {"no device", VIEW_NO_DEVICE}};
  for (const auto& page : pages) {
    for (const auto& command : commands) {
      SCOPED_TRACE(std::string(page.name) + " / " + command.name);
      App().right_pane_->TQShowView(page.view);
      const PageState before = State();
      ASSERT_EQ(before.right, page.view);
      command.run();
      PumpFor(50);  // nothing may change, so there is no state to wait for
      ExpectState(before);
      Bar()->search_entry()->ChangeValue("");
    }
  }
}

// Each Edit command acts on the sub-view shown, and on nothing else; the
// icon views take the selection as their marks.
TEST_F(CommandsTest, EditCommandsActOnTheShownSubView) {
  Open("Music");
  TrevantoApp& app = App();
  const struct {
    const char* name;
    int view;
    std::vector<bool> PageState::*marks;
  } views[] = {
      {"public", VIEW_PUBLIC, &PageState::public_marks},
      {"camera-roll list", VIEW_CAMERA_ROLL_LIST, &PageState::roll_marks},
      {"camera-roll icons", VIEW_CAMERA_ROLL_ICON, &PageState::roll_icons},
      {"photo list", VIEW_PHOTO_LIST, &PageState::photo_marks},
      {"photo icons", VIEW_PHOTO_ICON, &PageState::photo_icons},
  };
  for (const auto& v : views) {
    SCOPED_TRACE(v.name);
    app.right_pane_->TQShowView(v.view);
    Command(ID_MENU_CLEAR_CHECKED);
    PageState expected = State();
    std::vector<bool>& marks = expected.*v.marks;
    ASSERT_GE(marks.size(), 2u);
    EXPECT_EQ(std::count(marks.begin(), marks.end(), true), 0);

    Command(ID_MENU_CHECK_ALL);
    marks.assign(marks.size(), true);
    ExpectState(expected);

    // Inverse flips each mark: clear the first one, then invert.
    Command(ID_MENU_CLEAR_CHECKED);
    Command(ID_MENU_CHECK_ALL);
    if (v.marks == &PageState::roll_icons || v.marks == &PageState::photo_icons)
      (v.marks == &PageState::roll_icons ? app.camera_roll_icon_view_ : app.photo_icon_view_)
          ->Select(0, false);
    else
      (v.marks == &PageState::public_marks  ? app.public_list_view_
       : v.marks == &PageState::roll_marks ? app.camera_roll_list_view_
                                           : app.photo_list_view_)
          ->SetToggleValue(false, 0, 0);
    Command(ID_MENU_INVERSE_CHECKED);
    marks.assign(marks.size(), false);
    marks[0] = true;
    ExpectState(expected);

    Command(ID_MENU_CLEAR_CHECKED);
    marks[0] = false;
    ExpectState(expected);
    // Leaves every control clear for the next sub-view.
  }
}

// The context menus of the lists hand the commands to the same handlers.
TEST_F(CommandsTest, ContextMenuCommandsReachTheToolBar) {
  Open("Music");
  wxCommandEvent check(wxEVT_MENU, ID_MENU_CHECK_ALL);
  Public()->GetEventHandler()->ProcessEvent(check);
  EXPECT_EQ(CountChecked(Public()), kSongCount);
  Open("Camera Roll");
  wxCommandEvent inverse(wxEVT_MENU, ID_MENU_INVERSE_CHECKED);
  App().camera_roll_icon_view_->GetEventHandler()->ProcessEvent(inverse);
  EXPECT_EQ(CountSelected(App().camera_roll_icon_view_), 3);
}

// List View hides the filter lists, Filter View brings them back with the
// sash at 40 % of the splitter's height; each does nothing in the state it
// would make. The buttons are clicked with the mouse.
TEST_F(CommandsTest, ViewButtonsSplitAndUnsplitThePublicView) {
  Open("Music");
  wxSplitterWindow* splitter = App().public_view_;
  ASSERT_TRUE(splitter->IsSplit());
  const int sash = splitter->GetSashPosition();
  Button(ID_FILTER_VIEW_BUTTON);  // already split
  EXPECT_TRUE(splitter->IsSplit());
  EXPECT_EQ(splitter->GetSashPosition(), sash);

  ASSERT_TRUE(ClickCentre(Bar()->list_view_button()));
  ASSERT_TRUE(PumpUntil([&] { return !splitter->IsSplit(); }, 5000));
  EXPECT_FALSE(App().filter_panel_->IsShown());
  EXPECT_EQ(splitter->GetWindow1(), Public());
  Button(ID_LIST_VIEW_BUTTON);  // already unsplit
  EXPECT_FALSE(splitter->IsSplit());
  EXPECT_EQ(splitter->GetWindow1(), Public());

  ASSERT_TRUE(ClickCentre(Bar()->filter_view_button()));
  ASSERT_TRUE(PumpUntil([&] { return splitter->IsSplit(); }, 5000));
  EXPECT_EQ(splitter->GetWindow1(), App().filter_panel_);
  EXPECT_EQ(splitter->GetWindow2(), Public());
  EXPECT_TRUE(App().filter_panel_->IsShown());
  EXPECT_EQ(splitter->GetSplitMode(), wxSPLIT_HORIZONTAL);
  EXPECT_EQ(splitter->GetSashGravity(), static_cast<double>(0.4f));
  EXPECT_EQ(splitter->GetMinimumPaneSize(), 1);

  const struct {
    int height, sash;
  } cases[] = {{500, 200}, {333, 133}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.height);
    Button(ID_LIST_VIEW_BUTTON);
    ASSERT_FALSE(splitter->IsSplit());
    splitter->SetSize(splitter->GetSize().x, c.height);
    Button(ID_FILTER_VIEW_BUTTON);
    EXPECT_TRUE(splitter->IsSplit());
    EXPECT_EQ(splitter->GetSashPosition(), c.sash);
  }
}

// For pictures the buttons switch between thumbnails and the list; each
// keeps its own marks, and the hint describes the control now shown.
TEST_F(CommandsTest, ViewButtonsSwitchPictureViewsWithTheirHint) {
  TrevantoApp& app = App();
  Open("Camera Roll");
  ASSERT_TRUE(app.right_pane_->TQIsShown(VIEW_CAMERA_ROLL_ICON));
  app.camera_roll_icon_view_->Select(0);
  app.camera_roll_icon_view_->Select(1);
  ExpectHint("Select 2 files, total 2.93KB");
  app.camera_roll_list_view_->SetToggleValue(true, 2, 0);

  Button(ID_LIST_VIEW_BUTTON);
  EXPECT_TRUE(app.right_pane_->TQIsShown(VIEW_CAMERA_ROLL_LIST));
  EXPECT_EQ(Hint(), "Select 1 file, total 2.93KB");
  Button(ID_LIST_VIEW_BUTTON);  // a list already
  EXPECT_TRUE(app.right_pane_->TQIsShown(VIEW_CAMERA_ROLL_LIST));

  Button(ID_FILTER_VIEW_BUTTON);
  EXPECT_TRUE(app.right_pane_->TQIsShown(VIEW_CAMERA_ROLL_ICON));
  EXPECT_EQ(Hint(), "Select 2 files, total 2.93KB");
  Button(ID_FILTER_VIEW_BUTTON);  // thumbnails already
  EXPECT_TRUE(app.right_pane_->TQIsShown(VIEW_CAMERA_ROLL_ICON));

  Open("Photos");
  ASSERT_TRUE(app.right_pane_->TQIsShown(VIEW_PHOTO_ICON));
  EXPECT_EQ(Hint(), "");
  app.photo_list_view_->SetToggleValue(true, 0, 0);
  app.photo_list_view_->SetToggleValue(true, 1, 0);
  Button(ID_LIST_VIEW_BUTTON);
  EXPECT_TRUE(app.right_pane_->TQIsShown(VIEW_PHOTO_LIST));
  EXPECT_EQ(Hint().rfind("Select 2 files, total ", 0), 0u) << Hint();
  Button(ID_FILTER_VIEW_BUTTON);
  EXPECT_TRUE(app.right_pane_->TQIsShown(VIEW_PHOTO_ICON));
  EXPECT_EQ(Hint(), "");
}

// The search goes through title, genre, artist and album in any letter
// case, never through time or size, and always starts from the saved rows.
TEST_F(CommandsTest, SearchMatchesTheFourTextColumnsOfTheSavedRows) {
  Open("Music");
  const std::vector<std::string> all = Titles();
  ASSERT_EQ(all.size(), static_cast<size_t>(kSongCount));
  const std::string time = ToUtf8(Public()->GetTextValue(1, 3));
  const std::string size = ToUtf8(Public()->GetTextValue(1, 4));
  ASSERT_EQ(size, "1.00MB");

  const struct {
    std::string text;
    std::vector<std::string> titles;
  } cases[] = {
      {"ROCK", {"Rock Anthem", "Two", "Three", "Four"}},
      {"quiet", {"Quiet"}},
      {"ÜBER", {"Zoë"}},
      {"zoë", {"Zoë"}},
      {time, {}},
      {size, {}},
      {"", all},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Type(c.text.c_str());
    EXPECT_EQ(Titles(), c.titles);
  }

  // Records come back with the rows.
  Type("Two");
  const std::vector<PublicRow> rows = PublicRows(Public());
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].file_size, kMiB);
  EXPECT_EQ(rows[0].path, "/Music/F00/2.mp3");
  EXPECT_EQ(rows[0].catalog, 1);
}

// The cancel button empties the field, and every saved row comes back in
// saved order; marks set since come back as saved.
TEST_F(CommandsTest, CancelAndLaterSearchesRestoreTheSavedRows) {
  Open("Music");
  const std::vector<PublicRow> saved = PublicRows(Public());
  Type("rock");
  ASSERT_EQ(Public()->GetItemCount(), 4);
  Command(ID_MENU_CHECK_ALL);
  EXPECT_EQ(Marks(Public()), std::vector<bool>(4, true));
  ExpectHint("Select 4 files, total 4.00MB");

  Type("rock a");
  EXPECT_EQ(Titles(), std::vector<std::string>{"Rock Anthem"});
  EXPECT_EQ(Marks(Public()), std::vector<bool>{false});
  // Nothing is ticked now, and the hint says so at once.
  EXPECT_EQ(Hint(), "");

  wxCommandEvent cancel(wxEVT_SEARCH_CANCEL, ID_SEARCH_ENTRY);
  cancel.SetEventObject(Bar()->search_entry());
  Bar()->search_entry()->GetEventHandler()->ProcessEvent(cancel);
  EXPECT_EQ(Bar()->search_entry()->GetValue(), "");
  EXPECT_EQ(PublicRows(Public()), saved);
  EXPECT_EQ(Marks(Public()), std::vector<bool>(kSongCount, false));
}

// While a picture view is up, typing changes neither it nor the public list.
TEST_F(CommandsTest, TypingWhileAPictureViewIsShownChangesNothing) {
  Open("Music");
  const std::vector<std::string> titles = Titles();
  for (const char* node : {"Camera Roll", "Photos"}) {
    SCOPED_TRACE(node);
    Open(node);
    const PageState before = State();
    Type("quiet");
    PumpFor(50);  // nothing may change, so there is no state to wait for
    ExpectState(before);
    EXPECT_EQ(Titles(), titles);
    Bar()->search_entry()->ChangeValue("");
  }
}

// The hint counts the ticked rows, clicked with the mouse, and sums their
// sizes; a book row adds no size.
TEST_F(CommandsTest, HintCountsTickedRowsAndTheirSizes) {
  Open("Music");
  ASSERT_TRUE(RowsOnScreen());
  ExpectHint("");
  const struct {
    int row;
    const char* hint;
  } clicks[] = {{0, "Select 1 file, total 1.00MB"},
                {3, "Select 2 files, total 2.00MB"},
                {0, "Select 1 file, total 1.00MB"},
                {3, ""}};
  for (const auto& c : clicks) {
    SCOPED_TRACE(c.row);
    const bool was = Public()->GetToggleValue(c.row, 0);
    ClickAt(CellCentre(Public(), c.row, 0));
    ASSERT_TRUE(PumpUntil([&] { return Public()->GetToggleValue(c.row, 0) != was; }, 5000));
    ExpectHint(c.hint);
  }

  Open("Books");
  ASSERT_EQ(Public()->GetItemCount(), 1);
  ASSERT_TRUE(RowsOnScreen());
  ClickAt(CellCentre(Public(), 0, 0));
  ExpectHint("Select 1 file");
}

// Selecting icons is the icon views' checking; Check All selects them all
// and the hint is counted once for the three changes.
TEST_F(CommandsTest, HintOfSelectedIcons) {
  Open("Camera Roll");
  wxListView* icons = App().camera_roll_icon_view_;
  ASSERT_EQ(icons->GetItemCount(), 3);
  icons->Select(0);
  ExpectHint("Select 1 file, total 0.98KB");
  Command(ID_MENU_CLEAR_CHECKED);
  ExpectHint("");
  const int before = Bar()->hint_recounts();
  Command(ID_MENU_CHECK_ALL);
  ExpectHint("Select 3 files, total 5.86KB");
  ExpectOneRecount(before);
}

// A request left waiting when its list or the whole frame goes away counts
// nothing and touches nothing.
TEST_F(CommandsTest, PendingHintOutlivesNoWindow) {
  Open("Music");
  App().status_bar_->label_->SetLabel("before");
  wxDataViewListCtrl* extra = new wxDataViewListCtrl(frame_, wxID_ANY);
  extra->AppendToggleColumn("");
  const int before = Bar()->hint_recounts();
  Bar()->TQRequestStatusHintWhenPublicCheck(extra);
  extra->Destroy();
  PumpFor(100);  // no recount may come, so there is no state to wait for
  EXPECT_EQ(Bar()->hint_recounts(), before);
  EXPECT_EQ(Hint(), "before");

  Command(ID_MENU_CHECK_ALL);
  CloseFrame();  // before the loop runs the count
  EXPECT_TRUE(wxTopLevelWindows.empty());
}

// A few thousand rows: Check All, the "√" header click and a shift-selection
// each raise one notice per row, and the hint is counted once per change.
const int kLargeRows = 3000;

class LargeListTest : public CommandsTest {
 protected:
  void SetUp() override { Start(kLargeRows); }
};

TEST_F(LargeListTest, HintIsCountedOncePerChange) {
  Open("Music");
  ASSERT_EQ(Public()->GetItemCount(), kLargeRows);
  ASSERT_TRUE(RowsOnScreen());
  ValueChangeCounter notices(Public());
  const std::function<bool()> every_row = [&] { return notices.count() == kLargeRows; };
  const struct {
    const char* name;
    std::function<void()> before;  // sets the list up, outside the counts
    std::function<void()> change;
    bool by_mouse;  // it comes through the event loop, not at once
    std::function<bool()> changed;
    const char* hint;
  } changes[] = {
      {"Check All", nullptr, [] { Command(ID_MENU_CHECK_ALL); }, false, every_row,
       "Select 3000 files, total 2.93GB"},
      {"Inverse Checked", nullptr, [] { Command(ID_MENU_INVERSE_CHECKED); }, false, every_row,
       ""},
      // The header: its first click checks every row.
      {"header click", nullptr, [] { ClickAt(HeaderCentre(Public(), 0)); }, true, every_row,
       "Select 3000 files, total 2.93GB"},
      // Shift-selecting rows 0 to 9 after Clear Checked ticks the ten.
      {"shift-selection",
       [this] {
         Command(ID_MENU_CLEAR_CHECKED);
         ExpectHint("");
         const int recounts = Bar()->hint_recounts();
         ClickAt(CellCentre(Public(), 0, 2));
         ExpectHint("Select 1 file, total 1.00MB");
         EXPECT_TRUE(Recounted(recounts)) << "no recount for the first click";
         PumpFor(100);  // the click's last events land before the counts start afresh
       },
       [this] {
         mouse_.KeyDown(WXK_SHIFT);
         ClickAt(CellCentre(Public(), 9, 2));
         mouse_.KeyUp(WXK_SHIFT);
       },
       true, [] { return CountChecked(Public()) == 10; }, "Select 10 files, total 10.00MB"},
  };
  for (const auto& c : changes) {
    SCOPED_TRACE(c.name);
    if (c.before) c.before();
    notices.reset();
    const int recounts = Bar()->hint_recounts();
    c.change();
    if (c.by_mouse)
      ASSERT_TRUE(PumpUntil(c.changed, 5000));
    else
      EXPECT_TRUE(c.changed()) << notices.count() << " notices";
    ExpectHint(c.hint);
    ExpectOneRecount(recounts);
  }
}
