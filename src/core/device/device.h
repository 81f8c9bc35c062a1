#ifndef TREVANTO_CORE_DEVICE_DEVICE_H_
#define TREVANTO_CORE_DEVICE_DEVICE_H_

#include <stdint.h>

#include <plist/plist.h>

#include "platform/device_library/pod_device_library.h"

class DeviceService;

// One connected device: forwards each call to the library's device table.
// Created only by DeviceService::CreateDevice, destroyed only by FreeDevice.
// Used under AppData::current_device_list_lock_ (detection, picture loaders),
// or by an export thread without it inside a DeviceUseScope, which keeps the
// detection from freeing it.
class Device {
 public:
  int Init(const char* work_dir);
  plist_t GetInfo();
  int ExportFile(const char* device_path, const char* local_path,
                 PodProgressCallback callback);
  int ExportDirectory(const char* device_path, const char* local_dir);
  plist_t GetMusicList(uint32_t first, uint32_t second);
  plist_t GetPlaylistList(uint32_t first, uint32_t second);
  plist_t GetMovieList(uint32_t first, uint32_t second);
  plist_t GetPodcastList(uint32_t first, uint32_t second);
  plist_t GetTVShowList(uint32_t first, uint32_t second);
  plist_t GetAudiobookList(uint32_t first, uint32_t second);
  plist_t GetVoiceMemoList(uint32_t first, uint32_t second);
  plist_t GetRingtoneList(uint32_t first, uint32_t second);
  plist_t GetPhotoList(uint32_t first, uint32_t second);
  plist_t GetBookList(uint32_t first, uint32_t second);
  plist_t GetCameraRollList(uint32_t first, uint32_t second);

 private:
  friend class DeviceService;
  explicit Device(void* object) : object_(object) {}
  ~Device() = default;
  Device(const Device&) = delete;
  Device& operator=(const Device&) = delete;

  void* Word(int index) const;
  plist_t GetList(int word, uint32_t first, uint32_t second);

  void* object_;  // P: table of function pointers and handle
};

#endif  // TREVANTO_CORE_DEVICE_DEVICE_H_
