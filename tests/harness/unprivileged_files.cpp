#include "unprivileged_files.h"

#include <fcntl.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

#include "test_home.h"

namespace {
const uid_t kNobody = 65534;
}  // namespace

UnprivilegedFiles::UnprivilegedFiles() {
  if (geteuid() != 0) return;
  struct stat home = {};
  if (stat(TestHome::Path().c_str(), &home) == 0) {
    home_mode_ = home.st_mode & 07777;
    chmod(TestHome::Path().c_str(), home_mode_ | S_IXGRP | S_IXOTH);
  }
  previous_uid_ = setfsuid(kNobody);
  // setfsuid answers the id before the call whether or not it changed it;
  // an id that is no valid one reads the current id without changing it.
  switched_ = static_cast<uid_t>(setfsuid(static_cast<uid_t>(-1))) == kNobody;
}

UnprivilegedFiles::~UnprivilegedFiles() {
  if (switched_) setfsuid(previous_uid_);
  if (home_mode_ != 0) chmod(TestHome::Path().c_str(), home_mode_);
}

bool UnprivilegedFiles::CanCreateIn(const std::string& folder) {
  const std::string probe = folder + "/.write-probe";
  const int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  close(fd);
  unlink(probe.c_str());
  return true;
}
