#include "platform/file_util/file_move.h"

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

namespace file_move {

namespace {

// The file system (or the kernel) has no such call; another way may work.
bool Unsupported(int error) {
  return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP || error == EPERM;
}

}  // namespace

int MoveNoReplace(const char* from, const char* to) {
  if (renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return 0;
  if (!Unsupported(errno)) return -1;
  if (link(from, to) == 0) {
    unlink(from);
    return 0;
  }
  if (!Unsupported(errno)) return -1;
  // No hard links either: the name is claimed, and the file moved over the
  // claim only.
  const int claim = open(to, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (claim < 0) return -1;
  close(claim);
  if (rename(from, to) == 0) return 0;
  const int error = errno;
  unlink(to);
  errno = error;
  return -1;
}

}  // namespace file_move
