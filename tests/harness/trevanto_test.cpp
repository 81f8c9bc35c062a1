#include "trevanto_test.h"

#include <stdlib.h>

#include <wx/app.h>
#include <wx/msgdlg.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

namespace {
void PumpOnce() {
  // The console tests' application object is no wxApp: reached as the
  // console one it is in both kinds of test.
  if (wxAppConsole* app = wxAppConsole::GetInstance()) {
    app->ProcessPendingEvents();
    wxYield();
  }
  // Gives worker threads the processor between rounds.
  wxMilliSleep(1);
}

}  // namespace

// A sanitizer build runs every program several times slower; its test
// environment sets TREVANTO_TEST_WAIT_SCALE so that the waits' ceilings (not
// what they wait for) grow with it.
long WaitScale() {
  static const long scale = [] {
    const char* text = getenv("TREVANTO_TEST_WAIT_SCALE");
    const long value = text != NULL ? strtol(text, NULL, 10) : 1;
    return value >= 1 && value <= 20 ? value : 1;
  }();
  return scale;
}

bool PumpUntil(const std::function<bool()>& condition, long timeout_ms) {
  wxStopWatch watch;
  const long ceiling = timeout_ms * WaitScale();
  while (!condition()) {
    if (watch.Time() > ceiling) return condition();
    PumpOnce();
  }
  return true;
}

void PumpFor(long ms) {
  wxStopWatch watch;
  while (watch.Time() < ms) PumpOnce();
}

void DialogAnswerer::Add(int code) {
  answers_.push_back([code](wxDialog*) { return code; });
}

void DialogAnswerer::Add(Answer answer) { answers_.push_back(answer); }

int DialogAnswerer::Enter(wxDialog* dialog) {
  Seen seen;
  seen.title = std::string(dialog->GetTitle().utf8_str());
  if (wxMessageDialogBase* box = dynamic_cast<wxMessageDialogBase*>(dialog))
    seen.message = std::string(box->GetMessage().utf8_str());
  seen.answer = wxID_NONE;
  if (!answers_.empty()) {
    Answer answer = answers_.front();
    answers_.erase(answers_.begin());
    seen.answer = answer(dialog);
  }
  seen_.push_back(seen);
  return seen.answer;
}
