#ifndef TREVANTO_WINDOW_CLIENT_PUBLIC_LIST_VIEW_COPY_H_
#define TREVANTO_WINDOW_CLIENT_PUBLIC_LIST_VIEW_COPY_H_

#include <stdint.h>

#include <wx/bitmap.h>
#include <wx/list.h>
#include <wx/string.h>

// One saved row of the public list, from which filtering and search rebuild
// the list. GUI thread only (it holds a wxBitmap); no worker reads it. The
// one snapshot, AppData::public_list_view_copy_, is defined beside the list
// type (public_list_view_copy.cpp), so core names it without its rows.
class PublicListViewCopyItem {
 public:
  PublicListViewCopyItem() = default;
  virtual ~PublicListViewCopyItem() = default;

  bool checked_ = false;
  wxBitmap icon_;
  wxString title_;
  wxString time_;
  wxString size_;
  wxString genre_;
  wxString artist_;
  wxString album_;
  int catalog_id_ = 0;
  uint64_t file_size_ = 0;
  wxString path_;
  wxString group_name_;
};

WX_DECLARE_LIST(PublicListViewCopyItem, PublicListViewCopy);

#endif  // TREVANTO_WINDOW_CLIENT_PUBLIC_LIST_VIEW_COPY_H_
