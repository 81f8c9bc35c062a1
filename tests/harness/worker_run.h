#ifndef TREVANTO_TESTS_HARNESS_WORKER_RUN_H_
#define TREVANTO_TESTS_HARNESS_WORKER_RUN_H_

#include <vector>

#include <wx/event.h>
#include <wx/eventfilter.h>

// The test's thread only (the GUI thread of GUI tests); what the workers
// post reaches the filter there. Needs an event loop, no display.
//
// Counts the thread events that reach any handler, by id.
class ThreadEventCounter : public wxEventFilter {
 public:
  ThreadEventCounter() { wxEvtHandler::AddFilter(this); }
  ~ThreadEventCounter() override { wxEvtHandler::RemoveFilter(this); }
  int FilterEvent(wxEvent& event) override;
  int Count(int id) const;

 private:
  std::vector<int> ids_;
};

// Runs a device scan straight through its thread, with no warning box, and
// waits until it ended.
void RunScanToEnd();

#endif  // TREVANTO_TESTS_HARNESS_WORKER_RUN_H_
