#ifndef TREVANTO_CORE_DEVICE_DO_DETECT_DEVICE_H_
#define TREVANTO_CORE_DEVICE_DO_DETECT_DEVICE_H_

#include <functional>
#include <utility>

#include <wx/string.h>
#include <wx/thread.h>

#include "core/handshake.h"

// Rebuilds the current device list: frees the previous run's devices, opens
// and initialises every connected device, reads its information and media
// lists, then tells the navigation pane (ID_DETECT_DEVICE_COMPLETED, posted
// without a wait once the table's lock is released). Detached; one run at a
// time. It holds AppData::current_device_list_lock_ for its whole run and,
// while a warning is shown, waits for the user with that lock held.
// The worker never touches a window: it hands each warning's text, in turn,
// to the starter's ShowWarning, run on the GUI thread through
// Handshake::RunOnGuiThread. show_warning_ is set at construction and never
// changed.
class DoDetectDevice : public wxThread {
 public:
  // Shows one warning and returns once the user has dismissed it; called on
  // the GUI thread only. An empty one shows nothing, and the run goes on as
  // after an OK.
  typedef std::function<void(const wxString&)> ShowWarning;

  explicit DoDetectDevice(ShowWarning show_warning = ShowWarning())
      : wxThread(wxTHREAD_DETACHED), show_warning_(std::move(show_warning)) {}
  virtual ~DoDetectDevice() {}

  // A device id is used as a folder name under the temporary directory; one
  // that could name another folder is refused.
  static bool IsSafeDeviceId(const wxString& id);

 protected:
  virtual ExitCode Entry() wxOVERRIDE;

 private:
  // Shows `text` and waits until it is dismissed (or the handshakes close).
  void Warn(const wxString& text);

  const ShowWarning show_warning_;
  // Counts the run as a running worker from its construction, not from the
  // start of Entry: a window closed right after Run() must still wait for it.
  WorkerScope worker_scope_;
};

#endif  // TREVANTO_CORE_DEVICE_DO_DETECT_DEVICE_H_
