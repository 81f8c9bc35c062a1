/*
 * Starts the application for window benchmarks and drives its event loop from outside.
 * StartBenchApp installs a BenchApp whose OnInit sets up handlers, data and handshake targets
 * without the usual start-up extras. Settle drains queued wx and GTK work. RunLoopUntil runs a
 * nested GUI loop that a 20 ms timer polls, and RunStep queues its step with CallAfter so the step
 * runs inside that loop. WaitForScan and FindNode search the navigation tree's labels depth first.
 */
#include "bench_frame.h"

#include <gtk/gtk.h>

#include <chrono>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/evtloop.h>
#include <wx/filesys.h>
#include <wx/fs_arc.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/timer.h>
#include <wx/treectrl.h>

#include "app/trevanto_app.h"
#include "core/app_data.h"
#include "window/client/trevanto_frame.h"

// Valid only after StartBenchApp has set the instance to a BenchApp.
TrevantoApp& wxGetApp() { return *static_cast<TrevantoApp*>(wxApp::GetInstance()); }

namespace {

class BenchApp : public TrevantoApp {
 public:
  // Returning false here makes StartBenchApp fail through CallOnInit.
  bool OnInit() override {
    wxFileSystem::AddHandler(new wxArchiveFSHandler);
    wxImage::AddHandler(new wxPNGHandler);
    wxImage::AddHandler(new wxJPEGHandler);
    if (!AppData::Init()) return false;
    InstallHandshakeTargets();
    return true;
  }
  using TrevantoApp::InstallHandshakeTargets;
};

// Empty until SetLoopEntryHook. When set, it is called once per RunLoopUntil, just before the loop
// runs.
std::function<void()> loop_entry_hook;

// Pre-order: the node itself, the root included, is tested before its children in order, and the
// first match wins.
wxTreeItemId Find(wxTreeCtrl* tree, const wxString& prefix, const wxTreeItemId& from) {
  if (tree->GetItemText(from).StartsWith(prefix)) return from;
  wxTreeItemIdValue cookie;
  for (wxTreeItemId child = tree->GetFirstChild(from, cookie); child.IsOk();
       child = tree->GetNextChild(from, cookie)) {
    const wxTreeItemId found = Find(tree, prefix, child);
    if (found.IsOk()) return found;
  }
  return wxTreeItemId();
}

}  // namespace

bool StartBenchApp(const char* program) {
  wxApp::SetInstance(new BenchApp);
  // The toolkit keeps the arguments for the process's life.
  static char* argv[] = {const_cast<char*>(program), NULL};
  int argc = 1;
  if (!wxEntryStart(argc, argv)) return false;
  // SetActiveTarget returns the previous target, which is deleted so log output goes to stderr
  // alone.
  delete wxLog::SetActiveTarget(new wxLogStderr);
  return wxTheApp->CallOnInit();
}

TrevantoApp& App() { return wxGetApp(); }

void InstallHandshakeTargets() { BenchApp::InstallHandshakeTargets(); }

TrevantoFrame* NewBenchFrame() {
  TrevantoFrame* frame =
      new TrevantoFrame(NULL, -1, "Velmora Trevanto", wxPoint(0, 0), wxSize(1200, 800));
  App().trevanto_frame_ = frame;
  return frame;
}

void Settle() {
  // `busy` is sampled before each pass, so work created by a pass shows up in the next one.
  // Example: busy, busy, quiet, quiet, quiet ends after five passes.
  for (int idle = 0; idle < 3;) {
    const bool busy = wxTheApp->HasPendingEvents() || gtk_events_pending();
    wxTheApp->ProcessPendingEvents();
    while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
    wxTheApp->ProcessIdle();
    idle = busy ? 0 : idle + 1;
  }
}

bool RunLoopUntil(const std::function<bool()>& done, double seconds) {
  // A fresh loop on each call, nested inside whatever loop is already running.
  wxGUIEventLoop loop;
  const auto start = std::chrono::steady_clock::now();
  bool met = false;
  wxTimer check;
  // `done` is first checked at the first tick, 20 ms in. The timeout counts from `start`, so with
  // `seconds` = 600 the loop ends at the first tick past 600 s.
  check.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    met = done();
    const std::chrono::duration<double> waited = std::chrono::steady_clock::now() - start;
    if (met || waited.count() > seconds) loop.Exit();
  });
  // Often enough for the timings, rarely enough to cost the loop nothing.
  check.Start(20);
  if (loop_entry_hook) loop_entry_hook();
  loop.Run();
  check.Stop();
  return met;
}

bool RunStep(const std::function<void()>& step, const std::function<bool()>& done,
             double seconds) {
  bool ran = false;
  // The step runs only once the nested loop dispatches it. `ran` keeps `done` from ending the loop
  // before that.
  wxTheApp->CallAfter([&] {
    step();
    ran = true;
  });
  return RunLoopUntil([&] { return ran && done(); }, seconds);
}

bool WaitForScan(const wxString& node, int items) {
  return RunLoopUntil([&] {
    // The scan counts as ended once the refresh button is enabled and the label shows the count.
    // For 500 items the label must contain "(500)".
    const wxTreeItemId found = FindNode(node);
    return App().refresh_button_->IsEnabled() && found.IsOk() &&
           App().navigation_tree_ctrl_->GetItemText(found).Contains(
               wxString::Format("(%d)", items));
  }, 600);
}

void SetLoopEntryHook(std::function<void()> hook) { loop_entry_hook = hook; }

wxTreeItemId FindNode(const wxString& prefix) {
  wxTreeCtrl* tree = App().navigation_tree_ctrl_;
  // Returns an invalid id before the tree exists or while it holds no items.
  if (!tree || tree->IsEmpty()) return wxTreeItemId();
  return Find(tree, prefix, tree->GetRootItem());
}
