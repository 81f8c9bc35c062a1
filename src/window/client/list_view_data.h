#ifndef TREVANTO_WINDOW_CLIENT_LIST_VIEW_DATA_H_
#define TREVANTO_WINDOW_CLIENT_LIST_VIEW_DATA_H_

#include <stdint.h>

#include <vector>

#include <plist/plist.h>

#include <wx/clntdata.h>
#include <wx/dataview.h>
#include <wx/listctrl.h>
#include <wx/object.h>
#include <wx/string.h>

// The records attached to the rows and icons of the content page, and the
// one a navigation popup entry carries. Every field of a row or icon record
// is a copy: such a record never points into a device's media tree, so it
// outlives a rescan that frees the trees.
// GUI thread only: the picture loaders get a path and an index from the
// navigation pane, never a record.

// The user data of a popup menu entry that exports one group. The group
// dictionary is borrowed from the device table, as the navigation tree's
// nodes borrow theirs; the entry's binding owns the record and deletes it
// with the menu.
class MenuItemData : public wxObject {
 public:
  explicit MenuItemData(plist_t plist) : plist_(plist) {}

  plist_t plist_;
};

// One row of the public list; the list owns it (see DeleteAllRows).
class PublicListViewData : public wxClientData {
 public:
  PublicListViewData(int catalog_id, uint64_t file_size)
      : catalog_id_(catalog_id), file_size_(file_size) {}
  virtual ~PublicListViewData() {}

  int catalog_id_;       // CatalogId, 1 to 11
  uint64_t file_size_;   // bytes; 0 for books
  wxString path_;        // device path
  wxString group_name_;  // book catalog or playlist listed under; else empty
};

// One row of the camera-roll or photo list; the list owns it.
class PictureListViewData : public wxClientData {
 public:
  PictureListViewData(uint64_t file_size, const wxString& path)
      : file_size_(file_size), path_(path) {}
  virtual ~PictureListViewData() {}

  uint64_t file_size_;
  wxString path_;
};

// One item of a picture icon view, attached as the item's pointer data. The
// view does not own it: the navigation pane deletes it before emptying the
// view.
class PictureIconViewData {
 public:
  PictureIconViewData() {}
  virtual ~PictureIconViewData() {}

  bool loaded_ = false;  // a thumbnail fetch has been tried
  int image_index_ = 0;  // the item's own entry in the normal image list
  uint64_t file_size_ = 0;
  wxString display_name_;
  wxString path_;
};

// Deletes the records of a list's rows and leaves the rows, without a
// record, in place. The toolkit's list store keeps a row's data as a bare
// integer and never deletes it, not even when the list is destroyed.
inline void DeleteRowRecords(wxDataViewListCtrl* list) {
  wxDataViewListStore* store = list->GetStore();
  for (unsigned int row = 0; row < store->GetItemCount(); ++row) {
    const wxDataViewItem item = store->GetItem(row);
    delete reinterpret_cast<wxClientData*>(store->GetItemData(item));
    store->SetItemData(item, 0);
  }
}

// The same for the PictureIconViewData of an icon view's items, which the
// view does not own either.
inline void DeleteIconRecords(wxListView* view) {
  for (long i = 0; i < view->GetItemCount(); ++i) {
    delete reinterpret_cast<PictureIconViewData*>(view->GetItemData(i));
    view->SetItemPtrData(i, 0);
  }
}

// Empties a list whose rows carry the records above and deletes the
// records. Every place that empties such a list goes through here;
// otherwise each refill of a large category would leak its records.
inline void DeleteAllRows(wxDataViewListCtrl* list) {
  DeleteRowRecords(list);
  list->DeleteAllItems();
}

// Appends `lines` (taken over, emptied) at the end of `list` with one
// notice for all of them. The toolkit's list answers each single appended
// row by copying the list of all its rows, so a fill of n rows one by one
// costs n x n; one reset costs far less. The rows already there keep their
// order and records but get new items, so call it only while nothing holds
// an item of the list: in a fill or a rebuild.
inline void AppendRows(wxDataViewListCtrl* list, std::vector<wxDataViewListStoreLine*>& lines) {
  if (lines.empty()) return;
  wxDataViewListStore* store = list->GetStore();
  store->m_data.reserve(store->m_data.size() + lines.size());
  for (wxDataViewListStoreLine* line : lines) store->m_data.push_back(line);
  lines.clear();
  store->Reset(store->m_data.size());
}

// Appends `lines` (taken over, emptied) at the end of `list` with a notice
// for each. The toolkit's list takes each such row in at a cost that grows
// with the rows it holds, about twice what a reset costs per row; but the
// items already there stay as they are, so this may run while the user
// works in the list, a batch at a time.
inline void AppendRowsKeepingItems(wxDataViewListCtrl* list,
                                   std::vector<wxDataViewListStoreLine*>& lines) {
  wxDataViewListStore* store = list->GetStore();
  store->m_data.reserve(store->m_data.size() + lines.size());
  for (wxDataViewListStoreLine* line : lines) {
    store->m_data.push_back(line);
    store->RowAppended();
  }
  lines.clear();
}

// Empties `list` at once and hands its rows, each with its record, to
// `taken` for the caller to delete later (DeleteTakenRow): deleting many
// rows costs far more than emptying the list.
inline void TakeAllRows(wxDataViewListCtrl* list, std::vector<wxDataViewListStoreLine*>& taken) {
  wxDataViewListStore* store = list->GetStore();
  taken.insert(taken.end(), store->m_data.begin(), store->m_data.end());
  store->m_data.clear();
  store->Reset(0);
}

// Deletes rows that TakeAllRows handed over, with their records.
inline void DeleteTakenRow(wxDataViewListStoreLine* line) {
  delete reinterpret_cast<wxClientData*>(line->GetData());
  delete line;
}

#endif  // TREVANTO_WINDOW_CLIENT_LIST_VIEW_DATA_H_
