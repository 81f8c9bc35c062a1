#ifndef TREVANTO_BENCH_BENCH_EXPORT_H_
#define TREVANTO_BENCH_BENCH_EXPORT_H_

#include <chrono>
#include <string>

#include <plist/plist.h>

#include <wx/event.h>

class ExportCatalogInfo;

// What the export benchmarks share. Main thread only, with the toolkit
// started (a console or a GUI application).

// Every song of the device music list `music` as one export request into
// `folder`, as Export All Music makes it.
ExportCatalogInfo* RequestFor(plist_t music, const std::string& folder);

// Answers the export thread's events as the tool bar would, with no window
// and no work, and ends the running loop at the completion event.
class BenchToolBar : public wxEvtHandler {
 public:
  BenchToolBar() { Bind(wxEVT_THREAD, &BenchToolBar::OnThreadEvent, this); }
  long events = 0;
  bool completed = false;

 private:
  void OnThreadEvent(wxThreadEvent& event);
};

// Exports `music` into a fresh `folder` through the export thread, its
// events answered by a BenchToolBar on an event loop of the running
// application; the device is the selected record of the shared device
// list. The progress reports make a round trip at most once per `interval`,
// as the window asks for its display frame. Afterwards the handshakes have
// no target until the caller installs its own. Seconds from the start to
// the completion event, or -1 when the run did not complete; `events` gets
// how many events the run sent.
double TimeHeadlessExport(plist_t music, const std::string& folder, long* events,
                          std::chrono::milliseconds interval);

#endif  // TREVANTO_BENCH_BENCH_EXPORT_H_
