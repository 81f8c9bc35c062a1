// Test main of the tests that need no display.
#include <gtest/gtest.h>

#include <wx/init.h>

#include "assert_recorder.h"
#include "test_home.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new TestHome);
  TestHome::Renew();
  wxInitializer initializer;
  if (!initializer.IsOk()) return 2;
  AssertRecorder::Install();
  const int result = RUN_ALL_TESTS();
  TestHome::Remove();
  return result;
}
