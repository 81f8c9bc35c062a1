#ifndef TREVANTO_TESTS_HARNESS_POINTER_H_
#define TREVANTO_TESTS_HARNESS_POINTER_H_

#include <wx/gdicmn.h>
#include <wx/mousestate.h>

#include <atomic>
#include <thread>
#include <vector>

// The one way GUI tests drive the real pointer (X test extension). Every
// click helper of the test areas forwards here.
//
// Two presses at nearly the same spot within the toolkit's double-click
// time make a double-click, which a control takes for something else than
// a second click, also when the first came from an earlier test. So a press
// first waits out the double-click time since the last press near that
// spot; then it is confirmed by a watch on every widget of the process
// (GTK's button-press signal, so native popups and lists count too).
//
// GUI thread only.
class Pointer {
 public:
  // For test code on the main loop: each call pumps events until its step
  // has arrived and returns false when it did not in time.
  // Sends the pointer to `screen`; true once it is there (and a window
  // under it has seen it move there, when there is one to see it).
  static bool MoveTo(const wxPoint& screen);
  // A button down at the pointer's place, after the double-click wait.
  static bool Press(wxMouseButton button = wxMOUSE_BTN_LEFT);
  static bool Release(wxMouseButton button = wxMOUSE_BTN_LEFT);
  // Press and release sent together (a press may open a menu, whose own
  // loop must see the release), after the double-click wait; true once the
  // press has arrived.
  static bool Click(wxMouseButton button = wxMOUSE_BTN_LEFT);
  static bool ClickAt(const wxPoint& screen, wxMouseButton button = wxMOUSE_BTN_LEFT);
  // A double-click on purpose: the wait first, then two clicks at once.
  static bool DoubleClick();
  // Turns the wheel by `notches` at the pointer's place (down when
  // positive); true once each turn has reached a widget of this process.
  static bool Wheel(int notches);

  // For steps driven from timers while the test's code is blocked in a
  // modal or menu loop: these never wait.
  static void SendMove(const wxPoint& screen);
  static bool IsAt(const wxPoint& screen);
  // False while a press at the pointer's place would join the last click
  // into a double-click.
  static bool MayPress();
  // Press and release at once; the press is recorded for MayPress.
  static void SendClick(wxMouseButton button = wxMOUSE_BTN_LEFT);
  static void SendPress(wxMouseButton button = wxMOUSE_BTN_LEFT);
  static void SendRelease(wxMouseButton button = wxMOUSE_BTN_LEFT);

  // Button presses and releases that reached a widget of this process, and
  // double-clicks the toolkit made of them, since the start.
  static int presses();
  static int releases();
  static int double_clicks();
  static int wheel_turns();
};

// A hand's motion: the pointer goes through `path`, one step every
// `interval_ms` (a button pressed before stays down). The steps leave from a
// thread of their own, so they keep their pace while the GUI thread is busy
// with what the steps before caused, as a user's pointer does; no step waits
// for an event.
// Made and destroyed on the GUI thread, which pumps events until done(); the
// destructor waits for the steps to end. No other pointer call while it runs
// (the X test extension's bookkeeping is shared by the whole process).
class PointerGlide {
 public:
  PointerGlide(const std::vector<wxPoint>& path, int interval_ms);
  ~PointerGlide();
  PointerGlide(const PointerGlide&) = delete;
  PointerGlide& operator=(const PointerGlide&) = delete;

  // True once every step has been sent.
  bool done() const { return done_; }
  // The longest time between two steps as sent, a loaded machine's pace.
  long longest_gap_ms() const { return longest_gap_ms_; }

 private:
  void Run(std::vector<wxPoint> path, int interval_ms);

  void* display_;  // its own connection: opened and closed here, used there
  std::atomic<bool> done_{false};
  std::atomic<long> longest_gap_ms_{0};
  std::thread thread_;
};

#endif  // TREVANTO_TESTS_HARNESS_POINTER_H_
