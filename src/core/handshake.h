#ifndef TREVANTO_CORE_HANDSHAKE_H_
#define TREVANTO_CORE_HANDSHAKE_H_

#include <functional>

#include <wx/event.h>
#include <wx/thread.h>

// The one protocol between worker threads and GUI handlers.
//
// Worker side: Request() locks the event's handshake mutex, reads the target
// window from the registry under it, queues the event and waits until the
// handler for this very request has answered. Holding the mutex from before
// the post until the wait releases it means the handler can only take the
// mutex once the worker waits, so no answer is lost. Without a target (or
// after Close()) nothing is posted and the request counts as not delivered:
// the worker ends its job as if it had been stopped.
//
// GUI side: a HandshakeReply on the handler's stack locks the same mutex and,
// on every path out of the handler, records the answer, signals and unlocks.
//
// Workers call Request, Post and RunOnGuiThread; the GUI thread builds
// HandshakeReply and calls SetTargetResolver, Close and Reopen. A worker lets
// go of every lock of its own before it calls Request.
// Each channel's request numbers are guarded by its handshake mutex; the
// resolver, the closed flag and the worker count by one state lock.
class Handshake {
 public:
  enum Target { TARGET_TOOL_BAR, TARGET_LEFT_PANE };
  // Reads a target window from the registry; NULL when it is not set.
  typedef std::function<wxEvtHandler*(Target)> TargetResolver;

  Handshake() = delete;

  // Installed by the application (and by tests with stand-in windows).
  static void SetTargetResolver(TargetResolver resolver);

  // Worker side for events 146-149 and 205-208. Takes ownership of `event`.
  // Returns true once the handler has answered, false when nothing was
  // delivered.
  static bool Request(int event_id, wxThreadEvent* event);

  // Event 204: posted without a wait; false when there was no target.
  static bool Post(int event_id, wxThreadEvent* event);

  // Runs `work` on the GUI thread and waits until it has run. Returns false,
  // without waiting any further, when the handshakes are closed first.
  static bool RunOnGuiThread(std::function<void()> work);

  // Shut-down: from now on nothing is posted, and every worker waiting for an
  // answer wakes as not delivered. Called before the windows are destroyed.
  static void Close();
  static bool IsClosed();
  // Undoes Close(); for a new set of windows in the same process (tests).
  static void Reopen();

  // Counts running workers, so that exit can wait for them to leave.
  static void WorkerStarted();
  static void WorkerEnded();
  // True when every worker ended within `timeout_ms`.
  static bool WaitForWorkers(long timeout_ms);

  // One handshake's mutex, condition and request numbers (internal).
  struct Channel;

 private:
  friend class HandshakeReply;
  static Channel* FindChannel(int event_id);
};

// GUI side of one request; construct it first thing in the handler.
class HandshakeReply {
 public:
  explicit HandshakeReply(const wxThreadEvent& event);
  ~HandshakeReply();
  HandshakeReply(const HandshakeReply&) = delete;
  HandshakeReply& operator=(const HandshakeReply&) = delete;

 private:
  Handshake::Channel* channel_;
  long sequence_;
};

// Marks a worker thread as running for its lifetime.
class WorkerScope {
 public:
  WorkerScope() { Handshake::WorkerStarted(); }
  ~WorkerScope() { Handshake::WorkerEnded(); }
  WorkerScope(const WorkerScope&) = delete;
  WorkerScope& operator=(const WorkerScope&) = delete;
};

#endif  // TREVANTO_CORE_HANDSHAKE_H_
