// The device library's entry points, serving simulated devices: each
// sub-folder of the devices folder is one connected device (see
// sim_device_folder.h for where that folder is).
#include <limits.h>
#include <stdint.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <memory>
#include <new>
#include <string>
#include <vector>

#include "platform/device_library/pod_device_library.h"
#include "platform/device_library/sim_device_folder.h"
#include "platform/device_library/sim_file_export.h"

namespace {

// What a device object knows. Fixed when the device is created, so several
// threads may use one device at a time.
struct DeviceState {
  // The device's folder, DevicesDir() + "/" + id; ReadList builds each list file's path by
  // appending "/" and the file name to it.
  std::string dir;          // the device's folder
  // Built over the "files" sub-folder at creation; ExportFile and ExportDirectory dereference it
  // without a check, so it must be set before the object is handed out.
  std::unique_ptr<sim_device::DeviceFiles> files;  // its "files" folder
  // Owned by this state and freed by the destructor; GetInfo only hands out copies, so callers
  // never free or change this tree.
  plist_t info = NULL;      // device.plist less the layer's own keys
  int init_result = 0;
  // Read from "CopyRate" with a fallback of 0, so a missing, negative or non-integer value means
  // no throttling.
  uint64_t copy_rate = 0;   // bytes per second, 0: unlimited
  ~DeviceState() {
    if (info) plist_free(info);
  }
};

// P: the function table first, so that P is both table and handle.
struct DeviceObject {
  // Every slot first points at Unused, then the interface's slots are overwritten; the table must
  // stay the first member, so the handle's address is also the table's.
  void* words[POD_DEVICE_WORD_COUNT];
  DeviceState* state;
};

// Valid only for a handle made by CreateDevice and not yet passed to FreeDevice.
DeviceState* StateOf(void* device) {
  return static_cast<DeviceObject*>(device)->state;
}

// Words of the table that the interface leaves unused.
void* Unused(void*) { return NULL; }

// Returns the value fixed at creation, so every call gives the same result: an "InitResult" of 3
// gives 3 each time.
int Init(void* device, const char* work_dir) {
  // Nothing is kept in the work directory: the device has no database to
  // unpack.
  return StateOf(device)->init_result;
}

// A copy, so the caller may free or change it while other threads keep reading the shared tree.
plist_t GetInfo(void* device) { return plist_copy(StateOf(device)->info); }

int ExportFile(void* device, const char* device_path, const char* local_path,
               PodProgressCallback callback) {
  const DeviceState* state = StateOf(device);
  return sim_device::ExportFile(*state->files, device_path, local_path,
                                callback, state->copy_rate);
}

int ExportDirectory(void* device, const char* device_path,
                    const char* local_dir) {
  const DeviceState* state = StateOf(device);
  return sim_device::ExportDirectory(*state->files, device_path,
                                     local_dir, state->copy_rate);
}

// Reads the disk on every call, so an edited list file is seen by the next getter.
plist_t ReadList(void* device, const char* file) {
  return sim_device::ReadPlistFile(StateOf(device)->dir + "/" + file);
}

// The two uint32_t arguments are ignored; the whole list is returned.
plist_t GetMusicList(void* d, uint32_t, uint32_t) {
  return ReadList(d, "music.plist");
}
plist_t GetPlaylistList(void* d, uint32_t, uint32_t) {
  return ReadList(d, "playlists.plist");
}
plist_t GetMovieList(void* d, uint32_t, uint32_t) {
  return ReadList(d, "movies.plist");
}
plist_t GetPodcastList(void* d, uint32_t, uint32_t) {
  return ReadList(d, "podcasts.plist");
}
plist_t GetTVShowList(void* d, uint32_t, uint32_t) {
  return ReadList(d, "tv-shows.plist");
}
plist_t GetAudiobookList(void* d, uint32_t, uint32_t) {
  return ReadList(d, "audiobooks.plist");
}
plist_t GetVoiceMemoList(void* d, uint32_t, uint32_t) {
  return ReadList(d, "voice-memos.plist");
}
plist_t GetRingtoneList(void* d, uint32_t, uint32_t) {
  return ReadList(d, "ringtones.plist");
}
plist_t GetPhotoList(void* d, uint32_t, uint32_t) {
  return ReadList(d, "photos.plist");
}
plist_t GetBookList(void* d, uint32_t, uint32_t) {
  return ReadList(d, "books.plist");
}
plist_t GetCameraRollList(void* d, uint32_t, uint32_t) {
  return ReadList(d, "camera-roll.plist");
}

// The caller of a table slot must cast it back to the exact signature stored there.
template <typename F>
void* Word(F function) {
  return reinterpret_cast<void*>(function);
}

// A new array on each call, owned by the caller, holding the ids in byte order; it is empty when
// the devices folder is missing.
plist_t GetDeviceList(void*) {
  plist_t list = plist_new_array();
  for (const std::string& id :
       sim_device::ListDeviceIds(sim_device::DevicesDir()))
    plist_array_append_item(list, plist_new_string(id.c_str()));
  return list;
}

void* CreateDevice(void*, const char* id) {
  // The id check comes first, so a name with "/" or ".." never reaches the path below.
  if (!sim_device::IsAcceptableId(id)) return NULL;
  const std::string dir = sim_device::DevicesDir() + "/" + id;
  struct stat info;
  if (stat(dir.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return NULL;
  plist_t plist = sim_device::ReadPlistFile(dir + "/device.plist");
  if (!plist) return NULL;
  // A property list that is not a dictionary is freed here, since nothing else would own it.
  if (plist_get_node_type(plist) != PLIST_DICT) {
    plist_free(plist);
    return NULL;
  }
  DeviceState* state = new DeviceState;
  state->dir = dir;
  state->files.reset(new sim_device::DeviceFiles(dir + "/files"));
  const uint64_t init_result =
      sim_device::DictUInt(plist, "InitResult", 0);
  // A result too large for an int is still a failed connection.
  state->init_result =
      init_result > INT_MAX ? INT_MAX : static_cast<int>(init_result);
  state->copy_rate = sim_device::DictUInt(plist, "CopyRate", 0);
  // The keys are read first and removed after, so GetInfo's copies never show them.
  plist_dict_remove_item(plist, "InitResult");
  plist_dict_remove_item(plist, "CopyRate");
  state->info = plist;

  DeviceObject* object = new DeviceObject;
  // Slots the interface leaves unused then return NULL.
  for (void*& word : object->words) word = Word(&Unused);
  object->words[POD_DEVICE_INIT] = Word(&Init);
  object->words[POD_DEVICE_GET_INFO] = Word(&GetInfo);
  object->words[POD_DEVICE_EXPORT_FILE] = Word(&ExportFile);
  object->words[POD_DEVICE_EXPORT_DIRECTORY] = Word(&ExportDirectory);
  object->words[POD_DEVICE_GET_MUSIC_LIST] = Word(&GetMusicList);
  object->words[POD_DEVICE_GET_PLAYLIST_LIST] = Word(&GetPlaylistList);
  object->words[POD_DEVICE_GET_MOVIE_LIST] = Word(&GetMovieList);
  object->words[POD_DEVICE_GET_PODCAST_LIST] = Word(&GetPodcastList);
  object->words[POD_DEVICE_GET_TV_SHOW_LIST] = Word(&GetTVShowList);
  object->words[POD_DEVICE_GET_AUDIOBOOK_LIST] = Word(&GetAudiobookList);
  object->words[POD_DEVICE_GET_VOICE_MEMO_LIST] = Word(&GetVoiceMemoList);
  object->words[POD_DEVICE_GET_RINGTONE_LIST] = Word(&GetRingtoneList);
  object->words[POD_DEVICE_GET_PHOTO_LIST] = Word(&GetPhotoList);
  object->words[POD_DEVICE_GET_BOOK_LIST] = Word(&GetBookList);
  object->words[POD_DEVICE_GET_CAMERA_ROLL_LIST] = Word(&GetCameraRollList);
  object->state = state;
  return object;
}

// A NULL handle is ignored; deleting the state frees the info tree and the DeviceFiles, and no
// thread may still be using the device.
void FreeDevice(void*, void* device) {
  if (!device) return;
  DeviceObject* object = static_cast<DeviceObject*>(device);
  delete object->state;
  delete object;
}

}  // namespace

extern "C" void* CreatePodDeviceService(void) {
  // This array is the service handle itself; only the three slots set below are filled.
  void** table = new void*[POD_SERVICE_WORD_COUNT];
  table[POD_SERVICE_GET_DEVICE_LIST] = Word(&GetDeviceList);
  table[POD_SERVICE_CREATE_DEVICE] = Word(&CreateDevice);
  table[POD_SERVICE_FREE_DEVICE] = Word(&FreeDevice);
  return table;
}

extern "C" void FreePodDeviceService(void* service) {
  // delete[] matches the new[] in CreatePodDeviceService.
  delete[] static_cast<void**>(service);
}
