// Every folder and web page the program opens goes to the desktop's opener
// program; a launch that fails is told in one message of the program's own
// that names the folder or the address, never in silence and never in a
// toolkit box. Each command runs with no opener on the PATH, with an opener
// that fails and with one that works; the fake openers record the
// arguments they get.
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <wx/hyperlink.h>
#include <wx/log.h>
#include <wx/uiaction.h>

#include "app/trevanto_app.h"
#include "core/handshake.h"
#include "core/option_data.h"
#include "core/tq_app_path.h"
#include "device_generator.h"
#include "face_hover_util.h"
#include "frame_test_util.h"
#include "platform/desktop/desktop_opener.h"
#include "pointer.h"
#include "test_home.h"
#include "timer_script.h"
#include "window/base/tq_button.h"
#include "window/client/trevanto_frame.h"
#include "window/dialog/about_dialog.h"
#include "window/tool/command_id.h"
#include "window/tool/tool_bar.h"

namespace fs = std::filesystem;

namespace {

TrevantoApp& App() { return wxGetApp(); }

// Keeps every warning and error the toolkit logs: a log box would show
// them to the user.
class LogRecorder : public wxLog {
 public:
  std::vector<std::string> messages;

 protected:
  void DoLogRecord(wxLogLevel level, const wxString& message,
                   const wxLogRecordInfo&) override {
    if (level <= wxLOG_Warning) messages.push_back(Utf8(message));
  }
};

struct Opener {
  const char* name;
  const char* exit_status;  // NULL: no opener on the PATH
};
const Opener kOpeners[] = {
    {"no opener", NULL},
    {"an opener that fails", "4"},
    {"an opener that opens", "0"},
};

std::string FolderFailure(const std::string& folder) {
  return "The folder \"" + folder + "\" could not be opened.";
}
std::string PageFailure(const std::string& url) {
  return "The web page \"" + url + "\" could not be opened.";
}

class DesktopLaunchTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    const char* path = getenv("PATH");
    saved_path_ = path ? path : "";
    bin_ = TestHome::Path() + "/opener-bin";
    record_ = TestHome::Path() + "/opener-record";
    fs::create_directories(bin_);
    setenv("PATH", bin_.c_str(), 1);
    saved_log_ = wxLog::SetActiveTarget(&log_);
  }
  void TearDown() override {
    wxLog::SetActiveTarget(saved_log_);
    setenv("PATH", saved_path_.c_str(), 1);
    TQAppPath::OverrideUrlFilePath(wxEmptyString);
    FrameTest::TearDown();
  }

  // The PATH holds only `opener`'s folder: a shell script that records its
  // arguments, each ended by a NUL, and exits with its status.
  void Install(const Opener& opener) {
    fs::remove(record_);
    fs::remove(bin_ + "/xdg-open");
    if (opener.exit_status == NULL) return;
    const std::string script = bin_ + "/xdg-open";
    std::ofstream(script) << "#!/bin/sh\nprintf '%s\\0' \"$@\" >> '" << record_
                          << "'\nexit " << opener.exit_status << "\n";
    chmod(script.c_str(), 0755);
  }
  std::vector<std::string> Recorded() {
    std::ifstream in(record_, std::ios::binary);
    std::vector<std::string> args;
    std::string arg;
    while (std::getline(in, arg, '\0')) args.push_back(arg);
    return args;
  }

  // Runs `command` with each opener and checks what it launched and told.
  // `answers` answer the dialogs the command shows before it launches
  // (wxID_NONE shows one for real); `target` is what it should open.
  void ExpectLaunches(const std::string& target, const std::string& failure,
                      const std::vector<int>& answers, const std::function<void()>& command) {
    for (const Opener& opener : kOpeners) {
      SCOPED_TRACE(opener.name);
      Install(opener);
      log_.messages.clear();
      const bool opens = opener.exit_status != NULL && std::string(opener.exit_status) == "0";
      std::vector<std::string> told;
      {
        DialogAnswerer boxes;
        for (int answer : answers) boxes.Add(answer);
        boxes.Add(wxID_OK);  // the failure's message, when one comes
        command();
        // The outcome of a running opener comes once it has ended.
        ASSERT_TRUE(PumpUntil([] { return DesktopOpener::Pending() == 0; }, 20000));
        const size_t told_count = answers.size() + (opens ? 0 : 1);
        PumpUntil([&] { return boxes.seen().size() >= told_count; });
        PumpFor(50);  // no event marks that no further message comes
        EXPECT_GE(boxes.seen().size(), answers.size()) << "the command's own dialogs";
        for (size_t i = answers.size(); i < boxes.seen().size(); ++i)
          told.push_back(boxes.seen()[i].message);
      }
      EXPECT_EQ(told, opens ? std::vector<std::string>{} : std::vector<std::string>{failure});
      EXPECT_EQ(Recorded(), opener.exit_status != NULL ? std::vector<std::string>{target}
                                                       : std::vector<std::string>{})
          << "the target goes to the opener as its one argument";
      EXPECT_EQ(log_.messages, std::vector<std::string>{}) << "a toolkit log box would show";
    }
  }

  // The tool bar's commands as the menus send them.
  void Command(int id) {
    wxCommandEvent command(wxEVT_MENU, id);
    command.SetEventObject(App().tool_bar_);
    App().tool_bar_->ProcessWindowEvent(command);
  }
  void WriteUrlFile(const std::string& help, const std::string& purchase,
                    const std::string& support, const std::string& download) {
    WriteUrlText("<o><u><a>" + help + "</a><a>" + purchase + "</a><a>" + support +
                 "</a><a>4</a><a>https://u.example/stem</a><a>" + download + "</a></u></o>");
  }
  void WriteUrlText(const std::string& text) {
    const std::string path = TestHome::Path() + "/option.cfg";
    std::ofstream(path) << text;
    TQAppPath::OverrideUrlFilePath(wxString::FromUTF8(path.c_str()));
  }
  // Opens the About dialog and clicks its link with the real pointer, then
  // its close button; a timer drives the steps, as the test's code waits in
  // the dialog's loop (which holds back queued events meanwhile).
  void ClickTheAboutLink();

  std::string saved_path_;
  std::string bin_;
  std::string record_;
  LogRecorder log_;
  wxLog* saved_log_ = NULL;
};

// File > Open Export Folder: the folder exactly as the option holds it.
TEST_F(DesktopLaunchTest, OpenExportFolderTellsAFailedLaunch) {
  NewFrame();
  struct Case {
    int id;
    wxString OptionConfig::*folder;
    const char* path;
  } cases[] = {
      {ID_MENU_OPEN_MUSIC_FOLDER, &OptionConfig::music_path, "/media/My Music"},
      {ID_MENU_OPEN_PLAYLIST_FOLDER, &OptionConfig::playlist_path,
       "/media/Play;lists $HOME 'x' \xc3\xa4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    OptionData::data_.*c.folder = wxString::FromUTF8(c.path);
    ExpectLaunches(c.path, FolderFailure(c.path), {}, [&] { Command(c.id); });
  }
}

// Help, Purchase and Support Center, and the download page offered when a
// newer version is out.
TEST_F(DesktopLaunchTest, WebPagesTellAFailedLaunch) {
  NewFrame();
  WriteUrlFile("https://h.example/help?a=1&amp;b=2", "https://p.example/k\xc3\xa4uf",
               "https://s.example/", "https://d.example/get");
  struct Case {
    int id;
    const char* url;
  } cases[] = {
      {ID_MENU_HELP, "https://h.example/help?a=1&b=2"},
      {ID_MENU_PURCHASE, "https://p.example/k\xc3\xa4uf"},
      {ID_MENU_SUPPORT_CENTER, "https://s.example/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    ExpectLaunches(c.url, PageFailure(c.url), {}, [&] { Command(c.id); });
  }
  SCOPED_TRACE("download page");
  ExpectLaunches("https://d.example/get", PageFailure("https://d.example/get"),
                 {wxID_YES},  // the new-version question
                 [&] {
                   wxCommandEvent update(wxEVT_CHECK_FOR_UPDATE, 0);
                   update.SetString("99.0.0");
                   frame_->GetEventHandler()->ProcessEvent(update);
                 });
}

// The About dialog shown now, or NULL.
AboutDialog* ShownAbout() {
  for (wxWindow* window : wxTopLevelWindows)
    if (AboutDialog* about = dynamic_cast<AboutDialog*>(window))
      if (about->IsShownOnScreen()) return about;
  return NULL;
}

wxPoint ScreenCentre(wxWindow* window) {
  return window->GetScreenRect().GetPosition() + window->GetSize() / 2;
}

// Ready once the pointer has stayed on `where` for a few ticks (the window
// manager may still be placing the dialog) and may press.
TimerScript::Ready PointerSettledOn(std::function<wxPoint()> where) {
  std::shared_ptr<int> held = std::make_shared<int>(0);
  return [where, held] {
    const wxPoint point = where();
    if (!Pointer::IsAt(point)) {
      *held = 0;
      Pointer::SendMove(point);
      return false;
    }
    return ++*held > 3 && Pointer::MayPress();
  };
}

// Adds the steps that wait for the About dialog and click its link with
// the real pointer; `link` is the link and `presses` the presses that had
// come before the click.
void AddClickOnAboutLink(TimerScript& script, wxHyperlinkCtrl*& link, int& presses) {
  script.Add("about shown", [&link] {
    AboutDialog* about = ShownAbout();
    if (about == NULL) return false;
    for (wxWindow* child : about->panel_->GetChildren())
      if (wxHyperlinkCtrl* found = dynamic_cast<wxHyperlinkCtrl*>(child)) link = found;
    return link != NULL;
  }, nullptr);
  script.Add("pointer on the link", PointerSettledOn([&link] { return ScreenCentre(link); }),
             [&presses] {
               presses = Pointer::presses();
               Pointer::SendClick();
             });
}

// Adds the steps that close the About dialog with its close button.
void AddCloseAbout(TimerScript& script) {
  script.Add("pointer on the close button",
             PointerSettledOn([] { return ScreenCentre(ShownAbout()->close_button_); }),
             [] { Pointer::SendClick(); });
  script.Add("about closed", [] { return ShownAbout() == NULL; }, nullptr);
}

// The scripts' rescue: whatever went wrong, the dialog ends.
void EndAbout() {
  if (AboutDialog* about = ShownAbout()) about->EndModal(wxID_CANCEL);
}

void DesktopLaunchTest::ClickTheAboutLink() {
  // The test's code waits in the dialog's loop; a timer drives the steps.
  TimerScript script(&EndAbout);
  script.set_timeout(15000);
  wxHyperlinkCtrl* link = NULL;
  int presses = 0;
  AddClickOnAboutLink(script, link, presses);
  script.Add("link clicked and launch ended",
             [&] { return Pointer::presses() > presses && DesktopOpener::Pending() == 0; },
             nullptr);
  AddCloseAbout(script);
  script.Run();
  Command(ID_MENU_ABOUT);
  EXPECT_TRUE(PumpUntil([&] { return script.finished(); }));
  EXPECT_EQ(script.failed_step(), "");
}

// The About dialog's link, clicked with the real pointer while the dialog
// is up.
TEST_F(DesktopLaunchTest, AboutLinkTellsAFailedLaunch) {
  NewFrame();
  frame_->Show();
  WriteUrlFile("https://h.example/", "https://p.example/", "https://s.example/support",
               "https://d.example/");
  ExpectLaunches("https://s.example/support", PageFailure("https://s.example/support"),
                 {wxID_NONE},  // the About dialog shows for real
                 [&] { ClickTheAboutLink(); });
}

// A URL file without the page's place, or with an empty one: each page
// that has no web address says so by its name, and nothing is launched.
TEST_F(DesktopLaunchTest, PagesWithoutAWebAddressSaySo) {
  NewFrame();
  frame_->Show();
  Install(kOpeners[2]);  // an opener that opens: nothing may reach it
  const auto check_update = [&] {
    wxCommandEvent update(wxEVT_CHECK_FOR_UPDATE, 0);
    update.SetString("99.0.0");
    frame_->GetEventHandler()->ProcessEvent(update);
  };
  const struct {
    const char* page;
    std::vector<int> answers;  // the dialogs shown before the message
    std::function<void()> command;
  } pages[] = {
      {"Help page", {}, [&] { Command(ID_MENU_HELP); }},
      {"Purchase page", {}, [&] { Command(ID_MENU_PURCHASE); }},
      {"Support Center page", {}, [&] { Command(ID_MENU_SUPPORT_CENTER); }},
      {"download page", {wxID_YES}, check_update},
      {"Product Support Page", {wxID_NONE}, [&] { ClickTheAboutLink(); }},
  };
  const struct {
    const char* name;
    const char* text;
  } files[] = {{"no places", "<o><u></u></o>"},
               {"empty places", "<o><u><a></a><a></a><a></a><a>4</a><a></a><a></a></u></o>"}};
  for (const auto& file : files) {
    SCOPED_TRACE(file.name);
    WriteUrlText(file.text);
    for (const auto& page : pages) {
      SCOPED_TRACE(page.page);
      fs::remove(record_);
      log_.messages.clear();
      DialogAnswerer boxes;
      for (int answer : page.answers) boxes.Add(answer);
      boxes.Add(wxID_OK);
      page.command();
      ASSERT_TRUE(PumpUntil([&] { return boxes.seen().size() > page.answers.size(); }));
      PumpFor(50);  // no event marks that no further message comes
      std::vector<std::string> told;
      for (size_t i = page.answers.size(); i < boxes.seen().size(); ++i)
        told.push_back(boxes.seen()[i].message);
      EXPECT_EQ(told, std::vector<std::string>{std::string("The ") + page.page +
                                               " could not be opened: no web address is "
                                               "set for it."});
      EXPECT_EQ(Recorded(), std::vector<std::string>{}) << "nothing goes to the opener";
      EXPECT_EQ(log_.messages, std::vector<std::string>{});
    }
  }
}

// The failure's message comes while the pointer rests on the About link
// and the link's own tool tip is up: the tip closes as the message opens,
// and moving the pointer over the link under the message brings none back.
TEST_F(DesktopLaunchTest, NoToolTipStaysOverTheFailureMessage) {
  NewFrame();
  frame_->Show();
  WriteUrlFile("https://h.example/", "https://p.example/", "https://s.example/support",
               "https://d.example/");
  // An opener that fails once the test lets it: the tip is up by then.
  const std::string go = TestHome::Path() + "/opener-go";
  fs::remove(go);
  const std::string script = bin_ + "/xdg-open";
  std::ofstream(script) << "#!/bin/sh\nwhile [ ! -e '" << go
                        << "' ]; do /bin/sleep 0.02; done\nexit 4\n";
  chmod(script.c_str(), 0755);

  wxUIActionSimulator keys;
  wxHyperlinkCtrl* link = NULL;
  int presses = 0;
  int ticks = 0;
  bool tip_before = false, tip_at_open = true, tip_came_back = false;
  const auto on_link = [&](int dx) { return ScreenCentre(link) + wxPoint(dx, 0); };
  TimerScript steps(&EndAbout);
  steps.set_timeout(15000);
  AddClickOnAboutLink(steps, link, presses);
  steps.Add("link clicked, opener waiting",
            [&] { return Pointer::presses() > presses && DesktopOpener::Pending() == 1; },
            nullptr);
  // The press closed the tip; a hand resting on the link brings it back.
  steps.Add("tip up again", [&] {
    if (ToolTipShown()) return true;
    if (++ticks % 25 == 0) Pointer::SendMove(on_link(ticks / 25 % 2));
    return false;
  }, [&] {
    tip_before = true;
    std::ofstream(go) << "go";
  });
  steps.Add("message shown", &MessageBoxShown, [&] {
    tip_at_open = ToolTipShown();
    ticks = 0;
  });
  steps.Add("pointer moved on the link under the message", [&] {
    if (ticks % 10 == 0) Pointer::SendMove(on_link(ticks / 10 % 2 + 2));
    tip_came_back = tip_came_back || ToolTipShown();
    return ++ticks > 80;
  }, [&] { keys.Char(WXK_RETURN); });
  steps.Add("message closed", [] { return !MessageBoxShown(); }, nullptr);
  AddCloseAbout(steps);
  steps.Run();
  Command(ID_MENU_ABOUT);
  EXPECT_TRUE(PumpUntil([&] { return steps.finished(); }, 60000));
  EXPECT_EQ(steps.failed_step(), "");
  EXPECT_TRUE(tip_before);
  EXPECT_FALSE(tip_at_open) << "the link's tool tip stayed over the message";
  EXPECT_FALSE(tip_came_back) << "a tool tip came back over the message";
  EXPECT_TRUE(PumpUntil([] { return DesktopOpener::Pending() == 0; }));
}

// "Yes" to the finished question opens the export folder.
TEST_F(DesktopLaunchTest, YesAfterAnExportTellsAFailedLaunch) {
  devgen::DeviceSpec plan;
  plan.id = "phone";
  plan.songs = 1;
  ShowDevice(plan, {});
  const std::string music = TestHome::DocumentsDir() + "/Out/Music";
  OptionData::data_.select_folder = false;
  OptionData::data_.show_finished = true;
  OptionData::data_.copy_rule = COPY_RULE_REPLACE;
  OptionData::data_.music_path = wxString::FromUTF8(music.c_str());
  ExpectLaunches(music, FolderFailure(music), {wxID_YES}, [&] {
    Command(ID_MENU_EXPORT_MUSIC);
    ASSERT_TRUE(PumpUntil([] { return Handshake::WaitForWorkers(0); }, 20000));
  });
}

}  // namespace
