/*
 * Runs added steps in order from a repeating timer: each tick tests the current step's condition,
 * advances and acts once it holds, or, past the per-step timeout, records that step's name, stops
 * and calls the rescue.
 */
#include "timer_script.h"

void TimerScript::Add(const std::string& name, Ready ready, Act act) {
  steps_.push_back(Step{name, ready, act});
}

void TimerScript::Run(int interval_ms) {
  index_ = 0;
  // An empty script is finished at once and no timer starts.
  finished_ = steps_.empty();
  waiting_.Start();
  if (!finished_) Start(interval_ms, wxTIMER_CONTINUOUS);
}

void TimerScript::Notify() {
  if (finished_) return;
  Step& step = steps_[index_];
  if (!step.ready || step.ready()) {
    ++index_;
    // Restarting the stopwatch gives each step its own full timeout.
    waiting_.Start();
    if (index_ == steps_.size()) {
      finished_ = true;
      Stop();
    }
    // Acting may enter a menu's loop; the timer keeps firing inside it.
    if (step.act) step.act();
    return;
  }
  if (waiting_.Time() > timeout_ms_) {
    failed_ = step.name;
    finished_ = true;
    Stop();
    if (rescue_) rescue_();
  }
}
