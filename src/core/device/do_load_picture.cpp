#include "core/device/do_load_picture.h"

#include <wx/filefn.h>
#include <wx/log.h>

#include "core/app_data.h"
#include "core/device/device.h"
#include "core/device/do_detect_device.h"
#include "core/thread_event_id.h"
#include "core/tq_app_path.h"
#include "platform/file_util/file_util_library.h"

namespace {

const DoLoadPicture::Kind kCameraRoll = {
    &AppData::load_camera_roll_picture_count_,
    &AppData::load_camera_roll_picture_count_lock_, ID_LOAD_CAMERA_ROLL_PICTURE_BEGIN,
    ID_LOAD_CAMERA_ROLL_PICTURE_END, "/camera-roll"};
const DoLoadPicture::Kind kPhoto = {
    &AppData::load_photo_picture_count_, &AppData::load_photo_picture_count_lock_,
    ID_LOAD_PHOTO_PICTURE_BEGIN, ID_LOAD_PHOTO_PICTURE_END, "/photo"};

const int kFetchAttempts = 3;

wxThreadEvent* NewEvent(int id, LoadPictureInfo* info) {
  wxThreadEvent* event = new wxThreadEvent(wxEVT_THREAD, id);
  event->SetPayload(info);
  return event;
}

// The device path's last part names the local copy; a name that would
// point at the folder itself or its parent is refused.
bool IsPlainFileName(const wxString& name) {
  return !name.empty() && name != "." && name != "..";
}

}  // namespace

DoLoadPicture::DoLoadPicture(const Kind& kind)
    : wxThread(wxTHREAD_DETACHED), kind_(kind), generation_(0) {
  wxMutexLocker count(*kind_.count_lock);
  generation_ = *kind_.count;
}

wxThread::ExitCode DoLoadPicture::Entry() {
  for (;;) {
    {
      wxMutexLocker count(*kind_.count_lock);
      if (*kind_.count != generation_) return 0;
    }
    LoadPictureInfo info;
    info.generation_ = generation_;
    // The count lock is never held across a handshake: the pane's handlers
    // take it briefly.
    if (!Handshake::Request(kind_.begin_event, NewEvent(kind_.begin_event, &info)))
      return 0;
    {
      wxMutexLocker count(*kind_.count_lock);
      if (*kind_.count != generation_ || info.stop_) return 0;
      if (info.skip_) continue;
      // Held through the fetch: a scan or selection that moves the counter
      // waits until this picture is done, and then finds no loader using
      // the records it rebuilds.
      LoadOnePictureFromDevice(info);
    }
    if (!Handshake::Request(kind_.end_event, NewEvent(kind_.end_event, &info))) return 0;
  }
}

void DoLoadPicture::LoadOnePictureFromDevice(LoadPictureInfo& info) {
  // Failures are not the user's business here: the icon keeps its
  // placeholder. Also keeps decoder complaints out of the log window.
  wxLogNull quiet;
  info.loaded_ = false;
  info.image_ = wxImage();

  wxMutexLocker lock(AppData::current_device_list_lock_);
  const CurrentDeviceList& list = AppData::current_device_list_;
  if (list.current < 0 || list.current >= list.count ||
      list.current >= CurrentDeviceList::kMaxRecords)
    return;
  const DeviceRecord& record = list.records[list.current];
  if (!record.connected || !record.device || !DoDetectDevice::IsSafeDeviceId(record.id))
    return;
  const wxString name = info.path_.AfterLast('/');
  if (!IsPlainFileName(name)) return;

  const wxString folder = TQAppPath::GetTemporaryDir() + "/" + record.id + kind_.folder;
  if (!wxDirExists(folder)) wxMkdir(folder, 0777);
  const wxString local = folder + "/" + name;
  // Every thumbnail comes from a fresh copy, never from an older file.
  if (wxFileExists(local)) wxRemoveFile(local);
  for (int attempt = 0; attempt < kFetchAttempts && !wxFileExists(local); ++attempt)
    record.device->ExportFile(info.path_.utf8_str(), local.utf8_str(), NULL);

  if (!wxFileExists(local) || GWGetFileSize(local.utf8_str()) == 0) return;
  const wxString lower = local.Lower();
  wxBitmapType type;
  if (lower.EndsWith(".png"))
    type = wxBITMAP_TYPE_PNG;
  else if (lower.EndsWith(".jpg"))
    type = wxBITMAP_TYPE_JPEG;
  else
    return;

  wxImage picture;
  if (!picture.LoadFile(local, type, -1)) return;
  // Stretched to the square cell; the full picture is freed at once.
  info.image_ = picture.Scale(100, 100, wxIMAGE_QUALITY_NORMAL);
  // Opaque, so that the view's image list takes the thumbnail as it is:
  // for a picture without alpha it makes a mask of a copy, and every pixel
  // of the mask colour would show through as a hole.
  if (info.image_.IsOk() && !info.image_.HasAlpha()) info.image_.InitAlpha();
  info.loaded_ = info.image_.IsOk();
}

DoLoadCameraRollPicture::DoLoadCameraRollPicture() : DoLoadPicture(kCameraRoll) {}

DoLoadPhotoPicture::DoLoadPhotoPicture() : DoLoadPicture(kPhoto) {}
