#ifndef TREVANTO_PLATFORM_POD_DEVICE_LIBRARY_H_
#define TREVANTO_PLATFORM_POD_DEVICE_LIBRARY_H_

// The device library's binary interface. The service object S and every
// device object P are pointers to tables of plain function pointers; P is
// also the handle each device function takes first. Word positions are part
// of the interface and must not move.
// Threads: several threads may call one device at a time (the simulator
// fixes a device's state when it creates it); FreeDevice only once none uses
// it. The progress callback runs on the thread that called ExportFile.

#include <stdint.h>

#include <plist/plist.h>

#ifdef __cplusplus
extern "C" {
#endif

// state 0: copy under way (done of total bytes), 1: finished. Return 0 to go
// on, -1 to abort the copy.
typedef int (*PodProgressCallback)(uint64_t total, uint64_t done, uint8_t state,
                                   void* user);

enum PodServiceWord {
  POD_SERVICE_GET_DEVICE_LIST = 0,
  POD_SERVICE_CREATE_DEVICE = 1,
  POD_SERVICE_FREE_DEVICE = 2,
  POD_SERVICE_WORD_COUNT = 3
};

enum PodDeviceWord {
  POD_DEVICE_INIT = 4,
  POD_DEVICE_GET_INFO = 5,
  POD_DEVICE_EXPORT_FILE = 6,
  POD_DEVICE_EXPORT_DIRECTORY = 8,
  POD_DEVICE_GET_MUSIC_LIST = 11,
  POD_DEVICE_GET_PLAYLIST_LIST = 12,
  POD_DEVICE_GET_MOVIE_LIST = 13,
  POD_DEVICE_GET_PODCAST_LIST = 14,
  POD_DEVICE_GET_TV_SHOW_LIST = 15,
  POD_DEVICE_GET_AUDIOBOOK_LIST = 16,
  POD_DEVICE_GET_VOICE_MEMO_LIST = 17,
  POD_DEVICE_GET_RINGTONE_LIST = 18,
  POD_DEVICE_GET_PHOTO_LIST = 19,
  POD_DEVICE_GET_BOOK_LIST = 20,
  POD_DEVICE_GET_CAMERA_ROLL_LIST = 21,
  POD_DEVICE_WORD_COUNT = 22
};

// Function types found at the words above.
typedef plist_t (*PodServiceGetDeviceListFn)(void* service);
typedef void* (*PodServiceCreateDeviceFn)(void* service, const char* id);
typedef void (*PodServiceFreeDeviceFn)(void* service, void* device);
typedef int (*PodDeviceInitFn)(void* device, const char* work_dir);
typedef plist_t (*PodDeviceGetInfoFn)(void* device);
typedef int (*PodDeviceExportFileFn)(void* device, const char* device_path,
                                     const char* local_path,
                                     PodProgressCallback callback);
typedef int (*PodDeviceExportDirectoryFn)(void* device, const char* device_path,
                                          const char* local_dir);
typedef plist_t (*PodDeviceGetListFn)(void* device, uint32_t first,
                                      uint32_t second);

void* CreatePodDeviceService(void);
void FreePodDeviceService(void* service);

#ifdef __cplusplus
}
#endif

#endif  // TREVANTO_PLATFORM_POD_DEVICE_LIBRARY_H_
