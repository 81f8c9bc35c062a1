#include "platform/desktop/desktop_opener.h"

#include <glib.h>

#include <utility>

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/process.h>
#include <wx/timer.h>
#include <wx/tokenzr.h>
#include <wx/utils.h>

namespace {

const char kOpener[] = "xdg-open";

int pending = 0;

// The outcome runs from an idle source of the event loop, not from inside
// the toolkit's handling of the ended child, so it may show a modal box.
// A GLib source also runs while a dialog holds back the queued events.
void Deliver(DesktopOpener::Outcome outcome, bool opened) {
  struct Call {
    DesktopOpener::Outcome outcome;
    bool opened;
  };
  Call* call = new Call{std::move(outcome), opened};
  g_idle_add_full(G_PRIORITY_DEFAULT_IDLE,
                  [](gpointer data) -> gboolean {
                    Call* call = static_cast<Call*>(data);
                    --pending;
                    if (call->outcome) call->outcome(call->opened);
                    return G_SOURCE_REMOVE;
                  },
                  call, [](gpointer data) { delete static_cast<Call*>(data); });
}

// One running opener. It deletes itself when the opener ends.
class OpenerProcess : public wxProcess {
 public:
  explicit OpenerProcess(DesktopOpener::Outcome outcome) : outcome_(std::move(outcome)) {
    settle_.SetOwner(this);
    Bind(wxEVT_TIMER, &OpenerProcess::OnSettled, this);
  }
  void Started() { settle_.StartOnce(DesktopOpener::kSettleMs); }
  void OnTerminate(int, int status) override {
    settle_.Stop();
    Finish(status == 0);
    delete this;
  }

 private:
  // Still running: it has started what it opened and waits for it.
  void OnSettled(wxTimerEvent&) { Finish(true); }
  void Finish(bool opened) {
    if (done_) return;
    done_ = true;
    Deliver(std::move(outcome_), opened);
  }

  DesktopOpener::Outcome outcome_;
  wxTimer settle_;
  bool done_ = false;
};

}  // namespace

wxString DesktopOpener::FindOpener() {
  wxString path;
  if (!wxGetEnv("PATH", &path)) return wxString();
  wxStringTokenizer folders(path, ":", wxTOKEN_STRTOK);
  while (folders.HasMoreTokens()) {
    // A relative entry would run whatever lies in the current folder.
    const wxString folder = folders.GetNextToken();
    if (!wxIsAbsolutePath(folder)) continue;
    const wxString candidate = folder + "/" + kOpener;
    if (wxFileName::FileExists(candidate) && wxFileName::IsFileExecutable(candidate))
      return candidate;
  }
  return wxString();
}

int DesktopOpener::Pending() { return pending; }

void DesktopOpener::Open(const wxString& target, Outcome outcome) {
  const wxString opener = FindOpener();
  if (target.empty() || opener.empty()) {
    if (outcome) outcome(false);
    return;
  }
  const wxScopedCharBuffer program = opener.fn_str();
  const wxScopedCharBuffer argument = target.utf8_str();
  const char* argv[] = {program.data(), argument.data(), NULL};
  ++pending;
  OpenerProcess* process = new OpenerProcess(outcome);
  // An opener that ends at once is reported inside wxExecute, which then
  // deletes the process object: nothing touches it after the call.
  process->Started();
  long pid;
  {
    // A failure is the caller's to tell, not the toolkit's log box.
    wxLogNull quiet;
    pid = wxExecute(argv, wxEXEC_ASYNC, process);
  }
  if (pid == 0) {
    // Nothing started: the toolkit keeps no hold on the process object.
    delete process;
    --pending;
    if (outcome) outcome(false);
  }
}
