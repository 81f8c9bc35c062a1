#include "core/device/do_detect_device.h"

#include <glib.h>
#include <glib/gstdio.h>
#include <plist/plist.h>

#include "core/app_data.h"
#include "core/device/device.h"
#include "core/device/device_use.h"
#include "core/device/plist_reader.h"
#include "core/handshake.h"
#include "core/thread_event_id.h"
#include "core/tq_app_path.h"
#include "core/workers.h"
#include "platform/file_util/file_util_library.h"

namespace {

const char kNoDevice[] = "No device detected, try to connect it.";
const char kPasscode[] = "Device is protected by passcode,unlock it first.";
const char kConnectFailed[] = "Device connect failed.";

void FreeTree(plist_t& tree) {
  if (tree) plist_free(tree);
  tree = NULL;
}

void FreeTrees(DeviceRecord& record) {
  FreeTree(record.info);
  FreeTree(record.music_list);
  FreeTree(record.movie_list);
  FreeTree(record.tv_show_list);
  FreeTree(record.podcast_list);
  FreeTree(record.audiobook_list);
  FreeTree(record.book_list);
  FreeTree(record.ringtone_list);
  FreeTree(record.playlist_list);
  FreeTree(record.voice_memo_list);
  FreeTree(record.camera_roll_list);
  FreeTree(record.photo_list);
}

// The per-device folder, emptied, with its "database" folder; failures are
// not reported. Returns the database folder.
wxString PrepareWorkDir(const wxString& id) {
  const wxString dir = TQAppPath::GetTemporaryDir() + "/" + id;
  const wxScopedCharBuffer dir_utf8 = dir.utf8_str();
  if (g_file_test(dir_utf8.data(), G_FILE_TEST_IS_DIR)) GWDeleteDir(dir_utf8.data());
  g_mkdir(dir_utf8.data(), 0777);
  const wxString database = dir + "/database";
  const wxScopedCharBuffer database_utf8 = database.utf8_str();
  if (!g_file_test(database_utf8.data(), G_FILE_TEST_IS_DIR))
    g_mkdir(database_utf8.data(), 0777);
  return database;
}

void ReadDevice(DeviceRecord& record) {
  Device* device = record.device;
  record.info = device->GetInfo();
  plist_t name = PlistReader::GetNode(record.info, "DeviceName");
  record.name = name ? PlistReader::GetStringValue(name) : wxString("Unknown Device");
  record.music_list = device->GetMusicList(0, 0);
  record.movie_list = device->GetMovieList(0, 0);
  record.tv_show_list = device->GetTVShowList(0, 0);
  record.podcast_list = device->GetPodcastList(0, 0);
  record.audiobook_list = device->GetAudiobookList(0, 0);
  record.book_list = device->GetBookList(0, 0);
  record.ringtone_list = device->GetRingtoneList(0, 0);
  record.playlist_list = device->GetPlaylistList(0, 0);
  record.voice_memo_list = device->GetVoiceMemoList(0, 0);
  record.camera_roll_list = device->GetCameraRollList(0, 0);
  record.photo_list = device->GetPhotoList(0, 0);
}

}  // namespace

bool DoDetectDevice::IsSafeDeviceId(const wxString& id) {
  // The working folder sits beside the options folder, and it is emptied at
  // every run: an id naming that folder would delete the options file.
  return !id.empty() && id != "." && id != ".." && id.find('/') == wxString::npos &&
         id.find('\\') == wxString::npos && id != TQAppPath::GetOptionsFolderName();
}

void DoDetectDevice::Warn(const wxString& text) {
  if (!show_warning_) return;
  // Toolkit rule: no window outside the GUI thread. The run still waits for
  // the user, with the table's lock held. The call holds its own copy: once
  // the handshakes close, this thread may end while the warning is still up.
  const ShowWarning show = show_warning_;
  Handshake::RunOnGuiThread([show, text]() { show(text); });
}

wxThread::ExitCode DoDetectDevice::Entry() {
  Workers::MoveLoaderGenerations();
  // A stopped export may still be inside the device library with a device of
  // the table: free nothing until it has left.
  DeviceUse::WaitUntilUnused();

  AppData::current_device_list_lock_.Lock();
  CurrentDeviceList& list = AppData::current_device_list_;
  for (int i = 0; i < list.count; ++i) {
    DeviceRecord& record = list.records[i];
    AppData::device_service_.FreeDevice(record.device);
    record.device = NULL;
    if (record.connected) FreeTrees(record);
  }

  list.count = 0;
  list.current = 0;
  plist_t ids = AppData::device_service_.GetDeviceList();
  const uint32_t size = PlistReader::GetArraySize(ids);
  list.count = size > CurrentDeviceList::kMaxRecords ? CurrentDeviceList::kMaxRecords
                                                     : static_cast<int>(size);

  for (int i = 0; i < list.count; ++i) {
    DeviceRecord& record = list.records[i];
    plist_t element = PlistReader::GetArrayElement(ids, i);
    // The window has closed: the process is waiting for this run to end, so
    // the remaining devices are not opened and read.
    if (Handshake::IsClosed()) element = NULL;
    if (!element) {
      record.connected = false;
      continue;
    }
    record.id = PlistReader::GetStringValue(element);
    // The id names a folder that is emptied recursively: one that could
    // name another folder counts as a failed connection.
    record.device = IsSafeDeviceId(record.id)
                        ? AppData::device_service_.CreateDevice(record.id.utf8_str())
                        : NULL;
    if (!record.device) {
      record.connected = false;
      Warn(kConnectFailed);
      continue;
    }
    record.connected = true;

    const wxString database = PrepareWorkDir(record.id);
    const int result = record.device->Init(database.utf8_str());
    if (result != 0) {
      record.connected = false;
      Warn(result == 3 ? kNoDevice : result == 4 ? kPasscode : kConnectFailed);
      continue;
    }
    ReadDevice(record);
  }

  if (ids) plist_free(ids);
  AppData::current_device_list_lock_.Unlock();

  Handshake::Post(ID_DETECT_DEVICE_COMPLETED,
                  new wxThreadEvent(wxEVT_THREAD, ID_DETECT_DEVICE_COMPLETED));
  return 0;
}
