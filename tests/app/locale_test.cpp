// The start-up's language set-up with a system locale that is not installed
// (this machine has only the C locales): no box over the window, and the
// program's catalog for that language is still used. A process of its own:
// the locale is set up once per process.
#include <stdlib.h>

#include <string>

#include <wx/log.h>
#include <wx/translation.h>

#include "test_app.h"
#include "trevanto_test.h"

namespace {

const char kHelpText[] =
    "No device detected! Please try to fix it as below:\n\n 1. Please install iTunes!\n 2. "
    "Please make sure the device is connected to your computer!\n 3. Please restart the "
    "program to try again!\n";

// Restores one environment variable at the end of a scope.
class EnvironmentValue {
 public:
  EnvironmentValue(const char* name, const char* value) : name_(name) {
    const char* old = getenv(name);
    had_ = old != NULL;
    if (had_) old_ = old;
    setenv(name, value, 1);
  }
  ~EnvironmentValue() {
    if (had_)
      setenv(name_, old_.c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  bool had_ = false;
  std::string old_;
};

class LocaleTest : public TrevantoTest {};

TEST_F(LocaleTest, LocaleNotInstalledShowsNoBoxAndKeepsTheCatalog) {
  EnvironmentValue all("LC_ALL", "de_DE.UTF-8");
  EnvironmentValue lang("LANG", "de_DE.UTF-8");
  // The program's own log target: warnings become a box when it flushes.
  wxLog* old_target = wxLog::SetActiveTarget(new wxLogGui);
  DialogAnswerer boxes;
  boxes.Add(wxID_OK);
  static_cast<TestApp&>(wxGetApp()).SelectLanguage(wxLANGUAGE_DEFAULT);
  wxLog::FlushActive();
  PumpFor(200);
  delete wxLog::SetActiveTarget(old_target);
  EXPECT_TRUE(boxes.seen().empty()) << boxes.seen()[0].message;
  // The German catalog is there, so the help text is German.
  EXPECT_NE(wxGetTranslation(kHelpText), kHelpText);
  EXPECT_NE(wxGetTranslation(kHelpText).Find("Kein Ger"), wxNOT_FOUND);
}

}  // namespace
