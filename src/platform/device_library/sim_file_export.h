#ifndef TREVANTO_PLATFORM_SIM_FILE_EXPORT_H_
#define TREVANTO_PLATFORM_SIM_FILE_EXPORT_H_

// Copies a simulated device's files to local paths. The device path is
// outside input: it is resolved under the device's "files" folder and refused
// when it would land anywhere else. The files are outside input too: only
// regular files are read, and a file that changes while it is copied fails.

#include <stddef.h>
#include <stdint.h>

#include <mutex>
#include <string>

#include "platform/device_library/pod_device_library.h"

namespace sim_device {

// Size of one copy step; progress is reported after each.
const size_t kCopyChunkBytes = 1024 * 1024;

// The "files" folder of one device. Its real path and an open handle on it
// are found once, at the first copy that needs them, and serve every later
// copy: the root is the same for every file.
//
// Any thread: the cache is guarded by `mutex_`; once found it never
// changes, so a copy holds the lock only to read it.
class DeviceFiles {
 public:
  explicit DeviceFiles(const std::string& root);
  ~DeviceFiles();
  DeviceFiles(const DeviceFiles&) = delete;
  DeviceFiles& operator=(const DeviceFiles&) = delete;

  // The real path of `device_path` ("/" or "\" separated, taken from the
  // device's root) under the root, or empty when it does not exist or
  // resolves outside the root (through "..", or a symbolic link).
  std::string Resolve(const char* device_path) const;

  // Opens the file at `device_path` for reading, refused as Resolve refuses.
  // Never blocks on a named pipe or a device node: anything but a regular
  // file (judged on the open descriptor) is refused. Returns the descriptor
  // and its size, or -1.
  int OpenFile(const char* device_path, uint64_t* size) const;

  // The real path of the root, or empty when it does not resolve.
  std::string RealRoot() const;

 private:
  // The real root and a descriptor on it (-1 when none could be opened);
  // false when the root does not resolve.
  bool Root(std::string* real_root, int* fd) const;

  const std::string root_;
  mutable std::mutex mutex_;
  mutable std::string real_root_;  // empty until found
  mutable int root_fd_;
};

// Copies one device file to `local_path`. The data goes to a hidden
// temporary file beside `local_path` that takes the name only once complete,
// so a stopped or failed copy leaves no file under that name; a
// `local_path` that is itself a hidden working name of this process
// (part_name::IsOwn) is written straight, and removed again when the copy
// does not end whole. An entry that has the name by then, even one that
// came during the copy, is never replaced: the copy fails and leaves it as
// it is. A source that is not a regular file, or whose size changes during
// the copy, fails. `callback` is called after each chunk (state 0), the
// last one telling the whole size; an empty file has no chunk and is told
// its end once (state 1). A return of -1 stops the copy.
// `bytes_per_second` > 0 slows the copy down. Returns 0 on success, -1
// otherwise.
int ExportFile(const DeviceFiles& files, const char* device_path,
               const char* local_path, PodProgressCallback callback,
               uint64_t bytes_per_second);

// Copies a device folder with its content to `local_dir`. An existing entry
// at `local_dir` is removed first (without following links), so the result
// holds exactly the device folder's files, or nothing when the copy fails.
// Links inside the folder are copied only when they lead to a file under
// the root; any other entry that is no folder and no regular file (a named
// pipe, a device node) fails the copy, as does a file whose size changes.
// Returns 0 on success, -1 otherwise.
int ExportDirectory(const DeviceFiles& files, const char* device_path,
                    const char* local_dir, uint64_t bytes_per_second);

}  // namespace sim_device

#endif  // TREVANTO_PLATFORM_SIM_FILE_EXPORT_H_
