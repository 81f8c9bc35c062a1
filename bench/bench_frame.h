#ifndef TREVANTO_BENCH_BENCH_FRAME_H_
#define TREVANTO_BENCH_BENCH_FRAME_H_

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

// The first navigation node, depth first, whose label starts with `prefix`
// (labels end in their counts); not ok when there is none.
wxTreeItemId FindNode(const wxString& prefix);

#endif  // TREVANTO_BENCH_BENCH_FRAME_H_
