#include "core/app_util.h"

#include <string>

#include <wx/stdpaths.h>

#include "platform/desktop/desktop_opener.h"
#include "platform/file_util/path_text.h"

wxString AppUtil::ParentOf(const wxString& path) {
  wxString slashed(path);
  slashed.Replace("\\", "/");
  // Here a path without a folder before its last "/" has no parent, where
  // the file system would read "." or "/".
  if (slashed.Find('/', true) <= 0) return wxString();
  return wxString::FromUTF8(path_text::ParentOf(std::string(slashed.utf8_str())));
}

wxString AppUtil::GetDocumentsDir() {
  wxString documents = wxStandardPaths::Get().GetDocumentsDir();
  documents.Replace("\\", "/");
  return documents;
}

wxString AppUtil::GetExecutablePath() {
  // The first command-line argument is often a bare name here; the
  // executable's real path is what the install layout hangs on.
  wxString path = wxStandardPaths::Get().GetExecutablePath();
  path.Replace("\\", "/");
  return path;
}

wxString AppUtil::getAppRunDirectory() { return ParentOf(GetExecutablePath()); }

wxString AppUtil::getInstallDirectory() {
  return ParentOf(getAppRunDirectory());
}

void AppUtil::OpenFolder(const wxString& path) {
  wxString folder(path);
  folder.Replace("\\", "/");
  // Nothing here may show a window: a failure goes untold.
  DesktopOpener::Open(folder, DesktopOpener::Outcome());
}
