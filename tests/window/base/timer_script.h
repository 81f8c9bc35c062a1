#ifndef TREVANTO_TESTS_WINDOW_BASE_TIMER_SCRIPT_H_
#define TREVANTO_TESTS_WINDOW_BASE_TIMER_SCRIPT_H_

#include <functional>
#include <string>
#include <vector>

#include <wx/stopwatch.h>
#include <wx/timer.h>

// GUI thread only: the steps run from a timer on the GUI thread's loop.
//
// Steps run from a timer, so that they go on while the test's own code is
// blocked inside a popped-up menu's loop. Each step waits until its
// condition holds, then acts; a step that waits too long fails the script
// and runs the rescue action (which should close any open menu).
class TimerScript : public wxTimer {
 public:
  typedef std::function<bool()> Ready;
  typedef std::function<void()> Act;

  explicit TimerScript(Act rescue = Act()) : rescue_(rescue) {}

  // `ready` may be empty (act at once).
  void Add(const std::string& name, Ready ready, Act act);
  void Run(int interval_ms = 20);
  // How long one step may wait for its condition (4 s unless set).
  void set_timeout(long ms) { timeout_ms_ = ms; }
  bool finished() const { return finished_; }
  // Empty unless a step timed out; then the step's name.
  const std::string& failed_step() const { return failed_; }

  void Notify() override;

 private:
  struct Step {
    std::string name;
    Ready ready;
    Act act;
  };
  std::vector<Step> steps_;
  size_t index_ = 0;
  wxStopWatch waiting_;
  Act rescue_;
  bool finished_ = false;
  std::string failed_;
  long timeout_ms_ = 4000;
};

#endif  // TREVANTO_TESTS_WINDOW_BASE_TIMER_SCRIPT_H_
