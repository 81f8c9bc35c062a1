#include "platform/device_library/sim_device_folder.h"

#include <dirent.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "platform/file_util/path_text.h"
#include "platform/plist_guard/plist_guard.h"
#include "platform/plist_guard/plist_number.h"

namespace sim_device {

namespace {

std::string ExecutablePath() {
  char buffer[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
  if (length <= 0) return std::string();
  return std::string(buffer, static_cast<size_t>(length));
}

// Lists are small text files, but a generated device can hold tens of
// thousands of items (20,000 songs are about 10 MiB); anything past this is
// not a list we made, and its tree would take several times its size.
const size_t kMaxPlistBytes = 64UL * 1024 * 1024;

}  // namespace

std::string DevicesDir() {
  const char* named = getenv("TREVANTO_DEVICES");
  if (named && *named) return named;
  const std::string exe = ExecutablePath();
  if (exe.empty()) return "devices";
  return path_text::ParentOf(path_text::ParentOf(exe)) + "/devices";
}

std::vector<std::string> ListDeviceIds(const std::string& devices_dir) {
  std::vector<std::string> ids;
  DIR* dir = opendir(devices_dir.c_str());
  if (!dir) return ids;
  while (struct dirent* entry = readdir(dir)) {
    // Hidden entries are not devices: ".", "..", and staging folders.
    if (entry->d_name[0] == '.') continue;
    struct stat info;
    const std::string path = devices_dir + "/" + entry->d_name;
    if (stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) continue;
    ids.push_back(entry->d_name);
  }
  closedir(dir);
  std::sort(ids.begin(), ids.end());
  return ids;
}

bool IsAcceptableId(const char* id) {
  if (!id || !*id) return false;
  const std::string text(id);
  if (text == "." || text == "..") return false;
  return text.find_first_of("/\\") == std::string::npos;
}

plist_t ReadPlistFile(const std::string& path) {
  return plist_guard::ReadXmlFile(path.c_str(), kMaxPlistBytes);
}

uint64_t DictUInt(plist_t dict, const char* key, uint64_t fallback) {
  if (!dict || plist_get_node_type(dict) != PLIST_DICT) return fallback;
  uint64_t value = fallback;
  plist_guard::GetUnsigned(plist_dict_get_item(dict, key), &value);
  return value;
}

}  // namespace sim_device
