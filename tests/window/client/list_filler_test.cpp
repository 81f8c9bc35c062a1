/*
 * Tests of LeftPane's list fillers. Each test builds a property-list tree, calls a filler through
 * a member pointer, and reads the rows it put into a wxDataViewListCtrl or wxListView back as
 * text, icons and per-row data. The fixture's frame holds the pane, an eight-column public list, a
 * five-column picture list and an icon view. Trees handed to Keep() live until teardown, after
 * every list is gone. A model notifier counts how many batches a filler announces. Free tests
 * cover the picture display-name helper and the process-wide snapshot's ownership of its rows.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <plist/plist.h>

#include <wx/dataview.h>
#include <wx/frame.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>

#include "browser_test_util.h"
#include "core/app_data.h"
#include "gui_probe.h"
#include "trevanto_test.h"
#include "window/base/image_util.h"
#include "window/client/left_pane.h"
#include "window/client/list_view_data.h"
#include "window/client/public_list_view_copy.h"

namespace {

// Folder of the navigation icons; a file name is appended to it to load the bitmap a row is
// expected to show.
const char kNav[] = "image/client/navigation/";

// Every filler takes the list to fill and the tree as void*, so tests can walk a table of member
// pointers and call each one the same way.
typedef void (LeftPane::*Filler)(wxDataViewListCtrl*, void*);

// Counts the batches a list's model announces to its views: each reset and
// each append, of one row or of many.
class BatchCounter : public wxDataViewModelNotifier {
 public:
  // The counter belongs to the caller and must outlive the notifier; CountedFill removes the
  // notifier before its local count goes out of scope.
  explicit BatchCounter(int* batches) : batches_(batches) {}
  // A single-row add and a many-row add each count one, so a filler that appends row by row gives
  // one batch per row, while one bulk append gives one.
  bool ItemAdded(const wxDataViewItem&, const wxDataViewItem&) override { return Count(); }
  bool ItemsAdded(const wxDataViewItem&, const wxDataViewItemArray&) override {
    return Count();
  }
  // Deletions and value changes are not batches: they return true without counting.
  bool ItemDeleted(const wxDataViewItem&, const wxDataViewItem&) override { return true; }
  bool ItemChanged(const wxDataViewItem&) override { return true; }
  bool ValueChanged(const wxDataViewItem&, unsigned int) override { return true; }
  // A clear or reset also counts, so a filler that rebuilds the model instead of appending to it
  // cannot pass as one batch.
  bool Cleared() override { return Count(); }
  bool AfterReset() override { return Count(); }
  void Resort() override {}

 private:
  // Always reports success after counting, so the model goes on notifying its other views.
  bool Count() {
    ++*batches_;
    return true;
  }
  int* batches_;
};

// A pane with a public list and a picture list of the content page's
// columns, and a picture icon view.
class ListFillerTest : public TrevantoTest {
 protected:
  // The sizer shares the width equally among the pane, the public list and the icon view;
  // pictures_ is created as a child of the frame but not added to the sizer.
  void SetUp() override {
    frame_ = new wxFrame(NULL, wxID_ANY, "fillers", wxPoint(40, 40), wxSize(900, 600));
    frame_->SetSizer(new wxBoxSizer(wxHORIZONTAL));
    pane_ = new LeftPane(NULL, frame_, wxID_ANY);
    public_ = NewList(8);
    pictures_ = NewList(5);
    icons_ = new wxListView(frame_, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                            wxLC_ICON | wxLC_AUTOARRANGE);
    // AssignImageList hands the 100x100 image list to the view, which then deletes it.
    icons_->AssignImageList(new wxImageList(100, 100, true, 1), wxIMAGE_LIST_NORMAL);
    for (wxWindow* child : {static_cast<wxWindow*>(pane_), static_cast<wxWindow*>(public_),
                            static_cast<wxWindow*>(icons_)})
      frame_->GetSizer()->Add(child, 1, wxEXPAND);
    frame_->Show();
    // Waits until the frame is really on screen, so the controls are realised before any filler
    // draws into them.
    PumpUntil([this] { return frame_->IsShownOnScreen(); });
  }

  // Rows and icon records are deleted while their controls still exist, and the kept trees are
  // freed only after the frame and all its lists are destroyed.
  void TearDown() override {
    DeleteAllRows(public_);
    DeleteAllRows(pictures_);
    DeleteIconRecords(icons_);
    frame_->Destroy();
    PumpUntil([] { return wxTopLevelWindows.empty(); });
    ClearRegistry();
    for (plist_t tree : trees_) plist_free(tree);
    TrevantoTest::TearDown();
  }

  // Column 0 is the check box, column 1 the icon bitmap read from model column 1, then text
  // columns named by their index. NewList(8) gives text columns 2 to 7; NewList(0) still adds the
  // toggle and icon columns, because the loop runs zero times.
  wxDataViewListCtrl* NewList(int columns) {
    wxDataViewListCtrl* list = new wxDataViewListCtrl(frame_, wxID_ANY);
    list->AppendToggleColumn("x");
    list->AppendColumn(new wxDataViewColumn("Type", new wxDataViewBitmapRenderer(), 1));
    for (int c = 2; c < columns; ++c) list->AppendTextColumn(wxString::Format("%d", c));
    return list;
  }

  // The test keeps the tree; the rows must not point into it.
  plist_t Keep(plist_t tree) {
    // Returns the tree unchanged; the fixture now frees it in TearDown, so callers must not free
    // it themselves.
    trees_.push_back(tree);
    return tree;
  }

  // Empties the public list first, so the returned rows are this call's alone.
  std::vector<PublicRow> Fill(Filler filler, plist_t tree) {
    DeleteAllRows(public_);
    (pane_->*filler)(public_, tree);
    return PublicRows(public_);
  }

  // Fill(), counting the batches the list's views hear of.
  std::vector<PublicRow> CountedFill(Filler filler, plist_t tree, int* batches) {
    // Rows are deleted before the notifier is added, so the emptying is not counted as a batch.
    DeleteAllRows(public_);
    *batches = 0;
    BatchCounter* counter = new BatchCounter(batches);
    public_->GetStore()->AddNotifier(counter);
    (pane_->*filler)(public_, tree);
    public_->GetStore()->RemoveNotifier(counter);  // deletes it
    return PublicRows(public_);
  }

  wxFrame* frame_ = NULL;
  LeftPane* pane_ = NULL;
  wxDataViewListCtrl* public_ = NULL;
  wxDataViewListCtrl* pictures_ = NULL;
  wxListView* icons_ = NULL;
  std::vector<plist_t> trees_;
};

// A song with every value; an item with none; an item that is no
// dictionary at all.
plist_t Songs() {
  // The category number 3 here is not what rows carry: the filler stamps its own catalog. time
  // 3723000 ms is 3723 s, which reads "1:2:3", and 1048576 bytes reads "1.00MB".
  return Category(3, {Dict({{"title", S("Größe: A/B")},
                            {"time", U(3723000)},
                            {"size", U(1048576)},
                            {"genre", S("Rock")},
                            {"artist", S("Ärzte")},
                            {"album", S("1/2")},
                            {"path", S("/Music/F00/A.mp3")}}),
                      Dict({}), S("not a dictionary")});
}

}  // namespace

// The six fillers of plain categories are one operation with their own
// catalog; missing values read as empty texts and zeros.
TEST_F(ListFillerTest, PlainCategoriesGiveOneRowPerItemInOrder) {
  // Catalog is the id each filler writes into every row, whatever number the tree gives its
  // category.
  const struct {
    Filler filler;
    int catalog;
  } cases[] = {
      {&LeftPane::FillWithMusicList, 1},     {&LeftPane::FillWithMovieList, 2},
      {&LeftPane::FillWithTVShowList, 3},    {&LeftPane::FillWithPodcastList, 4},
      {&LeftPane::FillWithAudiobookList, 5}, {&LeftPane::FillWithRingtoneList, 8},
  };
  plist_t songs = Keep(Songs());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.catalog);
    // Row fields run title, time, size, genre, artist, album, catalog, byte size, path, group.
    // Both the empty dictionary and the plain string give "0:0:0" and "0KB", which has no
    // decimals, unlike nonzero sizes.
    const std::vector<PublicRow> expected = {
        {"Größe: A/B", "1:2:3", "1.00MB", "Rock", "Ärzte", "1/2", c.catalog, 1048576,
         "/Music/F00/A.mp3", ""},
        {"", "0:0:0", "0KB", "", "", "", c.catalog, 0, "", ""},
        {"", "0:0:0", "0KB", "", "", "", c.catalog, 0, "", ""},
    };
    EXPECT_EQ(Fill(c.filler, songs), expected);
  }
  // An empty or missing "item" array, and a tree that is no dictionary.
  for (plist_t tree : {Keep(Category(0, {})), Keep(Dict({{"number", U(4)}})),
                       Keep(Array({})), static_cast<plist_t>(NULL)})
    EXPECT_TRUE(Fill(&LeftPane::FillWithMusicList, tree).empty());
}

// Voice memos fill only name, time and size. Genre, artist and album stay empty although given,
// and a name that is not a string falls back to nothing rather than to a title.
TEST_F(ListFillerTest, VoiceMemosShowTheirNameElseTheirTitle) {
  plist_t memos = Keep(Category(
      4, {Dict({{"name", S("Memo 1")}, {"title", S("Talk")}, {"genre", S("G")},
                {"time", U(1500)}, {"size", U(2048)}, {"path", S("/Recordings/1.m4a")}}),
          Dict({{"name", S("")}, {"title", S("Talk")}, {"artist", S("A")}}),
          Dict({{"title", S("Talk")}, {"album", S("B")}}), Dict({{"name", U(5)}})}));
  // 1500 ms truncates to "0:0:1", and 2048 bytes is "2.00KB"; voice memos carry catalog 11.
  const std::vector<PublicRow> expected = {
      {"Memo 1", "0:0:1", "2.00KB", "", "", "", 11, 2048, "/Recordings/1.m4a", ""},
      {"Talk", "0:0:0", "0KB", "", "", "", 11, 0, "", ""},
      {"Talk", "0:0:0", "0KB", "", "", "", 11, 0, "", ""},
      {"", "0:0:0", "0KB", "", "", "", 11, 0, "", ""},
  };
  EXPECT_EQ(Fill(&LeftPane::FillWithVoiceMemoList, memos), expected);
}

// Books: the device's time text unchanged, no size, the catalog's name as
// the group. Playlists: the playlist's name; an empty one adds nothing, a
// song in two playlists gives two rows.
TEST_F(ListFillerTest, GroupListsCarryTheirGroupName) {
  // A book's string time is shown as is, while an integer time (77 below) reads as empty. Its size
  // is never shown and its byte size stays 0.
  plist_t book_a = Dict({{"title", S("Über Alles")}, {"time", S("2023-01-15")},
                         {"size", U(999)}, {"artist", S("Me")},
                         {"path", S("/Books/A.epub")}});
  plist_t book_b = Dict({{"title", S("B")}, {"time", U(77)}, {"path", S("/Books/B.epub")}});
  // The empty "Leer" catalog adds no row; book rows carry catalog 6, sub-book rows 7.
  plist_t books = Keep(Array({Group("catalog", "Bücher", {book_a}),
                              Group("catalog", "Leer", {}),
                              Group("catalog", "Zwei: 2/2", {book_b})}));
  EXPECT_EQ(Fill(&LeftPane::FillWithBookList, books),
            (std::vector<PublicRow>{
                {"Über Alles", "2023-01-15", "", "", "Me", "", 6, 0, "/Books/A.epub", "Bücher"},
                {"B", "", "", "", "", "", 6, 0, "/Books/B.epub", "Zwei: 2/2"}}));
  // The sub filler takes one group dictionary, here array item 2, not the whole array.
  EXPECT_EQ(Fill(&LeftPane::FillWithSubBookList, plist_array_get_item(books, 2)),
            (std::vector<PublicRow>{
                {"B", "", "", "", "", "", 7, 0, "/Books/B.epub", "Zwei: 2/2"}}));

  // 61000 ms reads "0:1:1" and 1024 bytes "1.00KB" in every row this helper gives.
  auto song = [](const char* title) {
    return Dict({{"title", S(title)}, {"time", U(61000)}, {"size", U(1024)},
                 {"path", S((std::string("/Music/") + title).c_str())}});
  };
  plist_t playlists = Keep(Array({Group("name", "Mix/1", {song("a"), song("b")}),
                                  Group("name", "Empty", {}),
                                  Group("name", "Zwölf", {song("b")})}));
  auto row = [](const char* title, int catalog, const char* group) {
    return PublicRow{title, "0:1:1", "1.00KB", "", "", "", catalog, 1024,
                     std::string("/Music/") + title, group};
  };
  // Song "b" sits in two playlists and so yields two rows; playlist rows carry catalog 9, a single
  // playlist's rows 10.
  EXPECT_EQ(Fill(&LeftPane::FillWithPlaylistList, playlists),
            (std::vector<PublicRow>{row("a", 9, "Mix/1"), row("b", 9, "Mix/1"),
                                    row("b", 9, "Zwölf")}));
  EXPECT_EQ(Fill(&LeftPane::FillWithSubPlaylistList, plist_array_get_item(playlists, 0)),
            (std::vector<PublicRow>{row("a", 10, "Mix/1"), row("b", 10, "Mix/1")}));
  EXPECT_TRUE(Fill(&LeftPane::FillWithSubPlaylistList, plist_array_get_item(playlists, 1))
                  .empty());
}

// Every row shows its category's icon; a group and its category share one.
TEST_F(ListFillerTest, RowsShowTheCategoryIcon) {
  // One category tree serves music, TV show and voice memo alike, so the icon must come from the
  // filler, not from the tree.
  plist_t songs = Keep(Category(1, {Dict({{"title", S("x")}})}));
  plist_t group = Keep(Group("name", "g", {Dict({{"title", S("x")}})}));
  // The array gets a copy, because an array takes over the node it is given; group and groups can
  // then each be freed once.
  plist_t groups = Keep(Array({plist_copy(group)}));
  const struct {
    Filler filler;
    plist_t tree;
    const char* icon;
  } cases[] = {
      {&LeftPane::FillWithMusicList, songs, "music.png"},
      {&LeftPane::FillWithTVShowList, songs, "tv_show.png"},
      {&LeftPane::FillWithVoiceMemoList, songs, "voice_memo.png"},
      {&LeftPane::FillWithBookList, groups, "book.png"},
      {&LeftPane::FillWithSubBookList, group, "book.png"},
      {&LeftPane::FillWithPlaylistList, groups, "playlist.png"},
      {&LeftPane::FillWithSubPlaylistList, group, "playlist.png"},
  };
  // Reference for the check that each other icon really differs from music's.
  const wxBitmap music =
      ImageUtil::GetBitmapResource(wxString(kNav) + "music.png", wxBITMAP_TYPE_PNG);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.icon);
    ASSERT_EQ(Fill(c.filler, c.tree).size(), 1u);
    const wxBitmap icon =
        ImageUtil::GetBitmapResource(wxString(kNav) + c.icon, wxBITMAP_TYPE_PNG);
    EXPECT_TRUE(SamePixels(RowIcon(public_, 0), icon));
    // The themed icons differ, so a wrong one would show.
    if (wxString(c.icon) != "music.png") {
      EXPECT_FALSE(SamePixels(icon, music));
    }
  }
}

// All playlists, or all book catalogs, reach the list in one batch however
// many groups there are, with each group's rows in order under its name.
TEST_F(ListFillerTest, GroupListsArriveInOneBatch) {
  // key is the field that names a group: "name" for playlists, "catalog" for books.
  const struct {
    const char* name;
    Filler filler;
    const char* key;
    int catalog;
  } cases[] = {
      {"playlists", &LeftPane::FillWithPlaylistList, "name", 9},
      {"books", &LeftPane::FillWithBookList, "catalog", 6},
  };
  // Groups of 3, 0, 2 and 4 items.
  const int lengths[] = {3, 0, 2, 4};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Book items get a text date and show no size. Playlist items get 61000+1000k ms, so k=2 gives
    // 63000 ms, read "0:1:3".
    const bool book = c.catalog == 6;
    plist_t groups = Keep(Array({}));
    std::vector<PublicRow> expected;
    for (int g = 0; g < 4; ++g) {
      const std::string group = "Group " + std::to_string(g);
      plist_t items = plist_new_array();
      for (int k = 0; k < lengths[g]; ++k) {
        const std::string title = group + " item " + std::to_string(k);
        const std::string path = "/Items/" + std::to_string(g) + "/" + std::to_string(k);
        plist_array_append_item(
            items, Dict({{"title", S(title.c_str())},
                         {"time", book ? S("2024-02-03") : U(61000 + 1000 * k)},
                         {"size", U(1024)},
                         {"genre", S(group.c_str())},
                         {"path", S(path.c_str())}}));
        if (book) {
          expected.push_back({title, "2024-02-03", "", group, "", "", 6, 0, path, group});
        } else {
          expected.push_back({title, "0:1:" + std::to_string(1 + k), "1.00KB", group, "", "",
                              9, 1024, path, group});
        }
      }
      // "number" carries the group's item count, and the item array is attached afterwards under
      // "item"; the dictionary then owns that array.
      plist_t dict = Dict({{c.key, S(group.c_str())}, {"number", U(lengths[g])}});
      plist_dict_set_item(dict, "item", items);
      plist_array_append_item(groups, dict);
    }

    int batches = -1;
    // Nine rows from four groups, one of them empty, must reach the views in a single
    // notification.
    EXPECT_EQ(CountedFill(c.filler, groups, &batches), expected);
    EXPECT_EQ(batches, 1);

    // Groups without items send nothing at all.
    EXPECT_TRUE(CountedFill(c.filler, Keep(Array({Group(c.key, "a", {}), Group(c.key, "b", {})})),
                            &batches)
                    .empty());
    // Groups without items must not announce even an empty batch.
    EXPECT_EQ(batches, 0);
  }
}

// Both slash kinds split the path and only the last extension is cut. A name that starts with a
// dot keeps it, and a trailing slash gives an empty name.
TEST(PictureDisplayName, KeepsTheLastPartWithoutItsLastExtension) {
  const struct {
    const char* path;
    const char* name;
  } cases[] = {
      {"/DCIM/100APPLE/IMG_0001.JPG", "IMG_0001"},
      {"DCIM\\100APPLE\\IMG_0002.PNG", "IMG_0002"},
      {"/a/a.b.jpg", "a.b"},
      {"/a/.hidden", ".hidden"},
      {"noext", "noext"},
      {"/DCIM/", ""},
      {"/Fotos/Größe 1.jpeg", "Größe 1"},
      {"", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ToUtf8(LeftPane::GetPictureDisplayName(wxString::FromUTF8(c.path))), c.name)
        << c.path;
}

// Camera roll and photo fillers must give the same rows: display name, time text, and formatted
// size in columns 2 to 4.
TEST_F(ListFillerTest, PictureListsShowDisplayNameTimeTextAndSize) {
  plist_t pictures = Keep(Category(
      2, {Dict({{"path", S("/DCIM/100APPLE/IMG_0001.JPG")},
                {"time", S("2024-05-01 10:30:00")},
                {"size", U(3 * 1048576)}}),
          Dict({{"path", S("DCIM\\100APPLE\\IMG_0002.PNG")}, {"time", U(7)}})}));
  for (Filler filler : {&LeftPane::FillWithCameraRollList, &LeftPane::FillWithPhotoList}) {
    DeleteAllRows(pictures_);
    // Called through a local: GCC 12's vptr check breaks a member-pointer
    // call on a member of the fixture's base (this test's class derives
    // from the fixture).
    LeftPane* pane = pane_;
    (pane->*filler)(pictures_, pictures);
    ASSERT_EQ(pictures_->GetItemCount(), 2);
    // The integer time 7 reads as empty, and a missing size reads "0KB"; 3*1048576 bytes reads
    // "3.00MB".
    const char* const shown[2][3] = {{"IMG_0001", "2024-05-01 10:30:00", "3.00MB"},
                                     {"IMG_0002", "", "0KB"}};
    const uint64_t sizes[] = {3 * 1048576, 0};
    const char* const paths[] = {"/DCIM/100APPLE/IMG_0001.JPG", "DCIM\\100APPLE\\IMG_0002.PNG"};
    for (int r = 0; r < 2; ++r) {
      EXPECT_FALSE(pictures_->GetToggleValue(r, 0));
      for (int c = 0; c < 3; ++c) EXPECT_EQ(ToUtf8(pictures_->GetTextValue(r, 2 + c)), shown[r][c]);
      // Each row's data keeps the raw byte size and the path as given, backslashes included.
      const PictureListViewData* data = reinterpret_cast<const PictureListViewData*>(
          pictures_->GetItemData(pictures_->RowToItem(r)));
      ASSERT_NE(data, nullptr);
      EXPECT_EQ(data->file_size_, sizes[r]);
      EXPECT_EQ(ToUtf8(data->path_), paths[r]);
    }
  }
  const wxBitmap photo =
      ImageUtil::GetBitmapResource(wxString(kNav) + "photo.png", wxBITMAP_TYPE_PNG);
  EXPECT_TRUE(SamePixels(RowIcon(pictures_, 0), photo));
}

// Each icon gets a placeholder entry of its own, in item order, so that a
// thumbnail can later replace exactly that one.
TEST_F(ListFillerTest, IconViewGetsOnePlaceholderEntryPerItem) {
  // The middle item has no path and no size, so its entry gets an empty name and size 0.
  plist_t pictures = Keep(Category(
      3, {Dict({{"path", S("/DCIM/a.b.JPG")}, {"size", U(10)}}), Dict({}),
          Dict({{"path", S("/DCIM/Ünïcode.png")}, {"size", U(30)}})}));
  pane_->FillWithPictureList(icons_, pictures);
  ASSERT_EQ(icons_->GetItemCount(), 3);
  wxImageList* images = icons_->GetImageList(wxIMAGE_LIST_NORMAL);
  // One image per item, though the list was created with an initial count of 1.
  EXPECT_EQ(images->GetImageCount(), 3);
  const wxBitmap placeholder = ImageUtil::GetBitmapResource(
      "image/client/picture-view/unload_picture.png", wxBITMAP_TYPE_PNG);
  const char* const names[] = {"a.b", "", "Ünïcode"};
  const uint64_t sizes[] = {10, 0, 30};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    wxListItem item;
    item.SetId(i);
    item.SetMask(wxLIST_MASK_IMAGE | wxLIST_MASK_TEXT);
    ASSERT_TRUE(icons_->GetItem(item));
    // Entry i points at image i, which a loaded thumbnail can replace without touching other
    // entries; the entry's own text stays empty.
    EXPECT_EQ(item.GetImage(), i);
    EXPECT_EQ(item.GetText(), "");
    const PictureIconViewData* data =
        reinterpret_cast<const PictureIconViewData*>(icons_->GetItemData(i));
    ASSERT_NE(data, nullptr);
    // Stays false until a thumbnail has replaced the placeholder.
    EXPECT_FALSE(data->loaded_);
    EXPECT_EQ(data->image_index_, i);
    EXPECT_EQ(data->file_size_, sizes[i]);
    EXPECT_EQ(ToUtf8(data->display_name_), names[i]);
    EXPECT_TRUE(SamePixels(images->GetBitmap(i), placeholder));
  }
}

// The filter lists hold "(All)" and each text of a column once, in order of
// first appearance, compared exactly; the snapshot saves every row as shown
// together with its record.
TEST_F(ListFillerTest, SnapshotAndFilterListsFollowTheRows) {
  auto song = [](const char* genre, const char* artist) {
    return Dict({{"title", S("t")}, {"genre", S(genre)}, {"artist", S(artist)},
                 {"size", U(5)}, {"path", S("/p")}});
  };
  // The genres include case, trailing-space and empty variants, to show that filter entries are
  // compared exactly. A genre spelled "(All)" does not add a second "(All)".
  plist_t songs = Keep(Category(
      7, {song("Rock", "Ärzte"), song("rock", ""), song("Pop", ""), song("Rock", "Ärzte"),
          song("Rock ", "x"), song("(All)", "x"), song("", "y")}));
  pane_->FillWithMusicList(public_, songs);

  wxDataViewListCtrl* filter = NewList(0);
  filter->ClearColumns();
  filter->AppendTextColumn("Genres");
  auto entries = [&] {
    std::vector<std::string> texts;
    for (int r = 0; r < filter->GetItemCount(); ++r)
      texts.push_back(ToUtf8(filter->GetTextValue(r, 0)));
    return texts;
  };
  // The last argument is the list column read: 5 is genre and 6 is artist, after the toggle, icon,
  // title, time and size columns.
  pane_->FillFilterListView(filter, public_, 5);
  EXPECT_EQ(entries(), (std::vector<std::string>{"(All)", "Rock", "rock", "Pop", "Rock ", ""}));
  filter->DeleteAllItems();
  pane_->FillFilterListView(filter, public_, 6);
  EXPECT_EQ(entries(), (std::vector<std::string>{"(All)", "Ärzte", "", "x", "y"}));
  // The lookup is exact, so a case change or a trailing space finds nothing.
  EXPECT_TRUE(pane_->HasItemInListView(wxString::FromUTF8("Ärzte"), filter, 0));
  EXPECT_FALSE(pane_->HasItemInListView(wxString::FromUTF8("ärzte"), filter, 0));
  EXPECT_FALSE(pane_->HasItemInListView("x ", filter, 0));

  PublicListViewCopy copy;
  // DeleteContents(true) makes the copy delete its items when cleared or destroyed.
  copy.DeleteContents(true);
  pane_->SaveToPublicListViewCopy(public_, copy);
  pane_->SaveToPublicListViewCopy(public_, copy);
  // The two saves append rather than replace: 7 rows twice gives 14. Item 4 is the fifth row, and
  // item 13 is the last row of the second save.
  ASSERT_EQ(copy.GetCount(), 14u);
  const PublicListViewCopyItem* first = copy.Item(0)->GetData();
  const PublicListViewCopyItem* last = copy.Item(13)->GetData();
  EXPECT_EQ(ToUtf8(first->artist_), "Ärzte");
  EXPECT_EQ(ToUtf8(copy.Item(4)->GetData()->genre_), "Rock ");
  EXPECT_EQ(ToUtf8(last->artist_), "y");
  EXPECT_FALSE(first->checked_);
  EXPECT_EQ(ToUtf8(first->time_), "0:0:0");
  // 5 bytes is 5/1024 KB, which rounds to "0.00KB", whereas a zero size reads "0KB".
  EXPECT_EQ(ToUtf8(first->size_), "0.00KB");
  // The music filler stamps catalog 1 although the tree says 7.
  EXPECT_EQ(first->catalog_id_, 1);
  EXPECT_EQ(first->file_size_, 5u);
  EXPECT_EQ(ToUtf8(first->path_), "/p");
  EXPECT_TRUE(SamePixels(first->icon_, RowIcon(public_, 0)));
  filter->Destroy();
}

// The one snapshot deletes the rows it holds whenever it is cleared: the
// rows of the previous category must not outlive the next one's.
TEST(ProcessSnapshot, OwnsItsRows) {
  // Counts its own deletions, so the test sees whether Clear destroyed the items or only dropped
  // them.
  struct CountedItem : PublicListViewCopyItem {
    explicit CountedItem(int* deleted) : deleted_(deleted) {}
    ~CountedItem() override { ++*deleted_; }
    int* deleted_;
  };
  int deleted = 0;
  // Starts from an empty snapshot, so earlier tests' rows are not counted.
  AppData::public_list_view_copy_.Clear();
  AppData::public_list_view_copy_.Append(new CountedItem(&deleted));
  AppData::public_list_view_copy_.Append(new CountedItem(&deleted));
  AppData::public_list_view_copy_.Clear();
  EXPECT_EQ(deleted, 2);
  EXPECT_TRUE(AppData::public_list_view_copy_.IsEmpty());
}
