// Export commands on the real main window: the progress dialog, the
// file-exists question and the completion offer, with a real export thread
// copying off a simulated device into the test's home.
#include <chrono>
#include <filesystem>
#include <functional>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <wx/dirdlg.h>
#include <wx/eventfilter.h>
#include <wx/msgdlg.h>
#include <wx/progdlg.h>
#include <wx/stattext.h>
#include <wx/stopwatch.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>
#include <wx/dataview.h>
#include <wx/treectrl.h>

#include "app/trevanto_app.h"
#include "core/app_data.h"
#include "core/catalog_id.h"
#include "core/device/export_catalog_info.h"
#include "core/handshake.h"
#include "core/option_data.h"
#include "core/thread_event_id.h"
#include "core/workers.h"
#include "device_generator.h"
#include "device_pipe.h"
#include "dialog_driver.h"
#include "frame_test_util.h"
#include "pointer.h"
#include "window/client/device_content_view.h"
#include "window/client/left_pane.h"
#include "window/client/right_pane.h"
#include "window/client/trevanto_frame.h"
#include "window/dialog/file_exist_dialog.h"
#include "window/launch/launcher.h"
#include "window/tool/command_id.h"
#include "window/tool/export_run.h"
#include "window/tool/tool_bar.h"

namespace fs = std::filesystem;

namespace {

TrevantoApp& App() { return wxGetApp(); }

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

// Every file under `root`, relative.
std::set<std::string> Files(const std::string& root) {
  std::set<std::string> files;
  std::error_code error;
  for (fs::recursive_directory_iterator it(root, error), end; !error && it != end;
       it.increment(error))
    if (it->is_regular_file()) files.insert(fs::relative(it->path(), root).string());
  return files;
}

std::vector<std::string> launched;
bool RecordLaunch(const wxString& folder) {
  launched.push_back(Utf8(folder));
  return true;
}

bool ExportEnded() { return Handshake::WaitForWorkers(0); }

// What the progress dialog showed when each export event arrived, that is
// after the handlers of the events before it.
class ProgressProbe : public wxEventFilter {
 public:
  struct Sample {
    int id;
    bool dialog;
    int value;
    std::string message;
  };
  ProgressProbe() { wxEvtHandler::AddFilter(this); }
  ~ProgressProbe() override { wxEvtHandler::RemoveFilter(this); }
  int FilterEvent(wxEvent& event) override {
    if (event.GetEventType() != wxEVT_THREAD || event.GetId() < ID_UPDATE_CURRENT_EXPORT_FILE ||
        event.GetId() > ID_EXPORT_COMPLETE)
      return Event_Skip;
    wxProgressDialog* dialog = App().progress_dialog_;
    samples.push_back(Sample{event.GetId(), dialog != NULL, dialog ? dialog->GetValue() : -1,
                             dialog ? ShownMessage(dialog) : ""});
    return Event_Skip;
  }
  int Count(int id) const {
    int n = 0;
    for (const Sample& s : samples) n += s.id == id;
    return n;
  }
  // The message as the user reads it, on the dialog's shown text (its own,
  // or a line that stands in for it).
  static std::string ShownMessage(wxProgressDialog* dialog) {
    for (wxWindow* child : dialog->GetChildren())
      if (wxStaticTextBase* text = dynamic_cast<wxStaticTextBase*>(child))
        if (text->IsShown() && (text->GetLabelText().StartsWith("Exporting") ||
                                text->GetLabelText().StartsWith(" ")))
          return Utf8(text->GetLabelText());
    return "";
  }
  std::vector<Sample> samples;
};

class ExportUiTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    OptionData::data_.select_folder = false;
    OptionData::data_.show_finished = false;
    OptionData::data_.copy_rule = COPY_RULE_ASK_ME;
    OptionData::data_.apply_to_all_rule = COPY_RULE_ASK_ME;
    out_ = TestHome::DocumentsDir() + "/Out";
    const std::vector<std::pair<wxString*, const char*>> folders = {
        {&OptionData::data_.music_path, "Music"},
        {&OptionData::data_.movie_path, "Movies"},
        {&OptionData::data_.tv_show_path, "TV"},
        {&OptionData::data_.podcast_path, "Podcasts"},
        {&OptionData::data_.audiobook_path, "Audiobooks"},
        {&OptionData::data_.book_path, "Books"},
        {&OptionData::data_.ringtone_path, "Ringtones"},
        {&OptionData::data_.playlist_path, "Playlists"},
        {&OptionData::data_.voice_memo_path, "Memos"},
        {&OptionData::data_.camera_roll_path, "CameraRoll"},
        {&OptionData::data_.photo_path, "Photos"}};
    for (const auto& folder : folders)
      *folder.first = wxString::FromUTF8((out_ + "/" + folder.second).c_str());
    launched.clear();
    Launcher::SetFolderLauncher(&RecordLaunch);
  }

  // The real window on a device made from `plan`, its scan ended.
  void Start(devgen::DeviceSpec plan) {
    plan.id = "phone";
    plan.name = "Phone";
    ASSERT_TRUE(devgen::WriteDevice(TestHome::DevicesDir(), plan));
    NewFrame();
    frame_->Show();
    // The scan's thread and the picture loaders it starts have ended too:
    // a test may count the threads that are still running.
    ASSERT_TRUE(PumpUntil([&] {
      return ScanEnded() && !ChooserNames().empty() && Handshake::WaitForWorkers(0);
    }, 10000));
  }

  void Command(int id) {
    wxCommandEvent command(wxEVT_MENU, id);
    command.SetEventObject(App().tool_bar_);
    App().tool_bar_->ProcessWindowEvent(command);
  }

  // Runs a command that starts an export and waits until the thread ended.
  void Export(int id) {
    Command(id);
    ASSERT_TRUE(PumpUntil(ExportEnded, 20000)) << "the export did not end";
    // The thread waited for the completion's handler; its dialog goes later.
    ASSERT_TRUE(PumpUntil(ProgressDialogGone));
  }

  std::string Music(const std::string& name) const { return out_ + "/Music/" + name; }
  std::string DeviceFile(const std::string& path) const {
    return ReadFile(devgen::DeviceFilePath(TestHome::DevicesDir(), "phone", path));
  }

  // Presses the dialog's close box from the keyboard (the window manager's
  // Alt+F4) until `done` holds. A busy display can lose the keys: they go
  // again after a second while the dialog still has the focus, so they never
  // close another window.
  static bool PressCloseBox(wxProgressDialog* dialog, const std::function<bool()>& done) {
    wxUIActionSimulator input;
    wxStopWatch since_keys;
    bool sent = false;
    return PumpUntil([&] {
      if (done()) return true;
      wxWindow* focus = wxWindow::FindFocus();
      if (App().progress_dialog_ == dialog && focus &&
          wxGetTopLevelParent(focus) == dialog && (!sent || since_keys.Time() > 1000)) {
        input.Char(WXK_F4, wxMOD_ALT);
        sent = true;
        since_keys.Start();
      }
      return false;
    }, 10000);
  }

  // Clicks the progress dialog's Cancel button while the dialog is there;
  // false when it went first (its run ended before the click), so that a
  // slow display fails the test instead of touching a destroyed window.
  static bool ClickCancel(wxProgressDialog* dialog) {
    wxWeakRef<wxProgressDialog> alive(dialog);
    wxWindow* cancel = dialog->FindWindow(wxID_CANCEL);
    if (!cancel) return false;
    // The window manager may still be placing the dialog: follow its centre.
    const bool there = PumpUntil([&] {
      if (!alive) return true;
      const wxRect rect = cancel->GetScreenRect();
      const bool moved =
          Pointer::MoveTo(wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2));
      return !alive || (moved && cancel->GetScreenRect() == rect);
    });
    return there && alive && Pointer::Click();
  }

  static bool ProgressDialogGone() {
    if (App().progress_dialog_ != NULL) return false;
    for (wxWindow* window : wxTopLevelWindows)
      if (dynamic_cast<wxProgressDialog*>(window)) return false;
    return true;
  }

  std::string out_;
};

// Export All Music: one item per song, named by title; the dialog follows
// the items and the bar, never reaching its end, and goes with completion.
TEST_F(ExportUiTest, ExportAllMusicShowsProgressAndWritesEverySong) {
  devgen::DeviceSpec plan;
  plan.songs = 3;
  plan.song_bytes = (5 << 20) / 2;  // three chunks each
  Start(plan);
  // Each report its own round trip, so that each is seen: a run this fast
  // otherwise sends only a frame's newest.
  App().tool_bar_->export_run().SetProgressFrame(std::chrono::milliseconds(0));
  ProgressProbe probe;
  DialogAnswerer boxes;
  boxes.Add(wxID_NO);  // taken only by a completion question, which must not come
  Export(ID_MENU_EXPORT_MUSIC);

  EXPECT_EQ(Files(out_), (std::set<std::string>{"Music/Song 0001.mp3", "Music/Song 0002.mp3",
                                                "Music/Song 0003.mp3"}));
  EXPECT_TRUE(ReadFile(Music("Song 0002.mp3")) == DeviceFile("/Media/Music/F01/S0002.mp3"));

  ASSERT_FALSE(probe.samples.empty());
  EXPECT_EQ(probe.Count(ID_EXPORT_COMPLETE), 1);
  std::vector<std::string> texts;
  std::set<int> shown;
  for (size_t i = 1; i < probe.samples.size(); ++i) {
    const ProgressProbe::Sample& s = probe.samples[i];
    ASSERT_TRUE(s.dialog) << "event " << i;
    shown.insert(s.value);
    // The text of an item shows from the event after its 146.
    if (probe.samples[i - 1].id == ID_UPDATE_CURRENT_EXPORT_FILE) texts.push_back(s.message);
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"Exporting 1 of 3 files: Song 0001",
                                             "Exporting 2 of 3 files: Song 0002",
                                             "Exporting 3 of 3 files: Song 0003"}));
  // Chunks of 1 MiB of 2.5 MiB, then the end twice (last chunk, end report).
  EXPECT_EQ(shown, (std::set<int>{0, 4000, 8000, 9999}));
  EXPECT_EQ(probe.samples.back().value, 9999);

  EXPECT_TRUE(PumpUntil(ProgressDialogGone));
  EXPECT_TRUE(boxes.seen().empty());
  EXPECT_TRUE(launched.empty());
}

// The step of the bar for each value the thread may post, and the message
// of the current item with a "&" in it, shown as it is.
TEST_F(ExportUiTest, ProgressValuesMapOntoTheBar) {
  Start(devgen::DeviceSpec());
  wxProgressDialog* dialog = ExportRun::NewDialog(frame_);
  App().progress_dialog_ = dialog;
  struct Case {
    int posted;
    int shown;
  } cases[] = {{0, 0},     {5000, 5000}, {9999, 9999}, {10000, 9999},
               {10001, 0}, {-5, 0},      {7, 7}};
  for (const Case& c : cases) {
    wxThreadEvent step(wxEVT_THREAD, ID_UPDATE_CURRENT_PROGRESS_STEP);
    step.SetInt(c.posted);
    App().tool_bar_->ProcessWindowEvent(step);
    EXPECT_EQ(dialog->GetValue(), c.shown) << "posted " << c.posted;
  }
  wxThreadEvent current(wxEVT_THREAD, ID_UPDATE_CURRENT_EXPORT_FILE);
  current.SetString("Exporting 1 of 1 file: Rock & Roll");
  App().tool_bar_->ProcessWindowEvent(current);
  EXPECT_EQ(ProgressProbe::ShownMessage(dialog), "Exporting 1 of 1 file: Rock & Roll");
  EXPECT_EQ(dialog->GetValue(), 7);

  // After a stop the events leave the dialog alone.
  AppData::stop_export_device_file_ = true;
  wxThreadEvent late(wxEVT_THREAD, ID_UPDATE_CURRENT_PROGRESS_STEP);
  late.SetInt(300);
  App().tool_bar_->ProcessWindowEvent(late);
  EXPECT_EQ(dialog->GetValue(), 7);
  AppData::stop_export_device_file_ = false;

  wxThreadEvent complete(wxEVT_THREAD, ID_EXPORT_COMPLETE);
  App().tool_bar_->ProcessWindowEvent(complete);
  EXPECT_TRUE(PumpUntil(ProgressDialogGone));
}

// Completion offers the folder of the last item; only Yes opens it.
TEST_F(ExportUiTest, CompletionOffersToOpenTheFolder) {
  devgen::DeviceSpec plan;
  plan.songs = 2;
  Start(plan);
  OptionData::data_.show_finished = true;
  struct Case {
    int answer;
    std::vector<std::string> opened;
  } cases[] = {{wxID_YES, {out_ + "/Music"}}, {wxID_NO, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    launched.clear();
    fs::remove_all(out_);
    DialogAnswerer boxes;
    boxes.Add([&](wxDialog*) {
      // Asked once the progress dialog has gone.
      EXPECT_EQ(App().progress_dialog_, nullptr);
      return c.answer;
    });
    Export(ID_MENU_EXPORT_MUSIC);
    ASSERT_EQ(boxes.seen().size(), 1u);
    EXPECT_EQ(boxes.seen()[0].message,
              "Export finished! Would you like to open the export folder now?");
    EXPECT_EQ(launched, c.opened);
    EXPECT_TRUE(PumpUntil(ProgressDialogGone));
  }
}

// Existing destinations: each question answered with the pointer in the
// real dialog. Skip keeps the old file, Replace puts the new copy in its
// place, Rename adds a numbered copy, the close box skips.
TEST_F(ExportUiTest, EachConflictAnsweredInTheDialog) {
  devgen::DeviceSpec plan;
  plan.songs = 4;
  Start(plan);
  fs::create_directories(out_ + "/Music");
  for (int i = 1; i <= 4; ++i) devgen::WriteFile(Music("Song 000" + std::to_string(i) + ".mp3"), "old");

  const int buttons[] = {ID_SKIP_BUTTON, ID_REPLACE_BUTTON, ID_RENAME_BUTTON, 0};
  std::vector<std::unique_ptr<DialogDriver>> drivers;
  std::vector<std::string> messages;
  DialogAnswerer dialogs;
  for (int button : buttons) {
    dialogs.Add([&, button](wxDialog* dialog) {
      for (wxWindow* child : dialog->GetChildren())
        if (wxStaticText* text = dynamic_cast<wxStaticText*>(child))
          messages.push_back(Utf8(text->GetLabelText()));
      drivers.emplace_back(new DialogDriver);
      drivers.back()->Start(dialog, 0, button);
      return wxID_NONE;
    });
  }
  Export(ID_MENU_EXPORT_MUSIC);

  ASSERT_EQ(dialogs.seen().size(), 4u);
  for (const auto& driver : drivers) EXPECT_EQ(driver->failed(), "");
  EXPECT_EQ(dialogs.seen()[0].title, "File exist");
  ASSERT_EQ(messages.size(), 4u);
  wxString first = wxString::FromUTF8(
      ("This file or directory \"" + Music("Song 0001.mp3") + "\" already exists.").c_str());
  // Where the lines break depends on the letters of the test's folder name;
  // the whole path is shown.
  wxString joined = wxString::FromUTF8(messages[0].c_str());
  joined.Replace("\n", "");
  EXPECT_EQ(Utf8(joined), Utf8(first));

  EXPECT_EQ(Files(out_ + "/Music"),
            (std::set<std::string>{"Song 0001.mp3", "Song 0002.mp3", "Song 0003.mp3",
                                   "Song 0003 (1).mp3", "Song 0004.mp3"}));
  EXPECT_EQ(ReadFile(Music("Song 0001.mp3")), "old");
  EXPECT_TRUE(ReadFile(Music("Song 0002.mp3")) == DeviceFile("/Media/Music/F01/S0002.mp3"));
  EXPECT_EQ(ReadFile(Music("Song 0003.mp3")), "old");
  EXPECT_EQ(ReadFile(Music("Song 0003 (1).mp3")), DeviceFile("/Media/Music/F02/S0003.mp3"));
  EXPECT_EQ(ReadFile(Music("Song 0004.mp3")), "old");
  EXPECT_EQ(OptionData::data_.apply_to_all_rule, COPY_RULE_ASK_ME);
}

// "Apply to all" at the first question answers the rest of the run; the
// next run asks again.
TEST_F(ExportUiTest, ApplyToAllAnswersTheRestOfTheRun) {
  devgen::DeviceSpec plan;
  plan.songs = 3;
  Start(plan);
  fs::create_directories(out_ + "/Music");
  for (int i = 1; i <= 3; ++i) devgen::WriteFile(Music("Song 000" + std::to_string(i) + ".mp3"), "old");

  DialogDriver driver;
  {
    DialogAnswerer dialogs;
    dialogs.Add([&](wxDialog* dialog) {
      driver.Start(dialog, ID_APPLY_TO_ALL_CHECK_BOX, ID_RENAME_BUTTON);
      return wxID_NONE;
    });
    dialogs.Add(COPY_RULE_SKIP);  // a second question would take this
    Export(ID_MENU_EXPORT_MUSIC);
    EXPECT_EQ(driver.failed(), "");
    EXPECT_EQ(dialogs.seen().size(), 1u);
  }
  EXPECT_EQ(OptionData::data_.apply_to_all_rule, COPY_RULE_RENAME);
  EXPECT_EQ(Files(out_ + "/Music"),
            (std::set<std::string>{"Song 0001.mp3", "Song 0002.mp3", "Song 0003.mp3",
                                   "Song 0001 (1).mp3", "Song 0002 (1).mp3",
                                   "Song 0003 (1).mp3"}));

  DialogAnswerer again;
  for (int i = 0; i < 3; ++i) again.Add(COPY_RULE_SKIP);
  Export(ID_MENU_EXPORT_MUSIC);
  EXPECT_EQ(again.seen().size(), 3u);
  EXPECT_EQ(Files(out_ + "/Music").size(), 6u);
}

// Cancel in the progress dialog, or its close box, during a slowed copy:
// the dialog goes, the copy stops, no completion comes and no partial file
// is left.
TEST_F(ExportUiTest, CancelOrCloseStopsTheExport) {
  devgen::DeviceSpec plan;
  plan.songs = 4;  // eight seconds in all, time enough for a busy display
  plan.song_bytes = 16 << 20;
  plan.copy_rate = 8 << 20;  // 1 MiB chunks of 1/8 s
  Start(plan);
  OptionData::data_.show_finished = true;
  for (bool close_box : {false, true}) {
    SCOPED_TRACE(close_box ? "close box" : "Cancel");
    fs::remove_all(out_);
    ThreadEventCounter events;
    DialogAnswerer boxes;
    boxes.Add(wxID_NO);  // a completion question would take this
    Command(ID_MENU_EXPORT_MUSIC);
    wxProgressDialog* dialog = App().progress_dialog_;
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(PumpUntil([&] {
      return App().progress_dialog_ == dialog && dialog->GetValue() > 0;
    }, 10000));
    if (close_box) {
      ASSERT_TRUE(PressCloseBox(dialog, ExportEnded));
    } else {
      ASSERT_TRUE(ClickCancel(dialog)) << "the run ended before Cancel was pressed";
    }
    ASSERT_TRUE(PumpUntil(ExportEnded, 10000));
    EXPECT_TRUE(PumpUntil(ProgressDialogGone));
    PumpUntil([&] { return events.Count(ID_UPDATE_CURRENT_EXPORT_FILE) >= 1; });
    PumpFor(100);  // no event marks that no completion comes late
    EXPECT_TRUE(AppData::stop_export_device_file_);
    EXPECT_EQ(events.Count(ID_EXPORT_COMPLETE), 0);
    EXPECT_EQ(events.Count(ID_UPDATE_CURRENT_EXPORT_FILE), 1);
    EXPECT_TRUE(boxes.seen().empty());
    EXPECT_EQ(Files(out_), std::set<std::string>());
  }
}

// A named pipe stands where the first song should be, the second copies
// slowly: the pipe is an item that failed at once, and the run goes on.
// Cancel, or the close box while the copy is under way, ends the run
// without a completion; the close box takes the dialog away at once and
// the window goes on answering while the copy still runs, and no second
// export starts before the first has ended.
TEST_F(ExportUiTest, PipedSongFailsAndAStopNeverWaitsForTheCopy) {
  devgen::DeviceSpec plan;
  plan.songs = 2;
  plan.song_bytes = 1 << 20;  // one chunk
  // A chunk of about ten seconds: the click on Cancel must land inside it
  // also on a loaded machine under the sanitizers.
  plan.copy_rate = 100 << 10;
  Start(plan);
  DevicePipe pipe(
      devgen::DeviceFilePath(TestHome::DevicesDir(), "phone", "/Media/Music/F00/S0001.mp3"));
  ASSERT_TRUE(pipe.ok());
  OptionData::data_.show_finished = true;
  for (bool close_box : {false, true}) {
    SCOPED_TRACE(close_box ? "close box" : "Cancel");
    fs::remove_all(out_);
    ThreadEventCounter events;
    DialogAnswerer boxes;
    boxes.Add(wxID_NO);  // a completion question would take this
    Command(ID_MENU_EXPORT_MUSIC);
    wxProgressDialog* dialog = App().progress_dialog_;
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(PumpUntil([&] {
      return App().progress_dialog_ == dialog &&
             ProgressProbe::ShownMessage(dialog) == "Exporting 2 of 2 files: Song 0002";
    }, 10000)) << "the first song's copy waits on the pipe";
    const int steps = events.Count(ID_UPDATE_CURRENT_PROGRESS_STEP);
    // Ticks of the window's loop after the dialog went, while the copy of
    // the chunk it went in was still under way.
    int ticks = 0;
    wxEvtHandler ticker;
    wxTimer timer(&ticker);
    ticker.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
      if (ProgressDialogGone() && events.Count(ID_UPDATE_CURRENT_PROGRESS_STEP) == steps) ++ticks;
    });
    timer.Start(20);
    if (close_box) {
      ASSERT_TRUE(PressCloseBox(dialog, ProgressDialogGone));
      EXPECT_EQ(events.Count(ID_UPDATE_CURRENT_PROGRESS_STEP), steps);
      // A second export waits for the first to have ended.
      DialogAnswerer refusal;
      refusal.Add(wxID_OK);
      Command(ID_MENU_EXPORT_MUSIC);
      ASSERT_EQ(refusal.seen().size(), 1u);
      EXPECT_EQ(refusal.seen()[0].message, "The export could not be started.");
      EXPECT_EQ(App().progress_dialog_, nullptr);
    } else {
      ASSERT_TRUE(ClickCancel(dialog)) << "the song was copied before Cancel was pressed";
    }
    ASSERT_TRUE(PumpUntil(ExportEnded, 30000));
    timer.Stop();
    if (close_box) {
      EXPECT_GE(ticks, 10) << "the window waited for the copy";
    }
    EXPECT_TRUE(PumpUntil(ProgressDialogGone));
    PumpUntil([&] { return events.Count(ID_UPDATE_CURRENT_EXPORT_FILE) >= 2; });
    PumpFor(100);  // no event marks that no completion comes late
    EXPECT_TRUE(AppData::stop_export_device_file_);
    EXPECT_EQ(events.Count(ID_EXPORT_COMPLETE), 0);
    EXPECT_EQ(events.Count(ID_UPDATE_CURRENT_EXPORT_FILE), 2);
    EXPECT_TRUE(boxes.seen().empty());
    EXPECT_EQ(Files(out_), std::set<std::string>());
  }
}

// A request passed to the export start and deleted when the folder dialog
// is cancelled.
class CountedRequest : public ExportCatalogInfo {
 public:
  explicit CountedRequest(bool* deleted) : deleted_(deleted) {}
  ~CountedRequest() override { *deleted_ = true; }

 private:
  bool* deleted_;
};

// A request for the first song of a generated device.
CountedRequest* FirstSongRequest(bool* deleted) {
  CountedRequest* request = new CountedRequest(deleted);
  request->catalog_id_ = CATALOG_MUSIC;
  ExportItemInfo* item = new ExportItemInfo;
  item->path_ = "/Media/Music/F00/S0001.mp3";
  item->title_ = "Song 0001";
  request->items_.Add(item);
  return request;
}

// What the native chooser stores when the user accepts a folder; the
// answered dialog never runs the chooser.
// The dialog is no ChosenPath: the member is reached through a pointer to
// it, not by casting the dialog down.
struct ChosenPath : wxDirDialog {
  static void Set(wxDirDialog* dialog, const wxString& path) {
    ASSERT_NE(dialog, nullptr);
    dialog->*(&ChosenPath::m_path) = path;
  }
};

// With "select folder" the user picks the folder; cancelling the choice
// starts nothing and deletes the request.
TEST_F(ExportUiTest, FolderChoice) {
  devgen::DeviceSpec plan;
  plan.songs = 1;
  Start(plan);
  OptionData::data_.select_folder = true;
  OptionData::data_.apply_to_all_rule = COPY_RULE_SKIP;
  const wxString option_folder = OptionData::data_.music_path;

  bool deleted = false;
  CountedRequest* request = FirstSongRequest(&deleted);
  {
    DialogAnswerer dialogs;
    wxString message;
    dialogs.Add([&](wxDialog* dialog) {
      if (wxDirDialog* chooser = dynamic_cast<wxDirDialog*>(dialog))
        message = chooser->GetMessage();
      return wxID_CANCEL;
    });
    App().tool_bar_->TQExportDeviceFileByCatalog(request);
    ASSERT_EQ(dialogs.seen().size(), 1u);
    EXPECT_EQ(Utf8(message), "Select export folder");
  }
  EXPECT_TRUE(deleted);
  EXPECT_EQ(App().progress_dialog_, nullptr);
  EXPECT_TRUE(ExportEnded());
  EXPECT_EQ(OptionData::data_.apply_to_all_rule, COPY_RULE_SKIP);
  EXPECT_EQ(OptionData::data_.music_path, option_folder);

  const std::string chosen = TestHome::DocumentsDir() + "/Chosen";
  fs::create_directories(chosen);
  DialogAnswerer dialogs;
  dialogs.Add([&](wxDialog* dialog) {
    ChosenPath::Set(dynamic_cast<wxDirDialog*>(dialog), wxString::FromUTF8(chosen.c_str()));
    return wxID_OK;
  });
  Export(ID_MENU_EXPORT_MUSIC);
  EXPECT_EQ(Files(chosen), std::set<std::string>{"Song 0001.mp3"});
  EXPECT_FALSE(fs::exists(out_ + "/Music"));
  EXPECT_EQ(OptionData::data_.music_path, option_folder);
  EXPECT_EQ(OptionData::data_.apply_to_all_rule, COPY_RULE_ASK_ME);
}

// Closing the main window while the progress dialog is up: the export
// stops, the windows all go and nothing is left waiting.
TEST_F(ExportUiTest, ClosingTheWindowDuringAnExport) {
  devgen::DeviceSpec plan;
  plan.songs = 1;
  plan.song_bytes = 16 << 20;
  plan.copy_rate = 8 << 20;
  Start(plan);
  ThreadEventCounter events;
  Command(ID_MENU_EXPORT_MUSIC);
  ASSERT_NE(App().progress_dialog_, nullptr);
  ASSERT_TRUE(PumpUntil([&] { return events.Count(ID_UPDATE_CURRENT_PROGRESS_STEP) > 0; },
                        10000));
  frame_->Close(true);
  ASSERT_TRUE(PumpUntil([] { return wxTopLevelWindows.empty(); }));
  frame_ = NULL;
  EXPECT_EQ(App().progress_dialog_, nullptr);
  EXPECT_TRUE(Workers::Finish(5000));
  PumpFor(100);  // the workers are gone; no event marks that no completion comes late
  EXPECT_EQ(events.Count(ID_EXPORT_COMPLETE), 0);
  EXPECT_EQ(Files(out_), std::set<std::string>());
}

}  // namespace

namespace {

// Whole categories and groups from the device trees, each into its option
// folder, groups as sub-folders; a group entry of the navigation pop-up
// exports only its group.
TEST_F(ExportUiTest, CategoriesAndGroupsFromTheDeviceTrees) {
  devgen::DeviceSpec plan;
  plan.songs = 4;
  plan.playlists = 2;
  plan.playlist_length = 3;
  plan.books = 2;
  plan.book_catalogs = 2;
  plan.camera_roll = 2;
  Start(plan);
  plist_t second_playlist = NULL;
  {
    const DeviceRecord& record =
        AppData::current_device_list_.records[AppData::current_device_list_.current];
    second_playlist = plist_array_get_item(record.playlist_list, 1);
  }
  ASSERT_NE(second_playlist, nullptr);
  struct Case {
    int id;
    plist_t group;  // the pop-up's group, else NULL
    std::set<std::string> files;
  } cases[] = {
      {ID_MENU_EXPORT_PLAYLIST, NULL,
       {"Playlists/Playlist 1/Song 0001.mp3", "Playlists/Playlist 1/Song 0002.mp3",
        "Playlists/Playlist 1/Song 0003.mp3", "Playlists/Playlist 2/Song 0002.mp3",
        "Playlists/Playlist 2/Song 0003.mp3", "Playlists/Playlist 2/Song 0004.mp3"}},
      {ID_MENU_EXPORT_SUB_PLAYLIST, second_playlist,
       {"Playlists/Playlist 2/Song 0002.mp3", "Playlists/Playlist 2/Song 0003.mp3",
        "Playlists/Playlist 2/Song 0004.mp3"}},
      {ID_MENU_EXPORT_BOOK, NULL, {"Books/Catalog 1/Book 1.epub", "Books/Catalog 2/Book 2.epub"}},
      {ID_MENU_EXPORT_CAMERA_ROLL, NULL, {"CameraRoll/IMG_0001.JPG", "CameraRoll/IMG_0002.JPG"}},
      {ID_MENU_EXPORT_MOVIE, NULL, {}},  // an empty category starts nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    fs::remove_all(out_);
    if (c.group) {
      std::unique_ptr<wxMenu> menu(
          App().left_pane_->CreateNavigationPopupMenu(CATALOG_SUB_PLAYLIST, c.group));
      wxCommandEvent command(wxEVT_MENU, c.id);
      menu->ProcessEvent(command);
      ASSERT_TRUE(PumpUntil(ExportEnded, 20000));
    } else {
      Export(c.id);
    }
    if (c.files.empty()) {
      EXPECT_EQ(App().progress_dialog_, nullptr);
    }
    EXPECT_TRUE(PumpUntil(ProgressDialogGone));
    EXPECT_EQ(Files(out_), c.files);
  }
}

}  // namespace

namespace {

wxTreeItemId NodeNamed(const std::string& prefix) {
  wxTreeCtrl* tree = App().navigation_tree_ctrl_;
  wxTreeItemIdValue cookie;
  for (wxTreeItemId child = tree->GetFirstChild(tree->GetRootItem(), cookie); child.IsOk();
       child = tree->GetNextChild(tree->GetRootItem(), cookie))
    if (Utf8(tree->GetItemText(child)).rfind(prefix, 0) == 0) return child;
  return wxTreeItemId();
}

// Export Checked takes the checked rows of the shown list; the Export button
// falls back to every row, and away from the content page to all Music.
TEST_F(ExportUiTest, CheckedRowsAndTheExportButton) {
  devgen::DeviceSpec plan;
  plan.songs = 3;
  Start(plan);
  auto button = [&] {
    wxCommandEvent click(wxEVT_BUTTON, ID_EXPORT_BUTTON);
    App().tool_bar_->ProcessWindowEvent(click);
    ASSERT_TRUE(PumpUntil(ExportEnded, 20000));
  };
  const std::set<std::string> all = {"Music/Song 0001.mp3", "Music/Song 0002.mp3",
                                     "Music/Song 0003.mp3"};
  // The device page: all Music.
  button();
  EXPECT_EQ(Files(out_), all);

  const wxTreeItemId music = NodeNamed("Music");
  ASSERT_TRUE(music.IsOk());
  App().navigation_tree_ctrl_->SelectItem(music);
  ASSERT_TRUE(PumpUntil([] { return App().right_pane_->TQIsShown(VIEW_DEVICE_CONTENT); }));
  wxDataViewListCtrl* list = App().public_list_view_;
  ASSERT_EQ(list->GetItemCount(), 3);
  for (int row = 0; row < 3; ++row) list->SetToggleValue(false, row, 0);

  fs::remove_all(out_);
  Command(ID_MENU_EXPORT_CHECKED);  // nothing checked: nothing happens
  EXPECT_EQ(App().progress_dialog_, nullptr);
  EXPECT_TRUE(ExportEnded());
  button();  // nothing checked: every row
  EXPECT_EQ(Files(out_), all);

  fs::remove_all(out_);
  list->SetToggleValue(true, 1, 0);
  Export(ID_MENU_EXPORT_CHECKED);
  EXPECT_EQ(Files(out_), std::set<std::string>{"Music/Song 0002.mp3"});
  fs::remove_all(out_);
  button();
  EXPECT_EQ(Files(out_), std::set<std::string>{"Music/Song 0002.mp3"});
}

}  // namespace

namespace {

// When the export thread cannot be made or started, the progress dialog
// goes and the user is told; the request is deleted and nothing runs.
TEST_F(ExportUiTest, AnExportThatCannotStartSaysSo) {
  devgen::DeviceSpec plan;
  plan.songs = 1;
  Start(plan);
  ExportRun& run = App().tool_bar_->export_run();
  for (ExportRun::StartFault fault : {ExportRun::FAIL_CREATE, ExportRun::FAIL_RUN}) {
    SCOPED_TRACE(fault);
    run.SetStartFault(fault);
    bool deleted = false;
    CountedRequest* request = FirstSongRequest(&deleted);
    DialogAnswerer boxes;
    bool dialog_shown = true;
    boxes.Add([&](wxDialog*) {
      dialog_shown = App().progress_dialog_ != NULL;
      return wxID_OK;
    });
    App().tool_bar_->TQExportDeviceFileByCatalog(request);
    run.SetStartFault(ExportRun::START_NORMALLY);

    ASSERT_EQ(boxes.seen().size(), 1u);
    EXPECT_EQ(boxes.seen()[0].message, "The export could not be started.");
    EXPECT_FALSE(dialog_shown) << "the progress dialog was still up";
    EXPECT_TRUE(PumpUntil(ProgressDialogGone));
    ASSERT_TRUE(PumpUntil(ExportEnded, 10000));
    EXPECT_TRUE(deleted);
    EXPECT_EQ(Files(out_), std::set<std::string>());
  }
}

// Cancel pressed while the last item, a book, is being copied (no progress
// reaches the dialog then): the run ends without the finished question.
TEST_F(ExportUiTest, CancelDuringTheLastBookIsHonoured) {
  devgen::DeviceSpec plan;
  plan.books = 1;
  plan.copy_rate = 1 << 20;
  Start(plan);
  // About eight seconds of copying, time enough to press Cancel on a busy
  // display.
  ASSERT_TRUE(devgen::WriteFile(
      devgen::DeviceFilePath(TestHome::DevicesDir(), "phone", "/Books/Book0001.epub/OEBPS/big.bin"),
      std::string(8 << 20, 'b')));
  OptionData::data_.show_finished = true;
  ThreadEventCounter events;
  DialogAnswerer boxes;
  boxes.Add(wxID_NO);  // a finished question would take this
  Command(ID_MENU_EXPORT_BOOK);
  wxProgressDialog* dialog = App().progress_dialog_;
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(PumpUntil([&] {
    return App().progress_dialog_ == dialog &&
           ProgressProbe::ShownMessage(dialog) == "Exporting 1 of 1 file: Book 1";
  }, 10000));
  wxWeakRef<wxProgressDialog> alive(dialog);
  ASSERT_TRUE(ClickCancel(dialog)) << "the book was copied before Cancel was pressed";
  ASSERT_TRUE(PumpUntil([&] { return !alive || alive->WasCancelled(); }));
  // The copy was still running when Cancel took effect.
  ASSERT_TRUE(alive);
  EXPECT_EQ(events.Count(ID_EXPORT_COMPLETE), 0);
  ASSERT_TRUE(PumpUntil(ExportEnded, 20000));
  EXPECT_TRUE(PumpUntil(ProgressDialogGone));
  PumpFor(100);  // no event marks that no message or launch comes late
  EXPECT_TRUE(boxes.seen().empty());
  EXPECT_TRUE(launched.empty());
  EXPECT_TRUE(AppData::stop_export_device_file_);
}

// A completion that comes after the run was stopped (the close box waits
// for the stop lock until the last item ends) asks nothing.
TEST_F(ExportUiTest, CompletionAfterAStopAsksNothing) {
  Start(devgen::DeviceSpec());
  OptionData::data_.show_finished = true;
  DialogAnswerer boxes;
  boxes.Add(wxID_YES);
  AppData::stop_export_device_file_ = true;
  wxThreadEvent complete(wxEVT_THREAD, ID_EXPORT_COMPLETE);
  complete.SetString(wxString::FromUTF8((out_ + "/Music").c_str()));
  App().tool_bar_->ProcessWindowEvent(complete);
  AppData::stop_export_device_file_ = false;
  EXPECT_TRUE(boxes.seen().empty());
  EXPECT_TRUE(launched.empty());
}

// Items that could not be written end the run with a message that says how
// many and where they were to go, whatever the "finished" option; it offers
// the folder only when something was written.
TEST_F(ExportUiTest, LostItemsAreReported) {
  devgen::DeviceSpec plan;
  plan.songs = 2;
  Start(plan);
  const std::string plain = TestHome::DocumentsDir() + "/plain";
  devgen::WriteFile(plain, "a file, not a folder");
  const struct {
    const char* name;
    std::string folder;  // the Music folder option
    bool lose_second;    // the second song's device file is gone
    int answer;
    std::string message;
    bool asks;  // Yes/No rather than OK
    std::vector<std::string> opened;
    std::set<std::string> files;
  } cases[] = {
      {"folder under a file", plain + "/Music", false, wxID_OK,
       "2 items could not be exported to \"" + plain + "/Music\".", false, {}, {}},
      {"no folder", "", false, wxID_OK,
       "2 items could not be exported: no export folder is set.", false, {}, {}},
      {"one song gone", out_ + "/Music", true, wxID_YES,
       "1 of 2 items could not be exported to \"" + out_ +
           "/Music\".\nWould you like to open the export folder now?",
       true, {out_ + "/Music"}, {"Music/Song 0001.mp3"}},
      {"one song gone, No", out_ + "/Music", true, wxID_NO,
       "1 of 2 items could not be exported to \"" + out_ +
           "/Music\".\nWould you like to open the export folder now?",
       true, {}, {"Music/Song 0001.mp3"}},
  };
  // The message comes even though "finished" is not to be shown.
  OptionData::data_.show_finished = false;
  const std::string second =
      devgen::DeviceFilePath(TestHome::DevicesDir(), "phone", "/Media/Music/F01/S0002.mp3");
  const std::string second_content = ReadFile(second);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(out_);
    launched.clear();
    OptionData::data_.music_path = wxString::FromUTF8(c.folder.c_str());
    if (c.lose_second) {
      fs::remove(second);
    } else {
      devgen::WriteFile(second, second_content);
    }
    DialogAnswerer boxes;
    bool yes_no = false;
    boxes.Add([&](wxDialog* dialog) {
      if (wxMessageDialogBase* box = dynamic_cast<wxMessageDialogBase*>(dialog))
        yes_no = (box->GetMessageDialogStyle() & wxYES_NO) != 0;
      return c.answer;
    });
    Export(ID_MENU_EXPORT_MUSIC);
    ASSERT_EQ(boxes.seen().size(), 1u);
    EXPECT_EQ(boxes.seen()[0].message, c.message);
    EXPECT_EQ(yes_no, c.asks);
    EXPECT_EQ(launched, c.opened);
    EXPECT_EQ(Files(out_), c.files);
    EXPECT_TRUE(PumpUntil(ProgressDialogGone));
  }
}

}  // namespace
