#ifndef TREVANTO_CORE_WORKERS_H_
#define TREVANTO_CORE_WORKERS_H_

// What the rest of the program asks of the running workers as a whole: the
// picture loaders to end, the export to start afresh or to stop, and at the
// end all of them to let the windows go and leave.
//
// Each call takes the locks of what it changes one at a time, never two
// together, and holds none of its own. Only ClearExportStop waits for the
// stop lock: the export thread holds it for as long as one copy inside the
// device library takes, which may wait on its source for long, and the GUI
// thread must not wait with it. Moving the generations waits for a picture
// fetch in progress, which holds its count lock.
// MoveLoaderGenerations runs on any thread (the detection thread moves them
// too); the others on the GUI thread, or on the main thread at exit.
class Workers {
 public:
  Workers() = delete;

  // Running picture loaders end at their next generation test: both
  // counters move on, each under its own count lock, camera roll first.
  static void MoveLoaderGenerations();

  // Clears the export stop flag under the stop lock, for a run about to
  // start; no export thread runs by then, so the lock is free.
  static void ClearExportStop();
  // Sets the export stop flag under the stop lock when that lock is free.
  // False, with nothing set, when the export thread holds it: the caller
  // then leaves the stop to the thread's next handshake, or asks again.
  static bool RequestExportStop();

  // Ends what the workers still want from the windows: nothing is posted
  // any more and waiting workers wake as not delivered, running loaders end,
  // and the export stops (when its lock is busy, at its next progress
  // report, which the closed handshakes refuse). Called before the windows
  // are destroyed.
  static void Release();

  // The process exit's part, once the windows are gone: closes the
  // handshakes should they still be open, sets the export stop for good,
  // asking again every few milliseconds while the lock is busy (it comes
  // free at the export's next progress report), then waits until every
  // worker has left. At most `timeout_ms` in all; false when some worker is
  // still running.
  static bool Finish(long timeout_ms);
};

#endif  // TREVANTO_CORE_WORKERS_H_
