#include <set>
#include <string>
#include <vector>

#include <plist/plist.h>

#include <wx/dataview.h>
#include <wx/stattext.h>

#include "browser_test_util.h"
#include "client_test_util.h"
#include "core/app_data.h"
#include "device_generator.h"
#include "frame_test_util.h"
#include "test_app.h"
#include "window/client/device_content_view.h"
#include "window/client/left_pane.h"
#include "window/client/list_view_data.h"
#include "window/client/public_list_view_copy.h"
#include "window/client/right_pane.h"
#include "window/client/status_bar.h"

namespace {

TrevantoApp& App() { return wxGetApp(); }
wxDataViewListCtrl* Public() { return App().public_list_view_; }
std::string Hint() { return ToUtf8(App().status_bar_->label_->GetLabel()); }

wxDataViewListCtrl* FilterList(int id) {
  switch (id) {
    case ID_GENRE_FILTER_LIST_VIEW: return App().genre_filter_list_view_;
    case ID_ARTIST_FILTER_LIST_VIEW: return App().artist_filter_list_view_;
    default: return App().album_filter_list_view_;
  }
}

std::vector<std::string> Entries(wxDataViewListCtrl* filter) {
  std::vector<std::string> entries;
  for (int r = 0; r < filter->GetItemCount(); ++r)
    entries.push_back(ToUtf8(filter->GetTextValue(r, 0)));
  return entries;
}

std::vector<std::string> Titles() {
  std::vector<std::string> titles;
  for (const PublicRow& row : PublicRows(Public())) titles.push_back(row.title);
  return titles;
}

// The song list of the test device: case and space variants, empty texts,
// non-ASCII letters and a genre that reads "(All)".
struct Song {
  const char *title, *genre, *artist, *album;
};
const Song kSongs[] = {
    {"A", "Rock", "Björk", "Über"},       {"B", "rock", "", "Über"},
    {"C", "Pop", "Zoë", ""},              {"D", "Rock", "björk", "Live"},
    {"E", "Rock ", "Zoë", "Live"},        {"F", "Rock & Roll", "", "Über"},
    {"G", "(All)", "Zoë", "Live"},        {"H", "", "ZOË", "über"},
};

plist_t SongList() {
  plist_t items = plist_new_array();
  int n = 0;
  for (const Song& song : kSongs) {
    ++n;
    plist_array_append_item(
        items, Dict({{"title", S(song.title)},
                     {"time", U(60000 + n * 1000)},
                     {"size", U(1000 * n)},
                     {"genre", S(song.genre)},
                     {"artist", S(song.artist)},
                     {"album", S(song.album)},
                     {"path", S((std::string("/Music/F00/") + song.title + ".mp3").c_str())}}));
  }
  return Dict({{"number", U(n)}, {"item", items}});
}

// Counts the rebuilds of the public list: every emptying of it. (A reset
// that brings many rows at once is no emptying.)
class RebuildCounter {
 public:
  RebuildCounter() {
    Public()->GetModel()->AddNotifier(notifier_ = new Notifier(&count));
  }
  ~RebuildCounter() { Public()->GetModel()->RemoveNotifier(notifier_); }
  int count = 0;

 private:
  struct Notifier : wxDataViewModelNotifier {
    explicit Notifier(int* count) : count_(count) {}
    bool Cleared() override {
      if (Public()->GetItemCount() == 0) ++*count_;
      return true;
    }
    bool ItemAdded(const wxDataViewItem&, const wxDataViewItem&) override { return true; }
    bool ItemDeleted(const wxDataViewItem&, const wxDataViewItem&) override { return true; }
    bool ItemChanged(const wxDataViewItem&) override { return true; }
    bool ValueChanged(const wxDataViewItem&, unsigned int) override { return true; }
    void Resort() override {}
    int* count_;
  };
  Notifier* notifier_;
};

// The real main frame with one scanned device whose music list is written
// by hand; the playlists and voice memos come from the generator.
class FilterTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    devgen::DeviceSpec plan;
    plan.id = "player";
    plan.name = "Player";
    plan.songs = 4;
    plan.playlists = 2;
    plan.playlist_length = 3;
    plan.voice_memos = 3;
    ShowDevice(plan, {{"music.plist", SongList()}});
  }

  // Every category opened here shows the public list.
  void Open(const char* label) {
    ASSERT_NO_FATAL_FAILURE(FrameTest::Open(label));
    ASSERT_TRUE(App().right_pane_->TQIsShown(VIEW_PUBLIC));
  }

  // Selects the entry `text` of filter list `id` the way the list does for
  // a user: the row becomes selected and the list raises its event.
  void Choose(int id, const std::string& text) {
    wxDataViewListCtrl* filter = FilterList(id);
    const std::vector<std::string> entries = Entries(filter);
    int row = 0;
    while (row < static_cast<int>(entries.size()) && entries[row] != text) ++row;
    ASSERT_LT(row, static_cast<int>(entries.size())) << "no entry '" << text << "'";
    filter->SelectRow(row);
    wxDataViewEvent event(wxEVT_DATAVIEW_SELECTION_CHANGED, filter, filter->RowToItem(row));
    filter->GetEventHandler()->ProcessEvent(event);
  }
};

}  // namespace

TEST_F(FilterTest, OpeningACategoryListsEachTextOnceInFirstAppearanceOrder) {
  Open("Music");
  EXPECT_EQ(Entries(FilterList(ID_GENRE_FILTER_LIST_VIEW)),
            (std::vector<std::string>{"(All)", "Rock", "rock", "Pop", "Rock ", "Rock & Roll",
                                      ""}));
  EXPECT_EQ(Entries(FilterList(ID_ARTIST_FILTER_LIST_VIEW)),
            (std::vector<std::string>{"(All)", "Björk", "", "Zoë", "björk", "ZOË"}));
  EXPECT_EQ(Entries(FilterList(ID_ALBUM_FILTER_LIST_VIEW)),
            (std::vector<std::string>{"(All)", "Über", "", "Live", "über"}));
  EXPECT_EQ(AppData::public_list_view_copy_.GetCount(), 8u);

  // Voice memos carry no genre, artist or album: one empty entry each, and
  // that entry shows every memo.
  Open("Voice Memos");
  for (int id : {ID_GENRE_FILTER_LIST_VIEW, ID_ARTIST_FILTER_LIST_VIEW,
                 ID_ALBUM_FILTER_LIST_VIEW}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(Entries(FilterList(id)), (std::vector<std::string>{"(All)", ""}));
    const std::vector<PublicRow> all = PublicRows(Public());
    ASSERT_EQ(all.size(), 3u);
    Choose(id, "");
    EXPECT_EQ(PublicRows(Public()), all);
  }
}

// Each choice filters the whole snapshot by that one list, whatever was
// chosen before; rows come back unticked, in the order of the fill, with
// their records.
TEST_F(FilterTest, ChoosingAnEntryShowsTheMatchingSavedRows) {
  Open("Music");
  const std::vector<PublicRow> filled = PublicRows(Public());
  ASSERT_EQ(filled.size(), 8u);
  std::vector<const PublicListViewCopyItem*> saved;
  for (auto node = AppData::public_list_view_copy_.GetFirst(); node; node = node->GetNext())
    saved.push_back(node->GetData());

  const struct {
    int id;
    const char* entry;
    const char* titles;
  } cases[] = {
      {ID_GENRE_FILTER_LIST_VIEW, "Rock", "ABD"},
      {ID_GENRE_FILTER_LIST_VIEW, "rock", "ABD"},
      {ID_GENRE_FILTER_LIST_VIEW, "Rock ", "E"},
      {ID_GENRE_FILTER_LIST_VIEW, "Rock & Roll", "F"},
      {ID_GENRE_FILTER_LIST_VIEW, "Pop", "C"},
      {ID_GENRE_FILTER_LIST_VIEW, "", "H"},
      {ID_ARTIST_FILTER_LIST_VIEW, "", "BF"},
      {ID_ARTIST_FILTER_LIST_VIEW, "björk", "AD"},
      {ID_GENRE_FILTER_LIST_VIEW, "(All)", "ABCDEFGH"},
      {ID_ARTIST_FILTER_LIST_VIEW, "ZOË", "CEGH"},
      {ID_ALBUM_FILTER_LIST_VIEW, "über", "ABFH"},
      {ID_ALBUM_FILTER_LIST_VIEW, "", "C"},
      {ID_ARTIST_FILTER_LIST_VIEW, "(All)", "ABCDEFGH"},
      {ID_ALBUM_FILTER_LIST_VIEW, "Live", "DEG"},
      {ID_ALBUM_FILTER_LIST_VIEW, "(All)", "ABCDEFGH"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.id) + " '" + c.entry + "'");
    App().device_content_view_->TQCheckAll(Public(), 0, true);
    ASSERT_TRUE(PumpUntil([] { return !Hint().empty(); }));
    RebuildCounter rebuilds;
    Choose(c.id, c.entry);
    EXPECT_EQ(rebuilds.count, 1);
    // Nothing is ticked now, and the hint says so at once.
    EXPECT_EQ(Hint(), "");
    std::vector<PublicRow> expected;
    for (const char* t = c.titles; *t; ++t) expected.push_back(filled[*t - 'A']);
    EXPECT_EQ(PublicRows(Public()), expected);  // unticked, with the saved records
    // Every row has a record of its own, not one of the snapshot's.
    std::set<const void*> records;
    for (int r = 0; r < Public()->GetItemCount(); ++r)
      records.insert(reinterpret_cast<const void*>(Public()->GetItemData(Public()->RowToItem(r))));
    EXPECT_EQ(records.size(), expected.size());
    EXPECT_EQ(records.count(nullptr), 0u);
    EXPECT_TRUE(SamePixels(RowIcon(Public(), 0), saved[0]->icon_));
  }
  // Choosing reads the snapshot and never changes it.
  std::vector<const PublicListViewCopyItem*> after;
  for (auto node = AppData::public_list_view_copy_.GetFirst(); node; node = node->GetNext())
    after.push_back(node->GetData());
  EXPECT_EQ(after, saved);
  for (const PublicListViewCopyItem* item : after) EXPECT_FALSE(item->checked_);
}

// The same song in two playlists comes back twice, once per playlist.
TEST_F(FilterTest, ASongInTwoPlaylistsComesBackForEach) {
  Open("Playlists");
  const std::vector<PublicRow> filled = PublicRows(Public());
  ASSERT_EQ(filled.size(), 6u);
  // The generator's second song, listed by both playlists.
  const std::string genre = filled[1].genre;
  Choose(ID_GENRE_FILTER_LIST_VIEW, genre);
  std::vector<PublicRow> expected;
  for (const PublicRow& row : filled)
    if (row.genre == genre) expected.push_back(row);
  ASSERT_EQ(expected.size(), 2u);
  EXPECT_EQ(PublicRows(Public()), expected);
  EXPECT_EQ(expected[0].path, expected[1].path);
  EXPECT_NE(expected[0].group, expected[1].group);
}

// A selection change that leaves no entry selected keeps the rows; a new
// category resets the lists, and refilling them rebuilds nothing.
TEST_F(FilterTest, NoSelectionKeepsTheRowsAndRefillingRunsNoHandler) {
  Open("Music");
  Choose(ID_GENRE_FILTER_LIST_VIEW, "Pop");
  ASSERT_EQ(Titles(), std::vector<std::string>{"C"});
  wxDataViewListCtrl* genres = FilterList(ID_GENRE_FILTER_LIST_VIEW);
  genres->UnselectAll();
  wxDataViewEvent event(wxEVT_DATAVIEW_SELECTION_CHANGED, genres, wxDataViewItem());
  genres->GetEventHandler()->ProcessEvent(event);
  EXPECT_EQ(Titles(), std::vector<std::string>{"C"});

  // Opening a category empties the list once, for its own fill.
  App().device_content_view_->TQCheckAll(Public(), 0, true);
  RebuildCounter rebuilds;
  Open("Voice Memos");
  EXPECT_EQ(rebuilds.count, 1);
  EXPECT_EQ(Public()->GetItemCount(), 3);
  for (int id : {ID_GENRE_FILTER_LIST_VIEW, ID_ARTIST_FILTER_LIST_VIEW,
                 ID_ALBUM_FILTER_LIST_VIEW})
    EXPECT_EQ(FilterList(id)->GetSelectedRow(), wxNOT_FOUND);
  EXPECT_EQ(CountChecked(Public()), 0);
}

// A real click on a filter row filters the list; a click on "(All)"
// brings every row back.
TEST_F(FilterTest, ClickingAFilterRowFiltersThePublicList) {
  Open("Music");
  wxDataViewListCtrl* artists = FilterList(ID_ARTIST_FILTER_LIST_VIEW);
  ASSERT_TRUE(WaitAllocated(artists));
  ASSERT_EQ(ToUtf8(artists->GetTextValue(3, 0)), "Zoë");
  ClickAt(CellCentre(artists, 3, 0));
  ASSERT_TRUE(PumpUntil([] { return Public()->GetItemCount() == 4; }, 3000));
  EXPECT_EQ(Titles(), (std::vector<std::string>{"C", "E", "G", "H"}));
  EXPECT_EQ(artists->GetSelectedRow(), 3);

  ClickAt(CellCentre(artists, 0, 0));
  ASSERT_TRUE(PumpUntil([] { return Public()->GetItemCount() == 8; }, 3000));
  EXPECT_EQ(Titles(), (std::vector<std::string>{"A", "B", "C", "D", "E", "F", "G", "H"}));
}
