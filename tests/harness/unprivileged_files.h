#ifndef TREVANTO_TESTS_HARNESS_UNPRIVILEGED_FILES_H_
#define TREVANTO_TESTS_HARNESS_UNPRIVILEGED_FILES_H_

#include <sys/types.h>

#include <string>

// Root writes into any folder whatever its mode, so a test of a folder that
// cannot be written would pass nothing as root. While this lives, the
// calling thread's file access is checked as the unprivileged user
// "nobody"'s (the file-system user id, which only that thread has), and the
// test home lets others pass through it to the folders the test made. For a
// test not run as root it changes nothing: the modes hold already.
//
// The calling thread only; keep it for no longer than the access under test.
class UnprivilegedFiles {
 public:
  UnprivilegedFiles();
  ~UnprivilegedFiles();
  UnprivilegedFiles(const UnprivilegedFiles&) = delete;
  UnprivilegedFiles& operator=(const UnprivilegedFiles&) = delete;

  // True when a new file can be made in `folder` now: the probe file is
  // removed again.
  static bool CanCreateIn(const std::string& folder);

 private:
  bool switched_ = false;
  uid_t previous_uid_ = 0;
  mode_t home_mode_ = 0;
};

#endif  // TREVANTO_TESTS_HARNESS_UNPRIVILEGED_FILES_H_
