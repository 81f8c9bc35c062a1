/*
 * Helpers for device tests: a service owned per test, a small generated device plan, and readers
 * for the service's device list and for local files and folders. ServiceHolder creates the service
 * when it is built and frees it when it is destroyed, so the service lives exactly as long as the
 * holder.
 */
#include "device_test_util.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/device/plist_reader.h"
#include "platform/device_library/pod_device_library.h"

ServiceHolder::ServiceHolder() : service_(CreatePodDeviceService()) {}
// Hands the wrapped service back to the library that created it in the constructor.
ServiceHolder::~ServiceHolder() { FreePodDeviceService(service_.service()); }

devgen::DeviceSpec SmallSpec(const std::string& id) {
  devgen::DeviceSpec plan;
  plan.id = id;
  plan.name = "Device " + id;
  plan.songs = 4;
  plan.movies = 1;
  plan.tv_shows = 1;
  plan.podcasts = 2;
  plan.audiobooks = 1;
  plan.ringtones = 1;
  plan.voice_memos = 4;
  plan.playlists = 2;
  plan.playlist_length = 3;
  plan.books = 3;
  plan.book_catalogs = 2;
  plan.camera_roll = 2;
  plan.photos = 3;
  plan.song_bytes = 1000;
  plan.distinct_pictures = 2;
  return plan;
}

std::vector<std::string> ListedIds(DeviceService& service) {
  std::vector<std::string> ids;
  // PlistPtr frees the list tree on return.
  PlistPtr list(service.GetDeviceList());
  for (uint32_t i = 0; i < PlistReader::GetArraySize(list.get()); ++i)
    ids.push_back(PlistReader::GetStringValue(
                      PlistReader::GetArrayElement(list.get(), i))
                      .utf8_string());
  return ids;
}

std::vector<std::string> DirNames(const std::string& dir) {
  std::vector<std::string> names;
  // A missing or unreadable folder sets `error` instead of throwing, giving an empty list.
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(dir, error))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  // A missing file yields an empty string.
  out << in.rdbuf();
  return out.str();
}

bool Exists(const std::string& path) {
  struct stat info;
  // lstat does not follow links, so a dangling symlink counts as existing.
  return lstat(path.c_str(), &info) == 0;
}
