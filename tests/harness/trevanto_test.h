#ifndef TREVANTO_TESTS_HARNESS_TREVANTO_TEST_H_
#define TREVANTO_TESTS_HARNESS_TREVANTO_TEST_H_

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <wx/dialog.h>
#include <wx/modalhook.h>

#include "assert_recorder.h"
#include "test_home.h"

// Base fixture: a test may not leave toolkit assertions unexamined.
class TrevantoTest : public ::testing::Test {
 protected:
  void TearDown() override {
    const std::vector<std::string> left = AssertRecorder::Take();
    for (const std::string& message : left)
      ADD_FAILURE() << "unexpected toolkit assertion: " << message;
  }
};

// Runs the event loop until `condition` holds or `timeout_ms` passes (times
// TREVANTO_TEST_WAIT_SCALE, which the sanitizer build sets); the result is the
// condition's last value.
// The default is generous: it only runs out when a test fails, and a busy
// two-core machine may take seconds over a window manager's round trip.
bool PumpUntil(const std::function<bool()>& condition, long timeout_ms = 15000);
// Runs the event loop for about `ms` (to show that something does NOT come).
void PumpFor(long ms);
// How many times slower this build runs than the plain one (1, or
// TREVANTO_TEST_WAIT_SCALE): for a bound on how long the program itself may
// take.
long WaitScale();

// Answers modal dialogs (message boxes included) without showing them.
// Each dialog takes the next answer in turn; with none left, the dialog is
// shown for real (a test can then drive it from a timer).
class DialogAnswerer : public wxModalDialogHook {
 public:
  struct Seen {
    std::string title;
    std::string message;  // message boxes only
    int answer;
  };
  // Returns the code ShowModal gives back; wxID_NONE shows the dialog.
  typedef std::function<int(wxDialog*)> Answer;

  DialogAnswerer() { Register(); }
  ~DialogAnswerer() override { Unregister(); }

  void Add(int code);
  void Add(Answer answer);
  const std::vector<Seen>& seen() const { return seen_; }
  size_t pending() const { return answers_.size(); }

 protected:
  int Enter(wxDialog* dialog) override;
  void Exit(wxDialog* dialog) override {}

 private:
  std::vector<Answer> answers_;
  std::vector<Seen> seen_;
};

#endif  // TREVANTO_TESTS_HARNESS_TREVANTO_TEST_H_
