#ifndef TREVANTO_TESTS_WINDOW_CLIENT_BROWSER_TEST_UTIL_H_
#define TREVANTO_TESTS_WINDOW_CLIENT_BROWSER_TEST_UTIL_H_

#include <stdint.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include <plist/plist.h>

#include <wx/bitmap.h>
#include <wx/dataview.h>

// Any thread: the builders touch only the trees they are given.
//
// Small property-list trees written inline. Every builder takes ownership
// of the nodes it is given.
plist_t S(const char* utf8);
plist_t U(uint64_t value);
plist_t Dict(std::initializer_list<std::pair<const char*, plist_t>> entries);
plist_t Array(std::initializer_list<plist_t> elements);
// A category list: "number" and the "item" array.
plist_t Category(uint64_t number, std::initializer_list<plist_t> items);
// A group: its name under `key`, "number" and the "item" array.
plist_t Group(const char* key, const char* name, std::initializer_list<plist_t> items);

// One public-list row as shown, with its record.
struct PublicRow {
  std::string title, time, size, genre, artist, album;
  int catalog;
  uint64_t file_size;
  std::string path, group;
};
std::vector<PublicRow> PublicRows(wxDataViewListCtrl* list);
void PrintTo(const PublicRow& row, std::ostream* os);
bool operator==(const PublicRow& a, const PublicRow& b);

// The bitmap of column 1 of `row`.
wxBitmap RowIcon(wxDataViewListCtrl* list, int row);
// Whether two bitmaps show the same pixels.
bool SamePixels(const wxBitmap& a, const wxBitmap& b);

std::string ToUtf8(const wxString& text);

#endif  // TREVANTO_TESTS_WINDOW_CLIENT_BROWSER_TEST_UTIL_H_
