#ifndef TREVANTO_CORE_APP_UTIL_H_
#define TREVANTO_CORE_APP_UTIL_H_

#include <wx/string.h>

// Any thread: the path functions keep no state (the workers reach
// GetDocumentsDir through TQAppPath). OpenFolder starts a program: GUI
// thread only.
class AppUtil {
 public:
  virtual ~AppUtil() = default;

  static wxString getAppRunDirectory();
  static wxString getInstallDirectory();
  // Shows the folder in the desktop's file manager, without waiting.
  static void OpenFolder(const wxString& path);

  // Everything before the last "/" (after turning "\" into "/"); empty when
  // there is none.
  static wxString ParentOf(const wxString& path);
  // The documents folder with "/" separators.
  static wxString GetDocumentsDir();
  // The path of the running executable with "/" separators.
  static wxString GetExecutablePath();
};

#endif  // TREVANTO_CORE_APP_UTIL_H_
