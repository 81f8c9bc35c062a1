#ifndef TREVANTO_CORE_APP_DATA_H_
#define TREVANTO_CORE_APP_DATA_H_

#include <plist/plist.h>

#include <wx/string.h>
#include <wx/thread.h>

#include "core/device/device_service.h"

class Device;
// The public list's snapshot: its rows are window-layer data, defined and
// filled there; core only names it.
class PublicListViewCopy;

// One detected device. Lives in the device table under
// AppData::current_device_list_lock_; a copy (the device chooser's) borrows
// the device and trees and is read on the GUI thread only.
struct DeviceRecord {
  bool connected = false;
  Device* device = NULL;
  wxString id;
  wxString name;
  plist_t info = NULL;
  plist_t music_list = NULL;
  plist_t movie_list = NULL;
  plist_t tv_show_list = NULL;
  plist_t podcast_list = NULL;
  plist_t audiobook_list = NULL;
  plist_t book_list = NULL;
  plist_t ringtone_list = NULL;
  plist_t playlist_list = NULL;
  plist_t voice_memo_list = NULL;
  plist_t camera_roll_list = NULL;
  plist_t photo_list = NULL;
};

// The device table; guarded as a whole by AppData::current_device_list_lock_.
struct CurrentDeviceList {
  static const int kMaxRecords = 10;
  DeviceRecord records[kMaxRecords];
  int current = 0;
  int count = 0;
};

// Everything the GUI thread and the workers share. Static members only; built
// by static initialisation before the application object, destroyed after it.
// Each lock below says what it guards. Lock order, outermost first: a
// handshake lock, a count lock, current_device_list_lock_; and the stop lock,
// then current_device_list_lock_. No two handshake locks are held together,
// and the stop lock is released around every handshake.
class AppData {
 public:
  AppData() = delete;

  static bool Init();

  // Built before any thread starts; only the detection thread calls it,
  // under current_device_list_lock_.
  static DeviceService device_service_;
  // GUI thread only: taken and read back by the list, filter and search code.
  static PublicListViewCopy public_list_view_copy_;
  // Guarded by current_device_list_lock_, with the devices and trees of its
  // records: the detection thread holds it for its whole run, a picture
  // loader for one fetch, the export thread briefly to read the selected
  // record. The GUI thread reads the records without it only between a
  // scan's completion (ID_DETECT_DEVICE_COMPLETED) and the next scan.
  static CurrentDeviceList current_device_list_;
  static wxMutex current_device_list_lock_;

  // Generation of the camera-roll loader, guarded by its count lock; a loader
  // holds that lock through each fetch, so whoever moves it on waits for it.
  static int load_camera_roll_picture_count_;
  static wxMutex load_camera_roll_picture_count_lock_;
  // Handshake of ID_LOAD_CAMERA_ROLL_PICTURE_BEGIN.
  static wxMutex load_camera_roll_picture_begin_lock_;
  static wxCondition load_camera_roll_picture_begin_cond_;
  // Handshake of ID_LOAD_CAMERA_ROLL_PICTURE_END.
  static wxMutex load_camera_roll_picture_end_lock_;
  static wxCondition load_camera_roll_picture_end_cond_;

  // The photo loader's generation, guarded by its count lock the same way.
  static int load_photo_picture_count_;
  static wxMutex load_photo_picture_count_lock_;
  // Handshake of ID_LOAD_PHOTO_PICTURE_BEGIN.
  static wxMutex load_photo_picture_begin_lock_;
  static wxCondition load_photo_picture_begin_cond_;
  // Handshake of ID_LOAD_PHOTO_PICTURE_END.
  static wxMutex load_photo_picture_end_lock_;
  static wxCondition load_photo_picture_end_cond_;

  // The export stop flag, guarded by the stop lock, which the export thread
  // holds while it works and releases around each handshake. The tool bar's
  // export handlers read and set it without the stop lock: they run only
  // while the thread waits in that handshake, under its handshake lock.
  static bool stop_export_device_file_;
  static wxMutex stop_export_device_file_lock_;
  // Handshake of ID_SHOW_FILE_EXIST_DIALOG.
  static wxMutex show_file_exist_dialog_lock_;
  static wxCondition show_file_exist_dialog_cond_;
  // Handshake of ID_UPDATE_CURRENT_EXPORT_FILE.
  static wxMutex update_current_export_file_lock_;
  static wxCondition update_current_export_file_cond_;
  // Handshake of ID_UPDATE_CURRENT_PROGRESS_STEP.
  static wxMutex update_current_progress_step_lock_;
  static wxCondition update_current_progress_step_cond_;
  // Handshake of ID_EXPORT_COMPLETE.
  static wxMutex export_complete_lock_;
  static wxCondition export_complete_cond_;
};

#endif  // TREVANTO_CORE_APP_DATA_H_
