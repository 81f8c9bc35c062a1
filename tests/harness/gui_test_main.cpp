// Test main of the GUI tests: starts the toolkit (under Xvfb in CI) with a
// test application in place of the program's start-up, then runs the tests
// on the GUI thread with an active event loop.
#include <gtest/gtest.h>

#include <wx/evtloop.h>
#include <wx/filesys.h>
#include <wx/fs_arc.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>

#include "assert_recorder.h"
#include "core/app_data.h"
#include "test_app.h"
#include "test_home.h"

TrevantoApp& wxGetApp() { return *static_cast<TrevantoApp*>(wxApp::GetInstance()); }

bool TestApp::OnInit() {
  // The program's own start-up (frame, splash) is left to the tests that
  // exercise it; every test gets the handlers and the shared data.
  wxFileSystem::AddHandler(new wxArchiveFSHandler);
  wxImage::AddHandler(new wxPNGHandler);
  wxImage::AddHandler(new wxJPEGHandler);
  AppData::Init();
  return true;
}

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new TestHome);
  TestHome::Renew();  // static setup done before the first test sees a home

  wxApp::SetInstance(new TestApp);
  int wx_argc = 1;
  char* wx_argv[] = {argv[0], NULL};
  if (!wxEntryStart(wx_argc, wx_argv)) return 2;
  AssertRecorder::Install();
  // Log messages go to stderr: a log box popping up inside a nested loop
  // (wxExecute, a modal dialog) would wait for a user who is not there.
  delete wxLog::SetActiveTarget(new wxLogStderr);
  if (!wxTheApp->CallOnInit()) return 2;

  int result;
  {
    wxGUIEventLoop loop;
    wxEventLoopActivator activate(&loop);
    result = RUN_ALL_TESTS();
  }
  wxTheApp->OnExit();
  wxEntryCleanup();
  TestHome::Remove();
  return result;
}
