/*
 * Builds the rows of the media lists and the icons of the picture views from one device's plist
 * trees, which it only reads. Each public filler hands its tree and catalog to FillPublicRows, or
 * for grouped catalogs to FillGroupRows. Both collect new rows through MakePublicRows and append
 * them to the list in one batch. Picture lists go the same way through FillPictureRows and
 * MakePictureRows. Every row carries a heap record as its item data. FillWithPictureList appends
 * placeholder icons through AppendPictureIcons, then gives the view a fresh PictureAttempts so
 * thumbnail loading starts over from its first item.
 */
#include "window/client/left_pane.h"

#include <vector>

#include <wx/wupdlock.h>

#include "core/catalog_id.h"
#include "core/device/plist_reader.h"
#include "core/tq_string_helper.h"
#include "window/base/image_util.h"
#include "window/client/list_view_data.h"
#include "window/client/picture_attempts.h"

// The media list fillers.
namespace {

// Resource of the icon every picture item shows until its thumbnail arrives; PicturePlaceholder
// loads it as a PNG.
const char kPlaceholderImage[] = "image/client/picture-view/unload_picture.png";

// Wraps a bitmap as a row's icon column value; the fillers make it once per fill and every row
// shares it.
wxVariant BitmapValue(const wxBitmap& bitmap) {
  wxVariant value;
  value << bitmap;
  return value;
}

}  // namespace

// Backslashes become slashes so either separator splits the path, and the search for the dot runs
// from the end. For example, "DCIM\\IMG_0001.JPG" gives "IMG_0001" and "a.tar.gz" gives "a.tar".
// Because a dot must sit past position 0, ".hidden" stays whole.
wxString LeftPane::GetPictureDisplayName(const wxString& path) {
  wxString name = path;
  name.Replace("\\", "/");
  name = name.AfterLast('/');
  const int dot = name.Find('.', true);
  if (dot > 0) name.Truncate(dot);
  return name;
}

void LeftPane::FillPublicRows(wxDataViewListCtrl* list, plist_t group, int catalog,
                              const wxString& group_name) {
  std::vector<wxDataViewListStoreLine*> lines;
  // The icon variant is built here for this single category; FillGroupRows builds it once for all
  // its groups instead.
  MakePublicRows(lines, group, catalog, BitmapValue(CatalogIcon(catalog)), group_name);
  AppendRows(list, lines);
}

void LeftPane::MakePublicRows(std::vector<wxDataViewListStoreLine*>& lines, plist_t group,
                              int catalog, const wxVariant& icon_value,
                              const wxString& group_name) {
  // Book covers both the full book list and a single book group: its rows get size 0 and the
  // device's time text.
  const bool book = catalog == CATALOG_BOOK || catalog == CATALOG_SUB_BOOK;
  const bool memo = catalog == CATALOG_VOICE_MEMO;
  const uint32_t count = PlistReader::GetItemCount(group);
  // Grows by this group's count only, because FillGroupRows calls this once per group on the same
  // vector.
  lines.reserve(lines.size() + count);
  for (uint32_t i = 0; i < count; ++i) {
    plist_t item = PlistReader::GetItem(group, i);
    const uint64_t size = book ? 0 : PlistReader::GetUInt(item, "size");
    wxString title;
    if (memo) title = PlistReader::GetString(item, "name");
    // A memo without a name, and every non-memo item, falls back to the title.
    if (title.empty()) title = PlistReader::GetString(item, "title");

    // The row takes the record as its item data; SaveToPublicListViewCopy reads it back from
    // there.
    PublicListViewData* data = new PublicListViewData(catalog, size);
    data->path_ = PlistReader::GetString(item, "path");
    data->group_name_ = group_name;
    lines.push_back(new wxDataViewListStoreLine(reinterpret_cast<wxUIntPtr>(data)));
    // Made in the row itself: a copy would cost a second set of values.
    wxVector<wxVariant>& values = lines.back()->m_values;
    // Eight columns in a fixed order: check, icon, title, time, size, genre, artist, album.
    // SaveToPublicListViewCopy reads them by these positions.
    values.reserve(8);
    values.push_back(wxVariant(false));
    values.push_back(icon_value);
    values.push_back(wxVariant(title));
    if (book) {
      // A book's time is the device's own text; its size is not listed.
      values.push_back(wxVariant(PlistReader::GetString(item, "time")));
      values.push_back(wxVariant(wxString()));
    } else {
      values.push_back(wxVariant(
          TQStringHelper::GetTimeFromMilliseconds(PlistReader::GetUInt(item, "time"))));
      values.push_back(wxVariant(TQStringHelper::GetCapacityFromBytes(size)));
    }
    if (memo) {
      // Three empty texts keep memo rows at eight values, like every other row.
      for (int c = 0; c < 3; ++c) values.push_back(wxVariant(wxString()));
    } else {
      values.push_back(wxVariant(PlistReader::GetString(item, "genre")));
      values.push_back(wxVariant(PlistReader::GetString(item, "artist")));
      values.push_back(wxVariant(PlistReader::GetString(item, "album")));
    }
  }
}

void LeftPane::FillGroupRows(wxDataViewListCtrl* list, plist_t groups, int catalog,
                             const char* name_key) {
  // Each group's rows are tagged with that group's `name_key` text as their group name.
  const wxVariant icon_value = BitmapValue(CatalogIcon(catalog));
  std::vector<wxDataViewListStoreLine*> lines;
  const uint32_t count = PlistReader::GetArraySize(groups);
  for (uint32_t i = 0; i < count; ++i) {
    plist_t group = PlistReader::GetArrayElement(groups, i);
    MakePublicRows(lines, group, catalog, icon_value, PlistReader::GetString(group, name_key));
  }
  // All groups in one append: each append makes the list take in all its
  // rows again, so one per group costs a whole refill per group.
  AppendRows(list, lines);
}

void LeftPane::FillWithMusicList(wxDataViewListCtrl* list, void* categoryList) {
  // Top-level categories have no group, so these rows carry an empty group name.
  FillPublicRows(list, categoryList, CATALOG_MUSIC, wxString());
}

void LeftPane::FillWithMovieList(wxDataViewListCtrl* list, void* categoryList) {
  FillPublicRows(list, categoryList, CATALOG_MOVIE, wxString());
}

void LeftPane::FillWithTVShowList(wxDataViewListCtrl* list, void* categoryList) {
  FillPublicRows(list, categoryList, CATALOG_TV_SHOW, wxString());
}

void LeftPane::FillWithPodcastList(wxDataViewListCtrl* list, void* categoryList) {
  FillPublicRows(list, categoryList, CATALOG_PODCAST, wxString());
}

void LeftPane::FillWithAudiobookList(wxDataViewListCtrl* list, void* categoryList) {
  FillPublicRows(list, categoryList, CATALOG_AUDIOBOOK, wxString());
}

void LeftPane::FillWithBookList(wxDataViewListCtrl* list, void* groups) {
  FillGroupRows(list, groups, CATALOG_BOOK, "catalog");
}

void LeftPane::FillWithSubBookList(wxDataViewListCtrl* list, void* group) {
  // The group name is read with the same key FillWithBookList uses. A book's rows therefore carry
  // the same group name in both lists.
  FillPublicRows(list, group, CATALOG_SUB_BOOK, PlistReader::GetString(group, "catalog"));
}

void LeftPane::FillWithRingtoneList(wxDataViewListCtrl* list, void* categoryList) {
  FillPublicRows(list, categoryList, CATALOG_RINGTONE, wxString());
}

void LeftPane::FillWithPlaylistList(wxDataViewListCtrl* list, void* groups) {
  // Playlists are named by "name", books by "catalog".
  FillGroupRows(list, groups, CATALOG_PLAYLIST, "name");
}

void LeftPane::FillWithSubPlaylistList(wxDataViewListCtrl* list, void* group) {
  FillPublicRows(list, group, CATALOG_SUB_PLAYLIST, PlistReader::GetString(group, "name"));
}

void LeftPane::FillWithVoiceMemoList(wxDataViewListCtrl* list, void* categoryList) {
  FillPublicRows(list, categoryList, CATALOG_VOICE_MEMO, wxString());
}

void LeftPane::FillPictureRows(wxDataViewListCtrl* list, plist_t categoryList,
                               int catalog) {
  std::vector<wxDataViewListStoreLine*> lines;
  // All items [0, count) go in one batch here, unlike the icon views, which the picture fill may
  // add in turns.
  MakePictureRows(lines, categoryList, 0, PlistReader::GetItemCount(categoryList),
                  PictureRowIcon(catalog));
  AppendRows(list, lines);
}

wxVariant LeftPane::PictureRowIcon(int catalog) { return BitmapValue(CatalogIcon(catalog)); }

void LeftPane::MakePictureRows(std::vector<wxDataViewListStoreLine*>& lines,
                               plist_t categoryList, uint32_t from, uint32_t to,
                               const wxVariant& icon_value) {
  // The guard keeps to < from from wrapping the unsigned difference into a huge reserve.
  lines.reserve(lines.size() + (to > from ? to - from : 0));
  for (uint32_t i = from; i < to; ++i) {
    plist_t item = PlistReader::GetItem(categoryList, i);
    const uint64_t size = PlistReader::GetUInt(item, "size");
    const wxString path = PlistReader::GetString(item, "path");
    lines.push_back(new wxDataViewListStoreLine(
        reinterpret_cast<wxUIntPtr>(new PictureListViewData(size, path))));
    wxVector<wxVariant>& values = lines.back()->m_values;
    // Five columns: check, icon, display name, time, size.
    values.reserve(5);
    values.push_back(wxVariant(false));
    values.push_back(icon_value);
    values.push_back(wxVariant(GetPictureDisplayName(path)));
    // A picture's time is the device's text as sent, while public rows convert milliseconds.
    values.push_back(wxVariant(PlistReader::GetString(item, "time")));
    values.push_back(wxVariant(TQStringHelper::GetCapacityFromBytes(size)));
  }
}

void LeftPane::FillWithCameraRollList(wxDataViewListCtrl* list, void* categoryList) {
  FillPictureRows(list, categoryList, CATALOG_CAMERA_ROLL);
}

void LeftPane::FillWithPhotoList(wxDataViewListCtrl* list, void* categoryList) {
  FillPictureRows(list, categoryList, CATALOG_PHOTO);
}

void LeftPane::FillWithPictureList(wxListView* view, void* categoryList) {
  wxBitmap placeholder = PicturePlaceholder();
  // No repaint per item: the view lays the icons out once, afterwards.
  wxWindowUpdateLocker frozen(view);
  // Appends every item after whatever the view already holds. The attempts count below then covers
  // the whole view, so Attempts() keeps it.
  AppendPictureIcons(view, categoryList, 0, PlistReader::GetItemCount(categoryList),
                     placeholder);
  // No item of this fill has had its attempt yet.
  view->SetClientObject(new PictureAttempts(view->GetItemCount()));
}

wxBitmap LeftPane::PicturePlaceholder() {
  // Loaded on each call; a fill loads it once and then swaps it for the image list's copy.
  return ImageUtil::GetBitmapResource(kPlaceholderImage, wxBITMAP_TYPE_PNG);
}

void LeftPane::AppendPictureIcons(wxListView* view, plist_t categoryList, uint32_t from,
                                  uint32_t to, wxBitmap& placeholder) {
  // Without an image list every item gets image index -1 and no entry.
  wxImageList* images = view->GetImageList(wxIMAGE_LIST_NORMAL);
  for (uint32_t i = from; i < to; ++i) {
    plist_t item = PlistReader::GetItem(categoryList, i);
    PictureIconViewData* data = new PictureIconViewData;
    // Items go at the end, and `at` also picks the image-list slot. For example, an empty view
    // whose list still holds 50 entries reuses slots 0-49 for items 0-49 by Replace, and adds new
    // slots from item 50 on. A failed Replace also falls back to Add.
    const long at = view->GetItemCount();
    // An entry of its own, so that its thumbnail can replace it alone: the
    // one at the item's own place, where an earlier fill may have left one.
    data->image_index_ = -1;
    if (images && at < images->GetImageCount() && images->Replace(at, placeholder))
      data->image_index_ = static_cast<int>(at);
    else if (images)
      data->image_index_ = images->Add(placeholder);
    // The list's own copy from the first entry on, with the mask the list
    // gives a picture without alpha: every further entry shares that one
    // bitmap until a thumbnail replaces it, instead of the list making a
    // masked copy for each.
    if (i == 0 && data->image_index_ >= 0) placeholder = images->GetBitmap(data->image_index_);
    // Size, path and shown name come from the device item; the loaded flag is left to the
    // thumbnail hand-off.
    data->file_size_ = PlistReader::GetUInt(item, "size");
    data->path_ = PlistReader::GetString(item, "path");
    data->display_name_ = GetPictureDisplayName(data->path_);
    // The item shows `image_index_` and owns the record as its pointer data.
    view->InsertItem(at, data->image_index_);
    view->SetItemPtrData(at, reinterpret_cast<wxUIntPtr>(data));
  }
}
