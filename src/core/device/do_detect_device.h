#ifndef TREVANTO_CORE_DEVICE_DO_DETECT_DEVICE_H_
#define TREVANTO_CORE_DEVICE_DO_DETECT_DEVICE_H_

#include <wx/string.h>
#include <wx/thread.h>

#include "handshake.h"

// Rebuilds the current device list: frees the previous run's devices, opens
// and initialises every connected device, reads its information and media
// lists, then tells the navigation pane (ID_DETECT_DEVICE_COMPLETED, posted
// without a wait once the table's lock is released). Detached; one run at a
// time. It holds AppData::current_device_list_lock_ for its whole run and,
// while a warning box is up, waits for the user with that lock held.
class DoDetectDevice : public wxThread {
 public:
  DoDetectDevice() : wxThread(wxTHREAD_DETACHED) {}
  virtual ~DoDetectDevice() {}

  // A device id is used as a folder name under the temporary directory; one
  // that could name another folder is refused.
  static bool IsSafeDeviceId(const wxString& id);

 protected:
  virtual ExitCode Entry() wxOVERRIDE;

 private:
  // Counts the run as a running worker from its construction, not from the
  // start of Entry: a window closed right after Run() must still wait for it.
  WorkerScope worker_scope_;
};

#endif  // TREVANTO_CORE_DEVICE_DO_DETECT_DEVICE_H_
