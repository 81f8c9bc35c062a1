#include "core/app_data.h"

#include "platform/device_library/pod_device_library.h"

namespace {
// Releases the device service after every other shared member is gone.
struct DeviceServiceRelease {
  ~DeviceServiceRelease() {
    FreePodDeviceService(AppData::device_service_.service());
  }
};
}  // namespace

// Members are defined in declaration order, so static initialisation builds
// them in that order and process exit destroys them in reverse.
DeviceService AppData::device_service_(CreatePodDeviceService());
static DeviceServiceRelease device_service_release;
CurrentDeviceList AppData::current_device_list_;
wxMutex AppData::current_device_list_lock_;

int AppData::load_camera_roll_picture_count_ = 0;
wxMutex AppData::load_camera_roll_picture_count_lock_;
wxMutex AppData::load_camera_roll_picture_begin_lock_;
wxCondition AppData::load_camera_roll_picture_begin_cond_(
    AppData::load_camera_roll_picture_begin_lock_);
wxMutex AppData::load_camera_roll_picture_end_lock_;
wxCondition AppData::load_camera_roll_picture_end_cond_(
    AppData::load_camera_roll_picture_end_lock_);

int AppData::load_photo_picture_count_ = 0;
wxMutex AppData::load_photo_picture_count_lock_;
wxMutex AppData::load_photo_picture_begin_lock_;
wxCondition AppData::load_photo_picture_begin_cond_(
    AppData::load_photo_picture_begin_lock_);
wxMutex AppData::load_photo_picture_end_lock_;
wxCondition AppData::load_photo_picture_end_cond_(
    AppData::load_photo_picture_end_lock_);

bool AppData::stop_export_device_file_ = false;
wxMutex AppData::stop_export_device_file_lock_;
wxMutex AppData::show_file_exist_dialog_lock_;
wxCondition AppData::show_file_exist_dialog_cond_(
    AppData::show_file_exist_dialog_lock_);
wxMutex AppData::update_current_export_file_lock_;
wxCondition AppData::update_current_export_file_cond_(
    AppData::update_current_export_file_lock_);
wxMutex AppData::update_current_progress_step_lock_;
wxCondition AppData::update_current_progress_step_cond_(
    AppData::update_current_progress_step_lock_);
wxMutex AppData::export_complete_lock_;
wxCondition AppData::export_complete_cond_(AppData::export_complete_lock_);

bool AppData::Init() {
  // public_list_view_copy_ owns its rows from its definition on, beside its
  // row type in the window layer.
  return true;
}
