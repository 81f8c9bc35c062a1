#include "window/client/public_list_view_copy.h"

#include <wx/listimpl.cpp>

#include "core/app_data.h"

WX_DEFINE_LIST(PublicListViewCopy);

PublicListViewCopy AppData::public_list_view_copy_;

namespace {
// The snapshot owns its rows from the start, so that every clear and the
// exit delete them; core, which only names the snapshot, cannot reach it.
struct SnapshotOwnsItsRows {
  SnapshotOwnsItsRows() { AppData::public_list_view_copy_.DeleteContents(true); }
} snapshot_owns_its_rows;
}  // namespace
