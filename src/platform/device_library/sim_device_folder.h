#ifndef TREVANTO_PLATFORM_SIM_DEVICE_FOLDER_H_
#define TREVANTO_PLATFORM_SIM_DEVICE_FOLDER_H_

// Where the simulated devices live and how their files are read. Every
// function reads the disk afresh, so a device folder added or removed between
// two calls is seen by the next one.
// Thread rule: none needed; nothing is kept between calls.
//
// One device is one folder, named by its id:
//   device.plist   the information dictionary GetInfo returns, plus
//                  "InitResult" (what Init returns, default 0) and "CopyRate"
//                  (bytes per second, default 0 = unlimited), kept here only
//   music.plist movies.plist tv-shows.plist podcasts.plist audiobooks.plist
//   books.plist ringtones.plist playlists.plist voice-memos.plist
//   camera-roll.plist photos.plist
//                  one tree per list getter; missing or unparsable: NULL
//   files/         the device's files: "/DCIM/IMG_0001.JPG" is
//                  files/DCIM/IMG_0001.JPG

#include <stdint.h>

#include <string>
#include <vector>

#include <plist/plist.h>

namespace sim_device {

// $TREVANTO_DEVICES when set and not empty, else "<install dir>/devices" with
// the install directory the parent of the executable's folder.
std::string DevicesDir();

// The device ids: the visible sub-folders of the devices folder, in byte
// order of their names. Empty when the folder is missing.
std::vector<std::string> ListDeviceIds(const std::string& devices_dir);

// False for ids that could name something other than one sub-folder: empty,
// ".", "..", or holding "/" or "\".
bool IsAcceptableId(const char* id);

// The parsed XML property list in `path`; NULL when the file is missing,
// unreadable, no regular file (a named pipe is never waited on), not a
// property list the guard can judge safe, too large or nested too deep.
plist_t ReadPlistFile(const std::string& path);

// The unsigned integer at `key` of `dict`; `fallback` when it is missing,
// of another type or negative.
uint64_t DictUInt(plist_t dict, const char* key, uint64_t fallback);

}  // namespace sim_device

#endif  // TREVANTO_PLATFORM_SIM_DEVICE_FOLDER_H_
