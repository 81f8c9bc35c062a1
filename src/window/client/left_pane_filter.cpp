/*
 * Reads the public list back out. SaveToPublicListViewCopy copies each row's eight column values
 * and its record into a PublicListViewCopy. FillFilterListView builds the distinct values of one
 * column as filter choices. HasItemInListView checks a single value the same way.
 */
#include "window/client/left_pane.h"

#include <string>
#include <unordered_set>

#include "window/client/list_view_data.h"
#include "window/client/public_list_view_copy.h"

// The public list's snapshot and the filter lists.
void LeftPane::SaveToPublicListViewCopy(wxDataViewListCtrl* list, PublicListViewCopy& copy) {
  // Columns are read by the positions MakePublicRows wrote: 0 checked, 1 icon, 2-7 the six texts.
  wxDataViewListStore* store = list->GetStore();
  for (unsigned int row = 0; row < store->GetItemCount(); ++row) {
    PublicListViewCopyItem* saved = new PublicListViewCopyItem;
    wxVariant value;
    store->GetValueByRow(value, row, 0);
    saved->checked_ = value.GetBool();
    store->GetValueByRow(value, row, 1);
    saved->icon_ << value;
    wxString* const texts[] = {&saved->title_, &saved->time_,   &saved->size_,
                               &saved->genre_, &saved->artist_, &saved->album_};
    for (int c = 0; c < 6; ++c) {
      store->GetValueByRow(value, row, 2 + c);
      *texts[c] = value.GetString();
    }
    const PublicListViewData* data = reinterpret_cast<const PublicListViewData*>(
        store->GetItemData(store->GetItem(row)));
    // A row without a record keeps the copy item's own defaults for catalog, size, path and group.
    if (data) {
      saved->catalog_id_ = data->catalog_id_;
      saved->file_size_ = data->file_size_;
      saved->path_ = data->path_;
      saved->group_name_ = data->group_name_;
    }
    copy.Append(saved);
  }
}

void LeftPane::FillFilterListView(wxDataViewListCtrl* filter, wxDataViewListCtrl* list,
                                  int column) {
  // "(All)" comes first and joins the set, so a column text equal to "(All)" is not listed again.
  wxVector<wxVariant> all;
  all.push_back(wxVariant(wxString("(All)")));
  filter->AppendItem(all);
  // The texts the filter holds, so that a large category does not search
  // the filter once per row; the same exact comparison as HasItemInListView.
  std::unordered_set<std::wstring> listed;
  // Rows the filter already held before this call are counted too, since it is not emptied here.
  for (int row = 0; row < filter->GetItemCount(); ++row)
    listed.insert(filter->GetTextValue(row, 0).ToStdWstring());
  wxDataViewListStore* store = list->GetStore();
  for (unsigned int row = 0; row < store->GetItemCount(); ++row) {
    wxVariant value;
    store->GetValueByRow(value, row, column);
    // For example, the values "Rock", "Pop", "Rock" add "Rock" and "Pop" only, in that order.
    if (!listed.insert(value.GetString().ToStdWstring()).second) continue;
    wxVector<wxVariant> entry;
    entry.push_back(value);
    filter->AppendItem(entry);
  }
}

// Linear scan with an exact, case-sensitive comparison; an empty list gives false.
bool LeftPane::HasItemInListView(wxString value, wxDataViewListCtrl* list, int column) {
  for (int row = 0; row < list->GetItemCount(); ++row) {
    if (list->GetTextValue(row, column) == value) return true;
  }
  return false;
}
