#ifndef TREVANTO_TESTS_HARNESS_TEST_APP_H_
#define TREVANTO_TESTS_HARNESS_TEST_APP_H_

#include "app/trevanto_app.h"

// The application object of the GUI tests: the registry of the real one,
// without its start-up.
class TestApp : public TrevantoApp {
 public:
  bool OnInit() override;
  // The program's own start-up, for the tests of it.
  bool RunProgramStartUp() { return TrevantoApp::OnInit(); }
  using TrevantoApp::InstallHandshakeTargets;
};

#endif  // TREVANTO_TESTS_HARNESS_TEST_APP_H_
