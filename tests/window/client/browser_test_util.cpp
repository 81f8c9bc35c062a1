/*
 * Builds small plist trees for browser tests and reads a wxDataViewListCtrl's public-list rows
 * back as comparable PublicRow values. Dict and Array hand each given node to the new container,
 * so nested trees can be written inline, and Category and Group wrap items under "number" and
 * "item". PublicRows reads the text columns and the row's attached PublicListViewData. operator==
 * and PrintTo let gtest compare and print rows. RowIcon and SamePixels compare column-1 bitmaps.
 */
#include "browser_test_util.h"

#include <string.h>

#include <ostream>

#include <wx/image.h>

#include "window/client/list_view_data.h"

plist_t S(const char* utf8) { return plist_new_string(utf8); }
plist_t U(uint64_t value) { return plist_new_uint(value); }

plist_t Dict(std::initializer_list<std::pair<const char*, plist_t>> entries) {
  plist_t dict = plist_new_dict();
  for (const auto& entry : entries) plist_dict_set_item(dict, entry.first, entry.second);
  return dict;
}

plist_t Array(std::initializer_list<plist_t> elements) {
  plist_t array = plist_new_array();
  for (plist_t element : elements) plist_array_append_item(array, element);
  return array;
}

plist_t Category(uint64_t number, std::initializer_list<plist_t> items) {
  return Dict({{"number", U(number)}, {"item", Array(items)}});
}

plist_t Group(const char* key, const char* name, std::initializer_list<plist_t> items) {
  // Group's "number" is the count of items given, e.g. three items give 3, while Category takes
  // its number from the caller, so it may differ from the item count.
  return Dict({{key, S(name)}, {"number", U(items.size())}, {"item", Array(items)}});
}

std::string ToUtf8(const wxString& text) { return std::string(text.utf8_str()); }

std::vector<PublicRow> PublicRows(wxDataViewListCtrl* list) {
  std::vector<PublicRow> rows;
  for (int r = 0; r < list->GetItemCount(); ++r) {
    PublicRow row;
    // Columns 0 (toggle) and 1 (bitmap) are not text; 2 to 7 are title, time, size, genre, artist
    // and album.
    row.title = ToUtf8(list->GetTextValue(r, 2));
    row.time = ToUtf8(list->GetTextValue(r, 3));
    row.size = ToUtf8(list->GetTextValue(r, 4));
    row.genre = ToUtf8(list->GetTextValue(r, 5));
    row.artist = ToUtf8(list->GetTextValue(r, 6));
    row.album = ToUtf8(list->GetTextValue(r, 7));
    const PublicListViewData* data = reinterpret_cast<const PublicListViewData*>(
        list->GetItemData(list->RowToItem(r)));
    // Rows appended without item data, as the fillers append them, read as catalog -1, file size 0
    // and empty path and group.
    if (data) {
      row.catalog = data->catalog_id_;
      row.file_size = data->file_size_;
      row.path = ToUtf8(data->path_);
      row.group = ToUtf8(data->group_name_);
    } else {
      row.catalog = -1;
      row.file_size = 0;
    }
    // A filler leaves every row unticked.
    if (list->GetToggleValue(r, 0)) row.title += " [ticked]";
    rows.push_back(row);
  }
  return rows;
}

bool operator==(const PublicRow& a, const PublicRow& b) {
  return a.title == b.title && a.time == b.time && a.size == b.size &&
         a.genre == b.genre && a.artist == b.artist && a.album == b.album &&
         a.catalog == b.catalog && a.file_size == b.file_size && a.path == b.path &&
         a.group == b.group;
}

void PrintTo(const PublicRow& row, std::ostream* os) {
  *os << "{" << row.title << " | " << row.time << " | " << row.size << " | " << row.genre
      << " | " << row.artist << " | " << row.album << " | catalog " << row.catalog << " | "
      << row.file_size << " | " << row.path << " | " << row.group << "}";
}

wxBitmap RowIcon(wxDataViewListCtrl* list, int row) {
  wxVariant value;
  list->GetValue(value, row, 1);
  wxBitmap bitmap;
  bitmap << value;
  return bitmap;
}

bool SamePixels(const wxBitmap& a, const wxBitmap& b) {
  if (!a.IsOk() || !b.IsOk() || a.GetSize() != b.GetSize()) return false;
  const wxImage x = a.ConvertToImage(), y = b.ConvertToImage();
  // Only RGB bytes are compared, width × height × 3, e.g. 768 for 16x16; sizes were already
  // checked equal, so both buffers hold that many bytes.
  const size_t bytes = static_cast<size_t>(x.GetWidth()) * x.GetHeight() * 3;
  return memcmp(x.GetData(), y.GetData(), bytes) == 0;
}
