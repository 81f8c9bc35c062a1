#ifndef TREVANTO_PLATFORM_FILE_UTIL_PATH_TEXT_H_
#define TREVANTO_PLATFORM_FILE_UTIL_PATH_TEXT_H_

#include <string>

// Path texts taken apart without asking the file system. Stateless: any
// thread.
namespace path_text {

// The folder that holds `path`, as the file system reads it: everything
// before the last "/"; "/" when that is the only one, leading the path;
// "." when there is none.
std::string ParentOf(const std::string& path);

// The last part of `path`: everything after the last "/", the whole path
// when it has none.
std::string NameOf(const std::string& path);

}  // namespace path_text

#endif  // TREVANTO_PLATFORM_FILE_UTIL_PATH_TEXT_H_
