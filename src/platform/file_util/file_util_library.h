#ifndef TREVANTO_PLATFORM_FILE_UTIL_LIBRARY_H_
#define TREVANTO_PLATFORM_FILE_UTIL_LIBRARY_H_

// The file utility library's interface. Paths are UTF-8 byte strings, so
// non-ASCII names work under any locale.
// Thread rule: none needed; every function works on its arguments only.

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// Deletes the folder `dir` (no final "/") and everything in it. Symbolic
// links are removed as links and never followed, so nothing outside the
// folder is touched; a `dir` that is itself a link loses only the link.
// Returns 0 when the folder is gone, -1 otherwise.
int GWDeleteDir(const char* dir);

// Size in bytes of the regular file `path`; 0 when it is missing, not a
// regular file or cannot be opened for reading.
uint64_t GWGetFileSize(const char* path);

#ifdef __cplusplus
}
#endif

#endif  // TREVANTO_PLATFORM_FILE_UTIL_LIBRARY_H_
