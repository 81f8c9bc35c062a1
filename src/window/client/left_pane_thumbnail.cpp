#include "window/client/left_pane.h"

#include "app/trevanto_app.h"
#include "core/app_data.h"
#include "core/device/do_load_picture.h"
#include "core/handshake.h"
#include "window/client/device_content_view.h"
#include "window/client/list_view_data.h"
#include "window/client/picture_attempts.h"
#include "window/client/picture_icon_view.h"
#include "window/client/right_pane.h"

// The thumbnail hand-off: which picture each loader fetches next, and where
// its thumbnail goes.
PictureAttempts* LeftPane::Attempts(wxListView* view) {
  PictureAttempts* attempts = dynamic_cast<PictureAttempts*>(view->GetClientObject());
  // Items inserted or removed since the fill: start over from the records.
  if (!attempts || attempts->count() != view->GetItemCount()) {
    attempts = new PictureAttempts(view->GetItemCount());
    view->SetClientObject(attempts);
  }
  return attempts;
}

long LeftPane::GetFirstInvisibleItem(wxListView* view, long start) {
  if (start < 0) return -1;
  PictureAttempts* attempts = Attempts(view);
  for (long i = attempts->FirstPendingFrom(start); i >= 0; i = attempts->FirstPendingFrom(i)) {
    ++picture_visits_;
    const PictureIconViewData* data =
        reinterpret_cast<const PictureIconViewData*>(view->GetItemData(i));
    if (data && !data->loaded_) return i;
    // The record is the truth: one marked attempted elsewhere, or an item
    // without a record, is passed from now on.
    attempts->Mark(i);
  }
  return -1;
}

bool LeftPane::IsAllPictureShow(wxListView* view) {
  return GetFirstInvisibleItem(view, 0) < 0;
}

namespace {

bool IsCurrentGeneration(int generation, const int& counter, wxMutex& lock) {
  wxMutexLocker count(lock);
  return generation == counter;
}

// Once the handshakes are closed a waiting loader has given up and its
// record is gone, though its event may still be queued.
LoadPictureInfo* LiveRecord(const wxThreadEvent& event) {
  if (Handshake::IsClosed()) return NULL;
  return LoadPictureInfo::FromEvent(event);
}

}  // namespace

long LeftPane::FirstVisibleItem(wxListView* view) {
  // The registry's icon views are the picture icon views the content view builds.
  return static_cast<PictureIconView*>(view)->TQGetFirstVisibleItem();
}

void LeftPane::AnswerPictureRequest(wxThreadEvent& event, const int& counter,
                                    wxMutex& lock, wxListView* view,
                                    int content_view) {
  HandshakeReply reply(event);
  LoadPictureInfo* info = LiveRecord(event);
  if (!info) return;
  // A stale loader ends at its own test; its record stays as sent.
  if (!IsCurrentGeneration(info->generation_, counter, lock)) return;
  TrevantoApp& app = wxGetApp();
  // Without the views there is nothing to fill: a record left as sent
  // would send the loader round and round with an empty path.
  if (!view || !app.right_pane_ || !app.device_content_view_) {
    info->stop_ = true;
    return;
  }
  if (IsAllPictureShow(view)) {
    // Every icon in so far has had its attempt, and more may be coming:
    // the loader asks again.
    info->skip_ = picture_fill_.Filling(view);
    info->stop_ = !info->skip_;
    return;
  }
  info->stop_ = false;
  long next = -1;
  // The icons the user sees come first, then those after them.
  if (app.right_pane_->TQIsShown(VIEW_DEVICE_CONTENT) &&
      app.device_content_view_->TQIsShown(content_view))
    next = GetFirstInvisibleItem(view, FirstVisibleItem(view));
  if (next < 0) next = GetFirstInvisibleItem(view, 0);
  const PictureIconViewData* data =
      next < 0 ? NULL : reinterpret_cast<const PictureIconViewData*>(view->GetItemData(next));
  if (!data) {
    info->stop_ = true;
    return;
  }
  info->skip_ = false;
  info->index_ = static_cast<int>(next);
  info->path_ = data->path_;
}

void LeftPane::PutThumbnail(wxThreadEvent& event, const int& counter, wxMutex& lock,
                            wxListView* view) {
  HandshakeReply reply(event);
  LoadPictureInfo* info = LiveRecord(event);
  if (!info || !view) return;
  // A late thumbnail of an earlier fill would land on another picture.
  if (!IsCurrentGeneration(info->generation_, counter, lock)) return;
  if (info->index_ < 0 || info->index_ >= view->GetItemCount()) return;
  PictureIconViewData* data =
      reinterpret_cast<PictureIconViewData*>(view->GetItemData(info->index_));
  if (!data) return;
  // Attempted, with or without a thumbnail: never asked for again.
  data->loaded_ = true;
  Attempts(view)->Mark(info->index_);
  if (!info->loaded_ || !info->image_.IsOk()) return;
  wxImageList* images = view->GetImageList(wxIMAGE_LIST_NORMAL);
  if (!images || data->image_index_ < 0 || data->image_index_ >= images->GetImageCount())
    return;
  images->Replace(data->image_index_, wxBitmap(info->image_, -1), wxNullBitmap);
  view->RefreshItem(info->index_);
}

void LeftPane::OnGetLoadCameraRollPictureInfo(wxThreadEvent& event) {
  AnswerPictureRequest(event, AppData::load_camera_roll_picture_count_,
                       AppData::load_camera_roll_picture_count_lock_,
                       wxGetApp().camera_roll_icon_view_, CONTENT_VIEW_CAMERA_ROLL_ICON);
}

void LeftPane::OnUpdateCameraRollIconView(wxThreadEvent& event) {
  PutThumbnail(event, AppData::load_camera_roll_picture_count_,
               AppData::load_camera_roll_picture_count_lock_,
               wxGetApp().camera_roll_icon_view_);
}

void LeftPane::OnGetLoadPhotoPictureInfo(wxThreadEvent& event) {
  AnswerPictureRequest(event, AppData::load_photo_picture_count_,
                       AppData::load_photo_picture_count_lock_, wxGetApp().photo_icon_view_,
                       CONTENT_VIEW_PHOTO_ICON);
}

void LeftPane::OnUpdatePhotoIconView(wxThreadEvent& event) {
  PutThumbnail(event, AppData::load_photo_picture_count_,
               AppData::load_photo_picture_count_lock_, wxGetApp().photo_icon_view_);
}
