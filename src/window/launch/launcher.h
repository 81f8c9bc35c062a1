#ifndef TREVANTO_WINDOW_LAUNCH_LAUNCHER_H_
#define TREVANTO_WINDOW_LAUNCH_LAUNCHER_H_

#include <wx/string.h>
#include <wx/window.h>

// Every web page and every folder the program opens goes through here: the
// desktop's opener shows it in the browser or the file manager. A launch
// that fails is told in one message naming the address or the folder, over
// the window set by SetOwner (the main frame, which sets itself); no
// toolkit box shows. The frame, the tool bar's commands and the dialogs all
// call it. GUI thread only.
class Launcher {
 public:
  Launcher() = delete;

  // The window the failure messages open over. A failure that ends after
  // it was destroyed is not told: the program is ending.
  static void SetOwner(wxWindow* owner);

  // Opens a web page; replaced by tests so that no browser starts. Its
  // result says whether the page was opened.
  typedef bool (*BrowserLauncher)(const wxString& url, int flags);
  static void SetBrowserLauncher(BrowserLauncher launcher);
  // Opens a folder in the file manager; replaced by tests so that none
  // starts. Its result says whether the folder was opened.
  typedef bool (*FolderLauncher)(const wxString& folder);
  static void SetFolderLauncher(FolderLauncher launcher);

  // `page` names the page ("Help page") for a link the URL file leaves
  // empty: that is told as such, and nothing is launched.
  static void LaunchBrowser(const wxString& page, const wxString& url, int flags);
  // The folders opened are export folders: an empty one, which the options
  // allow, is told as not set, and nothing is launched.
  static void LaunchFolder(const wxString& folder);

  // Why an export folder the options leave empty cannot be used, in the
  // words every message about one takes: "no export folder is set".
  static wxString NoExportFolderText();
};

#endif  // TREVANTO_WINDOW_LAUNCH_LAUNCHER_H_
