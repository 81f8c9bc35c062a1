/*
 * Calls into a device object through a table of function pointers. Word reads object_ as an array
 * of pointers and returns the entry at an index. Each method casts that entry to its function type
 * and calls it with object_ as the first argument. The list getters all go through GetList and
 * differ only in the index.
 */
#include "core/device/device.h"

// index must name an entry the object holds, such as the POD_DEVICE_ constants used below; nothing
// here checks it.
void* Device::Word(int index) const {
  return static_cast<void* const*>(object_)[index];
}

// The result of the called function is returned as it comes.
int Device::Init(const char* work_dir) {
  return reinterpret_cast<PodDeviceInitFn>(Word(POD_DEVICE_INIT))(object_,
                                                                   work_dir);
}

plist_t Device::GetInfo() {
  return reinterpret_cast<PodDeviceGetInfoFn>(Word(POD_DEVICE_GET_INFO))(
      object_);
}

// callback is passed on unchanged, together with both paths.
int Device::ExportFile(const char* device_path, const char* local_path,
                       PodProgressCallback callback) {
  return reinterpret_cast<PodDeviceExportFileFn>(Word(POD_DEVICE_EXPORT_FILE))(
      object_, device_path, local_path, callback);
}

int Device::ExportDirectory(const char* device_path, const char* local_dir) {
  return reinterpret_cast<PodDeviceExportDirectoryFn>(
      Word(POD_DEVICE_EXPORT_DIRECTORY))(object_, device_path, local_dir);
}

// All list functions share one signature, so one cast serves them. first and second pass through
// untouched.
plist_t Device::GetList(int word, uint32_t first, uint32_t second) {
  return reinterpret_cast<PodDeviceGetListFn>(Word(word))(object_, first,
                                                          second);
}

plist_t Device::GetMusicList(uint32_t a, uint32_t b) {
  return GetList(POD_DEVICE_GET_MUSIC_LIST, a, b);
}
plist_t Device::GetPlaylistList(uint32_t a, uint32_t b) {
  return GetList(POD_DEVICE_GET_PLAYLIST_LIST, a, b);
}
plist_t Device::GetMovieList(uint32_t a, uint32_t b) {
  return GetList(POD_DEVICE_GET_MOVIE_LIST, a, b);
}
plist_t Device::GetPodcastList(uint32_t a, uint32_t b) {
  return GetList(POD_DEVICE_GET_PODCAST_LIST, a, b);
}
plist_t Device::GetTVShowList(uint32_t a, uint32_t b) {
  return GetList(POD_DEVICE_GET_TV_SHOW_LIST, a, b);
}
plist_t Device::GetAudiobookList(uint32_t a, uint32_t b) {
  return GetList(POD_DEVICE_GET_AUDIOBOOK_LIST, a, b);
}
plist_t Device::GetVoiceMemoList(uint32_t a, uint32_t b) {
  return GetList(POD_DEVICE_GET_VOICE_MEMO_LIST, a, b);
}
plist_t Device::GetRingtoneList(uint32_t a, uint32_t b) {
  return GetList(POD_DEVICE_GET_RINGTONE_LIST, a, b);
}
plist_t Device::GetPhotoList(uint32_t a, uint32_t b) {
  return GetList(POD_DEVICE_GET_PHOTO_LIST, a, b);
}
plist_t Device::GetBookList(uint32_t a, uint32_t b) {
  return GetList(POD_DEVICE_GET_BOOK_LIST, a, b);
}
plist_t Device::GetCameraRollList(uint32_t a, uint32_t b) {
  return GetList(POD_DEVICE_GET_CAMERA_ROLL_LIST, a, b);
}
