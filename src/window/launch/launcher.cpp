#include "window/launch/launcher.h"

#include <wx/msgdlg.h>
#include <wx/weakref.h>

#include "platform/desktop/desktop_opener.h"

namespace {

Launcher::BrowserLauncher browser_launcher = NULL;
Launcher::FolderLauncher folder_launcher = NULL;
wxWeakRef<wxWindow> owner;

// Tells the user, once the launch has ended, that `message`'s target could
// not be opened. A frame closed meanwhile means the program is ending:
// nothing is told then.
DesktopOpener::Outcome TellFailure(const wxString& message) {
  wxWeakRef<wxWindow> parent(owner);
  const bool had_frame = parent != NULL;
  return [message, had_frame, parent](bool opened) {
    if (opened || (had_frame && !parent)) return;
    wxMessageBox(message, wxEmptyString, wxOK | wxICON_ERROR, parent.get());
  };
}

}  // namespace

void Launcher::SetOwner(wxWindow* window) { owner = window; }

void Launcher::SetBrowserLauncher(BrowserLauncher launcher) { browser_launcher = launcher; }

void Launcher::LaunchBrowser(const wxString& page, const wxString& url, int flags) {
  // A missing or empty place in the URL file: there is no address to name.
  if (url.empty()) {
    TellFailure("The " + page + " could not be opened: no web address is set for it.")(false);
    return;
  }
  DesktopOpener::Outcome tell =
      TellFailure("The web page \"" + url + "\" could not be opened.");
  if (browser_launcher != NULL) {
    tell(browser_launcher(url, flags));
    return;
  }
  DesktopOpener::Open(url, tell);
}

void Launcher::SetFolderLauncher(FolderLauncher launcher) { folder_launcher = launcher; }

wxString Launcher::NoExportFolderText() { return "no export folder is set"; }

void Launcher::LaunchFolder(const wxString& folder) {
  // The desktop's opener would be asked for no folder at all.
  if (folder.empty()) {
    TellFailure("The folder could not be opened: " + NoExportFolderText() + ".")(false);
    return;
  }
  DesktopOpener::Outcome tell =
      TellFailure("The folder \"" + folder + "\" could not be opened.");
  if (folder_launcher != NULL) {
    tell(folder_launcher(folder));
    return;
  }
  DesktopOpener::Open(folder, tell);
}
