/*
 * Carries out the check, view-switch and search commands, and the status-bar hint that counts
 * checked items. ShownSubView finds the content sub-view on screen and returns its control from
 * the app's registry. Each command then works either on a list, where the mark is the column-0
 * checkbox, or on an icon view, where the mark is the selection. Search rebuilds the public list
 * from its saved copy. Hints are counted either at once through SetStatusHint or later through
 * RequestStatusHint, which folds many requests into one queued RunPendingStatusHint; counting at
 * once cancels any pending request.
 */
#include "window/tool/tool_bar.h"

#include <vector>

#include <wx/splitter.h>
#include <wx/stattext.h>

#include "app/trevanto_app.h"
#include "core/app_data.h"
#include "core/tq_string_helper.h"
#include "window/client/device_content_view.h"
#include "window/client/list_view_data.h"
#include "window/client/right_pane.h"
#include "window/client/status_bar.h"

// Check, view and search commands and the status hint.
ToolBar::ContentSubView ToolBar::SubViewOf(int id) {
  // Any id other than these five, including -1, leaves both controls NULL. Even a known id may
  // yield NULL if the app has not registered that control.
  TrevantoApp& app = wxGetApp();
  ContentSubView view = {id, NULL, NULL};
  switch (id) {
    case CONTENT_VIEW_PUBLIC: view.list = app.public_list_view_; break;
    case CONTENT_VIEW_CAMERA_ROLL_ICON: view.icons = app.camera_roll_icon_view_; break;
    case CONTENT_VIEW_CAMERA_ROLL_LIST: view.list = app.camera_roll_list_view_; break;
    case CONTENT_VIEW_PHOTO_ICON: view.icons = app.photo_icon_view_; break;
    case CONTENT_VIEW_PHOTO_LIST: view.list = app.photo_list_view_; break;
  }
  return view;
}

ToolBar::ContentSubView ToolBar::ShownSubView() {
  TrevantoApp& app = wxGetApp();
  DeviceContentView* content = app.device_content_view_;
  // A missing right pane or content view counts as no sub-view, the same as another page being
  // shown.
  if (app.right_pane_ && app.right_pane_->TQIsShown(VIEW_DEVICE_CONTENT) && content) {
    // The content page shows one sub-view at a time.
    for (int id = CONTENT_VIEW_PUBLIC; id <= CONTENT_VIEW_PHOTO_LIST; ++id) {
      if (!content->TQIsShown(id)) continue;
      const ContentSubView shown = SubViewOf(id);
      // A command acts on all the pictures: those still to come go in now.
      const wxWindow* control = shown.list ? static_cast<wxWindow*>(shown.list) : shown.icons;
      // Called for whichever control is shown, the public list included.
      if (control) DeviceContentView::TQFinishPictureFill(control);
      return shown;
    }
  }
  return SubViewOf(-1);
}

void ToolBar::SwitchPictureView(int id) {
  // The hint is recounted at once against the newly shown control, since the last hint counted the
  // other layout. For a picture id, only one of list and icons is set.
  wxGetApp().device_content_view_->TQShowView(id);
  const ContentSubView view = SubViewOf(id);
  if (view.list) TQSetStatusHintWhenPictureCheck(view.list);
  if (view.icons) TQSetStatusHintWhenPictureCheck(view.icons);
}

void ToolBar::RunCheckCommand(CheckCommand command) {
  const ContentSubView shown = ShownSubView();
  if (wxDataViewListCtrl* list = shown.list) {
    DeviceContentView* content = wxGetApp().device_content_view_;
    // Lists go to the content view's own walkers, and a clear is CheckAll with false.
    if (command == CHECK_INVERSE)
      content->TQInverseChecked(list, 0);
    else
      content->TQCheckAll(list, 0, command == CHECK_ALL);
    return;
  }
  wxListView* icons = shown.icons;
  if (!icons) return;
  // In the icon views the selection is the mark; an item whose state
  // changes raises its own selected or deselected event.
  const int count = icons->GetItemCount();
  for (int i = 0; i < count; ++i) {
    // Clear selects nothing, All selects every item, and Inverse flips each item. For example, 3
    // icons with item 1 selected: Inverse selects 0 and 2 and deselects 1.
    bool select = command == CHECK_ALL;
    if (command == CHECK_INVERSE) select = !icons->IsSelected(i);
    icons->SetItemState(i, select ? wxLIST_STATE_SELECTED : 0, wxLIST_STATE_SELECTED);
  }
}

void ToolBar::OnMenuCheckAll(wxCommandEvent& event) { RunCheckCommand(CHECK_ALL); }

void ToolBar::OnMenuInverseChecked(wxCommandEvent& event) {
  RunCheckCommand(CHECK_INVERSE);
}

void ToolBar::OnMenuClearChecked(wxCommandEvent& event) { RunCheckCommand(CHECK_CLEAR); }

void ToolBar::OnListViewButtonClicked(wxCommandEvent& event) {
  TrevantoApp& app = wxGetApp();
  // An icon view switches to its list layout; a list layout, or no sub-view, does nothing.
  switch (ShownSubView().id) {
    case CONTENT_VIEW_PUBLIC: {
      wxSplitterWindow* splitter = app.public_view_;
      // Without the filter panel, Unsplit would take the list away instead.
      if (splitter && app.filter_panel_ && splitter->IsSplit())
        splitter->Unsplit(app.filter_panel_);
      break;
    }
    case CONTENT_VIEW_CAMERA_ROLL_ICON:
      SwitchPictureView(CONTENT_VIEW_CAMERA_ROLL_LIST);
      break;
    case CONTENT_VIEW_PHOTO_ICON:
      SwitchPictureView(CONTENT_VIEW_PHOTO_LIST);
      break;
  }
}

void ToolBar::OnFilterViewButtonClicked(wxCommandEvent& event) {
  TrevantoApp& app = wxGetApp();
  switch (ShownSubView().id) {
    case CONTENT_VIEW_PUBLIC: {
      wxSplitterWindow* splitter = app.public_view_;
      // Returns when the view is already split, so a second click never resplits it or moves the
      // sash.
      if (!splitter || splitter->IsSplit() || !app.filter_panel_ || !app.public_list_view_)
        return;
      // The whole window height, in single precision as the sash has always
      // been placed, so 333 pixels give 133.
      const int height = splitter->GetSize().GetHeight();
      const int sash = static_cast<int>(height * 0.4f);
      splitter->SplitHorizontally(app.filter_panel_, app.public_list_view_, sash);
      // On resize, 40% of the change goes to the filter panel; the minimum size keeps each pane at
      // least 1 pixel tall.
      splitter->SetSashGravity(0.4f);
      splitter->SetMinimumPaneSize(1);
      break;
    }
    // The reverse of the list button: a picture list switches to its icon layout.
    case CONTENT_VIEW_CAMERA_ROLL_LIST:
      SwitchPictureView(CONTENT_VIEW_CAMERA_ROLL_ICON);
      break;
    case CONTENT_VIEW_PHOTO_LIST:
      SwitchPictureView(CONTENT_VIEW_PHOTO_ICON);
      break;
  }
}

void ToolBar::OnSearchEntrySearch(wxCommandEvent& event) {
  // Reached on every text change, Enter and search-button click, but it acts only while the public
  // list is shown.
  if (ShownSubView().id != CONTENT_VIEW_PUBLIC) return;
  wxDataViewListCtrl* list = wxGetApp().public_list_view_;
  if (!list || !search_entry_) return;
  // All rows go first, then only the matches are appended, so the list never holds a row twice.
  DeleteAllRows(list);
  // A copy of the field's value, so the lower-casing in FillPublicListViewAfterSearch never
  // changes the field itself.
  wxString text = search_entry_->GetValue();
  FillPublicListViewAfterSearch(list, AppData::public_list_view_copy_, text);
  // The rows come back with the saved marks; the hint follows them.
  TQSetStatusHintWhenPublicCheck(list);
}

void ToolBar::OnSearchEntryCancel(wxCommandEvent& event) {
  // The emptied field raises its text event, and the search then brings
  // every saved row back.
  if (search_entry_) search_entry_->Clear();
}

void ToolBar::FillPublicListViewAfterSearch(wxDataViewListCtrl* list,
                                            PublicListViewCopy& copy, wxString& text) {
  // Both sides are lowered with FilterLower, so "Rock" finds a genre of "ROCK".
  text = DeviceContentView::FilterLower(text);
  // Every text contains the empty one.
  const bool all = text.empty();
  // Pointers into `copy`: it must not change before AppendSavedRows has taken them. They are
  // collected first and appended in one call.
  std::vector<const PublicListViewCopyItem*> found;
  for (PublicListViewCopy::compatibility_iterator node = copy.GetFirst(); node;
       node = node->GetNext()) {
    const PublicListViewCopyItem* item = node->GetData();
    // NULL entries in the copy are skipped, not counted.
    if (!item) continue;
    // Time and size are never searched.
    if (all || DeviceContentView::FilterLower(item->title_).Contains(text) ||
        DeviceContentView::FilterLower(item->genre_).Contains(text) ||
        DeviceContentView::FilterLower(item->artist_).Contains(text) ||
        DeviceContentView::FilterLower(item->album_).Contains(text))
      found.push_back(item);
  }
  DeviceContentView::AppendSavedRows(list, found);
}

namespace {

// Counts the rows whose column 0 is ticked and sums the sizes of their
// records, of type `Record`.
template <class Record>
void CountCheckedRows(wxDataViewListCtrl* list, int& count, unsigned long long& size) {
  // Both outputs are reset first, so a caller's old values never leak through. For example, 3 rows
  // with rows 0 and 2 ticked, at 100 and 250 bytes, give count 2 and size 350.
  count = 0;
  size = 0;
  wxDataViewListStore* store = list->GetStore();
  const unsigned int rows = store->GetItemCount();
  for (unsigned int row = 0; row < rows; ++row) {
    wxVariant value;
    store->GetValueByRow(value, row, 0);
    if (!value.GetBool()) continue;
    ++count;
    const Record* data =
        reinterpret_cast<const Record*>(store->GetItemData(store->GetItem(row)));
    if (data) size += data->file_size_;
  }
}

}  // namespace

void ToolBar::GetPublicCheckedItemCountAndSize(wxDataViewListCtrl* list, int& count,
                                               unsigned long long& size) {
  CountCheckedRows<PublicListViewData>(list, count, size);
}

void ToolBar::GetPictureCheckedItemCountAndSize(wxDataViewListCtrl* list, int& count,
                                                unsigned long long& size) {
  CountCheckedRows<PictureListViewData>(list, count, size);
}

void ToolBar::GetPictureCheckedItemCountAndSize(wxListView* view, int& count,
                                                unsigned long long& size) {
  count = 0;
  size = 0;
  const int items = view->GetItemCount();
  for (int i = 0; i < items; ++i) {
    // In the icon view the selection stands for the checkbox.
    if (!view->IsSelected(i)) continue;
    ++count;
    const PictureIconViewData* data =
        reinterpret_cast<const PictureIconViewData*>(view->GetItemData(i));
    if (data) size += data->file_size_;
  }
}

void ToolBar::ShowStatusHint(int count, unsigned long long size) {
  wxString text;
  // Count 0 gives an empty text, so the label is cleared. Size grows only for counted items, so a
  // non-zero size always follows a count.
  if (count == 1)
    text = wxString::Format("Select %d file", 1);
  else if (count > 1)
    text = wxString::Format("Select %d files", count);
  if (size != 0)
    text += wxString::Format(", total %s", TQStringHelper::GetCapacityFromBytes(size));
  StatusBar* status_bar = wxGetApp().status_bar_;
  // With no status bar or label, nothing is shown.
  if (status_bar && status_bar->label_) status_bar->label_->SetLabel(text);
}

template <class Control>
void ToolBar::SetStatusHint(Control* control,
                            void (ToolBar::*count_rows)(Control*, int&, unsigned long long&)) {
  // Counted now: a request still waiting would only repeat or undo this.
  hint_kind_ = HINT_NONE;
  hint_control_ = NULL;
  // A NULL control still cancels any pending request but does not add to the recount.
  if (!control) return;
  ++hint_recounts_;
  int count = 0;
  unsigned long long size = 0;
  (this->*count_rows)(control, count, size);
  ShowStatusHint(count, size);
}

void ToolBar::TQSetStatusHintWhenPublicCheck(wxDataViewListCtrl* list) {
  SetStatusHint<wxDataViewListCtrl>(list, &ToolBar::GetPublicCheckedItemCountAndSize);
}

void ToolBar::TQSetStatusHintWhenPictureCheck(wxDataViewListCtrl* list) {
  SetStatusHint<wxDataViewListCtrl>(list, &ToolBar::GetPictureCheckedItemCountAndSize);
}

void ToolBar::TQSetStatusHintWhenPictureCheck(wxListView* view) {
  SetStatusHint<wxListView>(view, &ToolBar::GetPictureCheckedItemCountAndSize);
}

void ToolBar::TQRequestStatusHintWhenPublicCheck(wxDataViewListCtrl* list) {
  RequestStatusHint(list, HINT_PUBLIC_LIST);
}

void ToolBar::TQRequestStatusHintWhenPictureCheck(wxDataViewListCtrl* list) {
  RequestStatusHint(list, HINT_PICTURE_LIST);
}

void ToolBar::TQRequestStatusHintWhenPictureCheck(wxListView* view) {
  RequestStatusHint(view, HINT_ICON_VIEW);
}

// Each request overwrites the control and kind, and only the first one since the last run queues a
// call. For example, Check All over 500 rows makes 500 requests, one CallAfter and one recount.
void ToolBar::RequestStatusHint(wxWindow* control, HintKind kind) {
  if (!control) return;
  hint_control_ = control;
  hint_kind_ = kind;
  if (hint_queued_) return;
  hint_queued_ = true;
  // Queued on this window: destroying it drops the call with it.
  CallAfter(&ToolBar::RunPendingStatusHint);
}

void ToolBar::RunPendingStatusHint() {
  // Cleared before counting, so a request made during the count queues a new call.
  hint_queued_ = false;
  wxWindow* control = hint_control_;
  const HintKind kind = hint_kind_;
  // The pending request is taken and emptied before dispatch; SetStatusHint would empty it too.
  hint_control_ = NULL;
  hint_kind_ = HINT_NONE;
  // The weak reference is NULL if the control has since been destroyed; IsBeingDeleted also
  // catches a control, or this tool bar, that is being torn down.
  if (!control || control->IsBeingDeleted() || IsBeingDeleted()) return;
  switch (kind) {
    case HINT_PUBLIC_LIST:
      // wxDynamicCast gives NULL when the control is not of the expected class, and SetStatusHint
      // then counts nothing.
      TQSetStatusHintWhenPublicCheck(wxDynamicCast(control, wxDataViewListCtrl));
      break;
    case HINT_PICTURE_LIST:
      TQSetStatusHintWhenPictureCheck(wxDynamicCast(control, wxDataViewListCtrl));
      break;
    case HINT_ICON_VIEW:
      TQSetStatusHintWhenPictureCheck(wxDynamicCast(control, wxListView));
      break;
    case HINT_NONE:
      break;
  }
}
