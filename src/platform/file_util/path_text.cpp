/*
 * Splits a path text at its last slash without file system calls; a final slash stays, so "a/b/"
 * has parent "a/b" and name "".
 */
#include "platform/file_util/path_text.h"

namespace path_text {

std::string ParentOf(const std::string& path) {
  const std::string::size_type slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const std::string::size_type slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace path_text
