#ifndef TREVANTO_PLATFORM_FILE_UTIL_FILE_MOVE_H_
#define TREVANTO_PLATFORM_FILE_UTIL_FILE_MOVE_H_

// Giving a finished file its name. Stateless: any thread.
namespace file_move {

// Gives the file `from` the name `to`, unless `to` names anything already
// (a file, a folder, a link, dangling or not): then nothing changes and
// errno is EEXIST. Atomic where the file system can rename without
// replacing; elsewhere `to` is taken as a second name of the file, or, where
// there are none, claimed as a new empty file, before `from` goes. Both are
// on one file system. Returns 0, or -1 with errno set.
int MoveNoReplace(const char* from, const char* to);

}  // namespace file_move

#endif  // TREVANTO_PLATFORM_FILE_UTIL_FILE_MOVE_H_
