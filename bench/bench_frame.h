#ifndef TREVANTO_BENCH_BENCH_FRAME_H_
#define TREVANTO_BENCH_BENCH_FRAME_H_

#include <functional>

#include <wx/string.h>
#include <wx/treebase.h>

class TrevantoApp;
class TrevantoFrame;

// What the window benchmarks share once the toolkit runs. GUI thread only.

// Starts the toolkit with the program's registry and handlers, without its
// splash and timer. False when the toolkit or the start-up failed.
bool StartBenchApp(const char* program);

TrevantoApp& App();

// Points the workers' handshakes at the registry's windows again, as the
// start-up does (after a step that answered them itself).
void InstallHandshakeTargets();

// The main frame at a fixed place and size, entered in the registry.
TrevantoFrame* NewBenchFrame();

// Runs the loop until nothing is left: no queued wx event, no GTK source.
void Settle();

// Runs the real event loop (it sleeps until an event comes, as the program
// does) until `done` holds, looked at every 20 ms; false after `seconds`.
bool RunLoopUntil(const std::function<bool()>& done, double seconds);
// Runs `step` once from inside the running loop, then the loop until
// `done` holds.
bool RunStep(const std::function<void()>& step, const std::function<bool()>& done,
             double seconds);
// Runs the loop until the device scan has ended and the navigation node
// whose label starts with `node` counts `items`; false after ten minutes.
bool WaitForScan(const wxString& node, int items);
// Called each time RunLoopUntil enters the loop (for a benchmark that
// times the loop itself).
void SetLoopEntryHook(std::function<void()> hook);

// The first navigation node, depth first, whose label starts with `prefix`
// (labels end in their counts); not ok when there is none.
wxTreeItemId FindNode(const wxString& prefix);

#endif  // TREVANTO_BENCH_BENCH_FRAME_H_
