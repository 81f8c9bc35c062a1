// The export thread against simulated devices, with a stand-in tool bar that
// answers the handshakes on the GUI thread's event loop.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <wx/event.h>
#include <wx/thread.h>

#include "child_run.h"
#include "core/app_data.h"
#include "core/device/device.h"
#include "core/device/device_service.h"
#include "core/device/device_use.h"
#include "core/device/do_export_device_file.h"
#include "core/device/export_news.h"
#include "core/device/export_catalog_info.h"
#include "core/device/export_outcome.h"
#include "core/device/file_exist_data.h"
#include "core/handshake.h"
#include "core/option_data.h"
#include "core/thread_event_id.h"
#include "core/tq_app_path.h"
#include "device_generator.h"
#include "device_pipe.h"
#include "platform/device_library/pod_device_library.h"
#include "platform/file_util/part_name.h"
#include "sample_media.h"
#include "test_home.h"
#include "trevanto_test.h"

namespace fs = std::filesystem;

namespace {

const char kDeviceId[] = "phone";

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

void WriteFile(const std::string& path, const std::string& content) {
  std::ofstream(path, std::ios::binary) << content;
}

// Every entry under `root`, relative, folders with a final "/".
std::set<std::string> Listing(const std::string& root) {
  std::set<std::string> entries;
  std::error_code error;
  for (fs::recursive_directory_iterator it(root, error), end; !error && it != end;
       it.increment(error)) {
    std::string relative = fs::relative(it->path(), root).string();
    if (it->is_directory()) relative += "/";
    entries.insert(relative);
  }
  return entries;
}

std::string Utf8(const wxString& text) { return std::string(text.utf8_str()); }

// Stands in for the tool bar: records every export event and answers the
// file-exists question from a list.
class StandInToolBar : public wxEvtHandler {
 public:
  struct Seen {
    int id;
    std::string text;  // 146, 149: the string; 147: the question's path
    int value;         // 148: the progress step
    ExportOutcome outcome;  // 149
    bool counted;           // 149 carried an outcome
  };
  struct Answer {
    int rule;
    bool apply_to_all;
  };

  StandInToolBar() { Bind(wxEVT_THREAD, &StandInToolBar::OnThreadEvent, this); }

  std::vector<Seen> seen;
  std::deque<Answer> answers;
  // Runs after an event was recorded, inside the handshake (as the real
  // handlers do when the user cancels).
  std::function<void(const Seen&)> after;

  int Count(int id) const {
    int n = 0;
    for (const Seen& s : seen) n += s.id == id;
    return n;
  }
  std::vector<std::string> Texts(int id) const {
    std::vector<std::string> texts;
    for (const Seen& s : seen)
      if (s.id == id) texts.push_back(s.text);
    return texts;
  }

 private:
  void OnThreadEvent(wxThreadEvent& event) {
    HandshakeReply reply(event);
    Seen s{event.GetId(), Utf8(event.GetString()), event.GetInt(), ExportOutcome(), false};
    if (event.GetId() == ID_EXPORT_COMPLETE)
      s.counted = ExportOutcome::FromEvent(event, &s.outcome);
    if (event.GetId() == ID_SHOW_FILE_EXIST_DIALOG) {
      FileExistData* question = event.GetPayload<FileExistData*>();
      s.text = Utf8(question->path_);
      if (!AppData::stop_export_device_file_ && !answers.empty()) {
        question->copy_rule_ = answers.front().rule;
        if (answers.front().apply_to_all)
          OptionData::data_.apply_to_all_rule = answers.front().rule;
        answers.pop_front();
      }
    }
    seen.push_back(s);
    if (after) after(s);
  }
};

struct Item {
  std::string path;
  std::string group;
  std::string title;
};

bool WorkersDone() { return Handshake::WaitForWorkers(0); }

}  // namespace

class ExportEngineTest : public TrevantoTest {
 protected:
  void SetUp() override {
    devices_ = TestHome::DevicesDir();
    devgen::DeviceSpec plan;
    plan.id = kDeviceId;
    ASSERT_TRUE(devgen::WriteDevice(devices_, plan));
    export_folder_ = TestHome::DocumentsDir() + "/Export";
    fs::create_directories(export_folder_);
    temp_dir_ = Utf8(TQAppPath::GetTemporaryDir());

    device_ = AppData::device_service_.CreateDevice(kDeviceId);
    ASSERT_NE(device_, nullptr);
    UseDevice(device_, kDeviceId);

    OptionData::data_.copy_rule = COPY_RULE_ASK_ME;
    OptionData::data_.apply_to_all_rule = COPY_RULE_ASK_ME;
    Handshake::SetTargetResolver([this](Handshake::Target target) -> wxEvtHandler* {
      return target == Handshake::TARGET_TOOL_BAR ? tool_bar_ : nullptr;
    });
  }

  void TearDown() override {
    ASSERT_TRUE(PumpUntil(WorkersDone, 20000));
    Handshake::SetTargetResolver(Handshake::TargetResolver());
    UseDevice(nullptr, "");
    AppData::device_service_.FreeDevice(device_);
    delete tool_bar_;
    TrevantoTest::TearDown();
  }

  static void UseDevice(Device* device, const wxString& id) {
    wxMutexLocker lock(AppData::current_device_list_lock_);
    AppData::current_device_list_.current = 0;
    AppData::current_device_list_.count = device ? 1 : 0;
    AppData::current_device_list_.records[0].device = device;
    AppData::current_device_list_.records[0].id = id;
    AppData::current_device_list_.records[0].connected = device != nullptr;
  }

  void PutOnDevice(const std::string& device_path, const std::string& content) {
    ASSERT_TRUE(devgen::WriteFile(
        devgen::DeviceFilePath(devices_, kDeviceId, device_path), content));
  }

  ExportCatalogInfo* Request(const std::vector<Item>& items) {
    ExportCatalogInfo* info = new ExportCatalogInfo;
    info->catalog_id_ = 1;
    info->export_folder_ = wxString::FromUTF8(export_folder_.c_str());
    for (const Item& item : items) {
      ExportItemInfo* entry = new ExportItemInfo;
      entry->path_ = wxString::FromUTF8(item.path.c_str());
      entry->group_name_ = wxString::FromUTF8(item.group.c_str());
      entry->title_ = wxString::FromUTF8(item.title.c_str());
      info->items_.Add(entry);
    }
    return info;
  }

  // Starts the thread the way the export command does and pumps until it
  // has ended.
  void Run(ExportCatalogInfo* info, bool stop_first = false) {
    {
      wxMutexLocker lock(AppData::stop_export_device_file_lock_);
      AppData::stop_export_device_file_ = stop_first;
    }
    DoExportDeviceFile* thread = new DoExportDeviceFile(info);
    ASSERT_EQ(thread->Create(), wxTHREAD_NO_ERROR);
    thread->Run();
    ASSERT_TRUE(PumpUntil(WorkersDone, 20000)) << "the export did not end";
  }

  std::string Out(const std::string& relative) const {
    return export_folder_ + "/" + relative;
  }

  // Exports `items` into `folder` from a device "slow" that copies at `rate`
  // bytes per second and holds what `put_files` puts there.
  void ExportFromSlowDevice(const char* folder, uint64_t rate,
                            const std::function<void()>& put_files,
                            const std::vector<Item>& items) {
    ASSERT_NE(folder, nullptr);
    devgen::DeviceSpec plan;
    plan.id = "slow";
    plan.copy_rate = rate;
    ASSERT_TRUE(devgen::WriteDevice(devices_, plan));
    put_files();
    Device* slow = AppData::device_service_.CreateDevice("slow");
    ASSERT_NE(slow, nullptr);
    UseDevice(slow, "slow");
    export_folder_ = folder;
    Run(Request(items));
    UseDevice(device_, kDeviceId);
    AppData::device_service_.FreeDevice(slow);
  }

  std::string devices_;
  std::string export_folder_;
  std::string temp_dir_;
  Device* device_ = nullptr;
  StandInToolBar* tool_bar_ = new StandInToolBar;
};

TEST_F(ExportEngineTest, CurrentFileTextsAndEllipsisLimits) {
  const std::string ascii50(50, 'a');
  std::string cjk30;
  for (int i = 0; i < 30; ++i) cjk30 += "漢";
  std::string accented40;
  for (int i = 0; i < 40; ++i) accented40 += "é";
  PutOnDevice("/Music/a.mp3", "a");
  Run(Request({{"/Music/a.mp3", "", ascii50},
               {"/Music/a.mp3", "", cjk30},
               {"/Music/a.mp3", "", accented40}}));

  std::string cjk22;
  for (int i = 0; i < 22; ++i) cjk22 += "漢";
  std::string accented32;
  for (int i = 0; i < 32; ++i) accented32 += "é";
  const std::vector<std::string> expected = {
      "Exporting 1 of 3 files: " + std::string(42, 'a') + "...",
      "Exporting 2 of 3 files: " + cjk22 + "...",
      "Exporting 3 of 3 files: " + accented32 + "...",
  };
  EXPECT_EQ(tool_bar_->Texts(ID_UPDATE_CURRENT_EXPORT_FILE), expected);
  EXPECT_EQ(tool_bar_->Count(ID_EXPORT_COMPLETE), 1);

  tool_bar_->seen.clear();
  Run(Request({{"/Music/a.mp3", "", "Short"}}));
  EXPECT_EQ(tool_bar_->Texts(ID_UPDATE_CURRENT_EXPORT_FILE),
            std::vector<std::string>{"Exporting 1 of 1 file: Short"});
}

TEST_F(ExportEngineTest, DestinationNamesAndGroupFolders) {
  PutOnDevice("/Music/ABCD.m4a", "live");
  PutOnDevice("/Music/NOEXT", "noext");
  PutOnDevice("/Music/dotted.", "dotted");
  Run(Request({
      {"/Music/ABCD.m4a", "", "Live: A/B"},
      {"/Music/NOEXT", "", "Plain"},
      {"/Music/ABCD.m4a", "Road Trip   ", "Trimmed"},
      {"/Music/ABCD.m4a", "AC/DC", "Slash"},
      // Control characters in a title and a group, as the refused ones.
      {"/Music/ABCD.m4a", "Mix\tTape\x7f", "line\nbreak\ttab"},
      // Names that clean to dots must stay inside the export folder.
      {"/Music/NOEXT", "G", ".."},
      // No title: the device file's own name.
      {"/Music/dotted.", "", ""},
      {"/Music/ABCD.m4a", "..", "Up"},
      {"/Music/NOEXT", "...", "."},
  }));
  const std::set<std::string> expected = {
      "Live  A B.m4a", "Plain",  "Road Trip/", "Road Trip/Trimmed.m4a",
      "AC DC/",        "AC DC/Slash.m4a",      "G/",  "G/__",
      "dotted.",       "__/",    "__/Up.m4a",  "___/", "___/_",
      "Mix Tape /",    "Mix Tape /line break tab.m4a",
  };
  EXPECT_EQ(Listing(export_folder_), expected);
  EXPECT_EQ(ReadFile(Out("Live  A B.m4a")), "live");
  EXPECT_EQ(ReadFile(Out("Plain")), "noext");
  EXPECT_EQ(ReadFile(Out("G/__")), "noext");
  EXPECT_EQ(ReadFile(Out("dotted.")), "dotted");
  // Nothing was written beside the export folder.
  EXPECT_EQ(Listing(TestHome::DocumentsDir()).count("Up.m4a"), 0u);
  EXPECT_EQ(tool_bar_->Texts(ID_EXPORT_COMPLETE),
            std::vector<std::string>{export_folder_ + "/___"});
}

TEST_F(ExportEngineTest, BooksArePackedAndTheirFoldersRemoved) {
  ASSERT_TRUE(devgen::WriteEpubFolder(
      devgen::DeviceFilePath(devices_, kDeviceId, "/Books/B1.EPUB"), "One", "A", 1));
  ASSERT_TRUE(devgen::WriteEpubFolder(
      devgen::DeviceFilePath(devices_, kDeviceId, "/Books/B2.epub"), "Two", "A", 2));
  WriteFile(Out("Old.epub"), "old book");
  // A folder of the user's that happens to have the unpacking name stays.
  fs::create_directories(Out("Novels/One.epub.dir"));
  WriteFile(Out("Novels/One.epub.dir/keep.txt"), "keep");
  OptionData::data_.copy_rule = COPY_RULE_REPLACE;
  Run(Request({{"/Books/B1.EPUB", "Novels", "One"},
               {"/Books/B2.epub", "", "Über"},
               {"/Books/B2.epub", "", "Old"}}));

  const std::set<std::string> expected = {
      "Novels/",  "Novels/One.epub", "Novels/One.epub.dir/", "Novels/One.epub.dir/keep.txt",
      "Über.epub", "Old.epub"};
  EXPECT_EQ(Listing(export_folder_), expected);
  EXPECT_NE(ReadFile(Out("Old.epub")), "old book");
  for (const char* book : {"Novels/One.epub", "Über.epub", "Old.epub"}) {
    const std::string command = "unzip -tq '" + Out(book) + "' >/dev/null 2>&1";
    EXPECT_EQ(system(command.c_str()), 0) << book;
    EXPECT_EQ(ReadFile(Out(book)).substr(30, 28), "mimetypeapplication/epub+zip") << book;
  }
  // The staged copy of the non-ASCII book left nothing in the staging folder.
  for (const std::string& entry : Listing(temp_dir_))
    EXPECT_EQ(entry.find(".dir"), std::string::npos) << entry;
}

TEST_F(ExportEngineTest, ExistingTargetRules) {
  const struct {
    int rule;
    std::set<std::string> files;
    std::string song;  // content of Song.mp3 afterwards
  } cases[] = {
      {COPY_RULE_RENAME,
       {"Song.mp3", "Song (1).mp3", "Song (2).mp3", "temp_Song.mp3", "Next.mp3"},
       "old"},
      {COPY_RULE_REPLACE, {"Song.mp3", "Song (1).mp3", "temp_Song.mp3", "Next.mp3"}, "new"},
      {COPY_RULE_SKIP, {"Song.mp3", "Song (1).mp3", "temp_Song.mp3", "Next.mp3"}, "old"},
  };
  PutOnDevice("/Music/S.mp3", "new");
  for (const auto& c : cases) {
    fs::remove_all(export_folder_);
    fs::create_directories(export_folder_);
    WriteFile(Out("Song.mp3"), "old");
    WriteFile(Out("Song (1).mp3"), "older");
    // The user's own file with the staging name must survive.
    WriteFile(Out("temp_Song.mp3"), "mine");
    OptionData::data_.copy_rule = c.rule;
    tool_bar_->seen.clear();
    Run(Request({{"/Music/S.mp3", "", "Song"}, {"/Music/S.mp3", "", "Next"}}));

    EXPECT_EQ(Listing(export_folder_), c.files) << c.rule;
    EXPECT_EQ(ReadFile(Out("Song.mp3")), c.song) << c.rule;
    EXPECT_EQ(ReadFile(Out("Song (1).mp3")), "older") << c.rule;
    EXPECT_EQ(ReadFile(Out("temp_Song.mp3")), "mine") << c.rule;
    if (c.rule == COPY_RULE_RENAME) {
      EXPECT_EQ(ReadFile(Out("Song (2).mp3")), "new");
    }
    EXPECT_EQ(tool_bar_->Count(ID_SHOW_FILE_EXIST_DIALOG), 0) << c.rule;
    // A skipped item still counts.
    EXPECT_EQ(tool_bar_->Texts(ID_UPDATE_CURRENT_EXPORT_FILE).back(),
              "Exporting 2 of 2 files: Next");
  }
}

TEST_F(ExportEngineTest, AskWithApplyToAllAsksOncePerRun) {
  PutOnDevice("/Music/S.mp3", "new");
  for (const char* name : {"A.mp3", "B.mp3", "C.mp3"}) WriteFile(Out(name), "old");
  tool_bar_->answers = {{COPY_RULE_REPLACE, true}};
  Run(Request({{"/Music/S.mp3", "", "A"}, {"/Music/S.mp3", "", "B"},
               {"/Music/S.mp3", "", "C"}}));
  EXPECT_EQ(tool_bar_->Texts(ID_SHOW_FILE_EXIST_DIALOG),
            std::vector<std::string>{Out("A.mp3")});
  for (const char* name : {"A.mp3", "B.mp3", "C.mp3"})
    EXPECT_EQ(ReadFile(Out(name)), "new") << name;

  // The next run starts without the rule (the export command resets it) and
  // asks again; without "Apply to all" every conflict asks.
  OptionData::data_.apply_to_all_rule = COPY_RULE_ASK_ME;
  tool_bar_->seen.clear();
  tool_bar_->answers = {{COPY_RULE_SKIP, false}, {COPY_RULE_RENAME, false}};
  Run(Request({{"/Music/S.mp3", "", "A"}, {"/Music/S.mp3", "", "B"}}));
  EXPECT_EQ(tool_bar_->Count(ID_SHOW_FILE_EXIST_DIALOG), 2);
  EXPECT_EQ(Listing(export_folder_),
            (std::set<std::string>{"A.mp3", "B.mp3", "B (1).mp3", "C.mp3"}));
}

TEST_F(ExportEngineTest, NonAsciiTargetsAreStagedAndMoved) {
  PutOnDevice("/Music/F01.mp3", "café");
  OptionData::data_.copy_rule = COPY_RULE_RENAME;
  // The second export folder is on another file system than the staging
  // folder (memory), where a move is a copy.
  std::vector<std::string> folders = {export_folder_};
  char other[] = "/dev/shm/trevanto-export-test-XXXXXX";
  if (access("/dev/shm", W_OK) == 0 && mkdtemp(other)) folders.push_back(other);
  for (const std::string& folder : folders) {
    export_folder_ = folder + "/Export";
    fs::create_directories(export_folder_);
    WriteFile(Out("Déjà.mp3"), "old");
    Run(Request({{"/Music/F01.mp3", "Ünïcode", "Café"},
                 {"/Music/F01.mp3", "", "Déjà"}}));
    EXPECT_EQ(Listing(export_folder_),
              (std::set<std::string>{"Ünïcode/", "Ünïcode/Café.mp3", "Déjà.mp3",
                                     "Déjà (1).mp3"}))
        << folder;
    EXPECT_EQ(ReadFile(Out("Ünïcode/Café.mp3")), "café");
    EXPECT_EQ(ReadFile(Out("Déjà.mp3")), "old");
    EXPECT_EQ(ReadFile(Out("Déjà (1).mp3")), "café");
    // Both copies went through the device's staging folder and left it.
    const std::string staging = temp_dir_ + "/" + kDeviceId + "/export";
    EXPECT_TRUE(fs::is_directory(staging));
    EXPECT_TRUE(Listing(staging).empty());
  }
  if (folders.size() > 1) fs::remove_all(other);
}

TEST_F(ExportEngineTest, UnsafeDeviceIdsStayInsideTheTemporaryFolder) {
  PutOnDevice("/Music/F01.mp3", "x");
  const std::string documents = TestHome::DocumentsDir();
  const std::set<std::string> before = Listing(documents);
  for (const char* id : {"", ".", "..", "../../escape", "a\\b"}) {
    UseDevice(device_, wxString::FromUTF8(id));
    fs::remove_all(export_folder_);
    fs::create_directories(export_folder_);
    Run(Request({{"/Music/F01.mp3", "", "Ärger"}}));
    EXPECT_EQ(ReadFile(Out("Ärger.mp3")), "x") << id;
  }
  // Only the temporary folder and the export folder changed.
  for (const std::string& entry : Listing(documents)) {
    if (before.count(entry)) continue;
    const bool in_temp = entry.rfind(fs::relative(temp_dir_, documents).string(), 0) == 0;
    const bool in_export = entry.rfind("Export/", 0) == 0;
    EXPECT_TRUE(in_temp || in_export) << entry;
  }
  EXPECT_FALSE(fs::exists(TestHome::Path() + "/escape"));
  EXPECT_FALSE(fs::exists(documents + "/escape"));
}

TEST_F(ExportEngineTest, DeviceCountsAsInUseUntilTheThreadEnds) {
  PutOnDevice("/Music/a.mp3", "aaaa");
  EXPECT_EQ(DeviceUse::Users(), 0);
  DoExportDeviceFile* thread = new DoExportDeviceFile(Request({{"/Music/a.mp3", "", "A"}}));
  EXPECT_EQ(DeviceUse::Users(), 1);
  ASSERT_EQ(thread->Create(), wxTHREAD_NO_ERROR);
  thread->Run();
  ASSERT_TRUE(PumpUntil(WorkersDone, 20000));
  EXPECT_EQ(DeviceUse::Users(), 0);
}

TEST_F(ExportEngineTest, ZeroItemsCompleteWithEmptyFolder) {
  Run(Request({}));
  ASSERT_EQ(tool_bar_->seen.size(), 1u);
  EXPECT_EQ(tool_bar_->seen[0].id, ID_EXPORT_COMPLETE);
  EXPECT_EQ(tool_bar_->seen[0].text, "");
  EXPECT_TRUE(Listing(export_folder_).empty());
}

TEST_F(ExportEngineTest, WithoutExportFolderNothingIsWritten) {
  PutOnDevice("/Music/a.mp3", "a");
  ExportCatalogInfo* info = Request({{"/Music/a.mp3", "", "NoFolder"},
                                     {"/Music/a.mp3", "Group", "NoFolder"}});
  info->export_folder_.clear();
  Run(info);
  EXPECT_FALSE(fs::exists("/NoFolder.mp3"));
  EXPECT_FALSE(fs::exists("/Group"));
  EXPECT_EQ(tool_bar_->Count(ID_UPDATE_CURRENT_EXPORT_FILE), 2);
  EXPECT_EQ(tool_bar_->Texts(ID_EXPORT_COMPLETE), std::vector<std::string>{""});
}

TEST_F(ExportEngineTest, StopBeforeTheStartPostsNothing) {
  PutOnDevice("/Music/a.mp3", "a");
  Run(Request({{"/Music/a.mp3", "", "A"}}), /*stop_first=*/true);
  EXPECT_TRUE(tool_bar_->seen.empty());
  EXPECT_TRUE(Listing(export_folder_).empty());
}

TEST_F(ExportEngineTest, WithoutToolBarTheRunEndsAsStopped) {
  PutOnDevice("/Music/a.mp3", "a");
  Handshake::SetTargetResolver(
      [](Handshake::Target) -> wxEvtHandler* { return nullptr; });
  Run(Request({{"/Music/a.mp3", "", "A"}, {"/Music/a.mp3", "", "B"}}));
  EXPECT_TRUE(tool_bar_->seen.empty());
  EXPECT_TRUE(Listing(export_folder_).empty());
}

TEST_F(ExportEngineTest, StopDuringACopy) {
  PutOnDevice("/Music/big.mp3", std::string(3 << 20, 'b'));
  // Cancel at the first progress step, as the progress dialog's button does.
  tool_bar_->after = [](const StandInToolBar::Seen& s) {
    if (s.id == ID_UPDATE_CURRENT_PROGRESS_STEP) AppData::stop_export_device_file_ = true;
  };
  const struct {
    bool target_exists;  // then replaced through a staged copy
    std::set<std::string> files;
  } cases[] = {{false, {}}, {true, {"Big.mp3"}}};
  for (const auto& c : cases) {
    fs::remove_all(export_folder_);
    fs::create_directories(export_folder_);
    if (c.target_exists) WriteFile(Out("Big.mp3"), "old");
    OptionData::data_.copy_rule = COPY_RULE_REPLACE;
    tool_bar_->seen.clear();
    Run(Request({{"/Music/big.mp3", "", "Big"}, {"/Music/big.mp3", "", "Next"}}));
    EXPECT_EQ(tool_bar_->Count(ID_UPDATE_CURRENT_EXPORT_FILE), 1);
    // The retry's callback aborts at once, without posting.
    EXPECT_EQ(tool_bar_->Count(ID_UPDATE_CURRENT_PROGRESS_STEP), 1);
    EXPECT_EQ(tool_bar_->Count(ID_EXPORT_COMPLETE), 0);
    // No partial copy under any name; an existing file is left whole.
    EXPECT_EQ(Listing(export_folder_), c.files) << c.target_exists;
    if (c.target_exists) {
      EXPECT_EQ(ReadFile(Out("Big.mp3")), "old");
    }
  }
}

namespace {

// A simulated device whose file and folder copies a test can take over:
// wraps the simulator's device object and puts its own functions at those
// two words. Without hooks they copy as the simulator does.
class HookedDevice {
 public:
  typedef std::function<int(const char* device_path, const char* local_path,
                            PodProgressCallback callback)>
      FileCopy;

  explicit HookedDevice(const char* id) : service_(&service_table_) {
    void* real_service = AppData::device_service_.service();
    real_ = Word<PodServiceCreateDeviceFn>(real_service, POD_SERVICE_CREATE_DEVICE)(
        real_service, id);
    if (!real_) return;
    for (int i = 0; i < POD_DEVICE_WORD_COUNT; ++i)
      table_.words[i] = static_cast<void**>(real_)[i];
    table_.words[POD_DEVICE_EXPORT_FILE] = reinterpret_cast<void*>(&HookedDevice::ExportFile);
    table_.words[POD_DEVICE_EXPORT_DIRECTORY] =
        reinterpret_cast<void*>(&HookedDevice::ExportDirectory);
    table_.owner = this;
    service_table_.words[POD_SERVICE_CREATE_DEVICE] =
        reinterpret_cast<void*>(&HookedDevice::Create);
    service_table_.words[POD_SERVICE_FREE_DEVICE] = reinterpret_cast<void*>(&HookedDevice::Free);
    service_table_.device = &table_;
    device_ = service_.CreateDevice(id);
  }
  ~HookedDevice() {
    service_.FreeDevice(device_);
    if (!real_) return;
    void* real_service = AppData::device_service_.service();
    Word<PodServiceFreeDeviceFn>(real_service, POD_SERVICE_FREE_DEVICE)(real_service, real_);
  }
  HookedDevice(const HookedDevice&) = delete;
  HookedDevice& operator=(const HookedDevice&) = delete;

  Device* device() const { return device_; }
  // The simulator's own file copy.
  int RealExportFile(const char* device_path, const char* local_path,
                     PodProgressCallback callback) const {
    return Word<PodDeviceExportFileFn>(real_, POD_DEVICE_EXPORT_FILE)(real_, device_path,
                                                                      local_path, callback);
  }

  FileCopy export_file;  // in place of the file copy
  std::function<void(const char* local_dir)> before_directory;  // before a folder copy

 private:
  struct Table {
    void* words[POD_DEVICE_WORD_COUNT];
    HookedDevice* owner;
  };
  struct ServiceTable {
    void* words[POD_SERVICE_WORD_COUNT];
    Table* device;
  };

  template <typename Fn>
  static Fn Word(void* table, int index) {
    return reinterpret_cast<Fn>(static_cast<void**>(table)[index]);
  }
  static int ExportFile(void* self, const char* device_path, const char* local_path,
                        PodProgressCallback callback) {
    const HookedDevice* owner = static_cast<Table*>(self)->owner;
    if (owner->export_file) return owner->export_file(device_path, local_path, callback);
    return owner->RealExportFile(device_path, local_path, callback);
  }
  static int ExportDirectory(void* self, const char* device_path, const char* local_dir) {
    const HookedDevice* owner = static_cast<Table*>(self)->owner;
    if (owner->before_directory) owner->before_directory(local_dir);
    return Word<PodDeviceExportDirectoryFn>(owner->real_, POD_DEVICE_EXPORT_DIRECTORY)(
        owner->real_, device_path, local_dir);
  }
  static void* Create(void* self, const char*) {
    return static_cast<ServiceTable*>(self)->device;
  }
  static void Free(void*, void*) {}

  Table table_ = {};
  ServiceTable service_table_ = {};
  void* real_ = nullptr;
  DeviceService service_;
  Device* device_ = nullptr;
};

}  // namespace

TEST_F(ExportEngineTest, AFailedCopyIsRetriedOnce) {
  PutOnDevice("/Music/S.mp3", "songs");
  const struct {
    int failures;        // the first copies fail
    bool leave_partial;  // a failing copy leaves half a file behind
    int copies;
    bool arrives;
    const char* title;  // a non-ASCII one goes through the staging folder
  } cases[] = {
      {1, false, 2, true, "Song"},  {1, true, 2, true, "Song"},
      {2, true, 2, false, "Song"},  {0, false, 1, true, "Song"},
      {1, true, 2, true, "Sång"},
      // A staged file left by an earlier run must not pass for this copy.
      {2, false, 2, false, "Sång"},
  };
  const std::string stale = temp_dir_ + "/" + kDeviceId + "/export/S.mp3";
  for (const auto& c : cases) {
    HookedDevice flaky(kDeviceId);
    ASSERT_NE(flaky.device(), nullptr);
    int failures = c.failures;
    int copies = 0;
    flaky.export_file = [&](const char* device_path, const char* local_path,
                            PodProgressCallback callback) {
      ++copies;
      if (failures == 0) return flaky.RealExportFile(device_path, local_path, callback);
      --failures;
      if (c.leave_partial) {
        WriteFile(local_path, "par");
        if (callback) callback(6, 3, 0, NULL);
      }
      return -1;
    };

    UseDevice(flaky.device(), kDeviceId);
    fs::remove_all(export_folder_);
    fs::create_directories(export_folder_);
    fs::create_directories(fs::path(stale).parent_path());
    WriteFile(stale, "stale");
    Run(Request({{"/Music/S.mp3", "", c.title}}));
    const std::string name = std::string(c.title) + ".mp3";
    EXPECT_EQ(copies, c.copies) << c.failures << c.leave_partial << c.title;
    const std::set<std::string> files =
        c.arrives ? std::set<std::string>{name} : std::set<std::string>{};
    EXPECT_EQ(Listing(export_folder_), files) << c.failures << c.leave_partial << c.title;
    if (c.arrives) {
      EXPECT_EQ(ReadFile(Out(name)), "songs");
    }
    EXPECT_EQ(tool_bar_->Count(ID_EXPORT_COMPLETE), 1);
    tool_bar_->seen.clear();
    UseDevice(device_, kDeviceId);
  }
}

// A copy is placed only when the device library reports it done and the
// file it left is as long as the copy it reported; anything else is a
// failed item, with nothing left behind, through the working folder or not.
TEST_F(ExportEngineTest, ACopyThatIsNotWholeIsNeverPlaced) {
  PutOnDevice("/Music/S.mp3", "songs!");
  const struct {
    const char* name;
    const char* content;  // what the copy leaves
    int result;
  } cases[] = {
      {"shorter than reported", "son", 0},
      {"longer than reported", "songs!!", 0},
      {"whole, but reported failed", "songs!", -1},
  };
  for (const char* title : {"Song", "Sång"}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + ", " + title);
      HookedDevice device(kDeviceId);
      ASSERT_NE(device.device(), nullptr);
      device.export_file = [&](const char*, const char* local_path,
                               PodProgressCallback callback) {
        WriteFile(local_path, c.content);
        if (callback && callback(6, 6, 0, NULL) == -1) return -1;
        if (callback) callback(6, 6, 1, NULL);
        return c.result;
      };
      UseDevice(device.device(), kDeviceId);
      fs::remove_all(export_folder_);
      fs::create_directories(export_folder_);
      Run(Request({{"/Music/S.mp3", "", title}}));
      UseDevice(device_, kDeviceId);
      EXPECT_TRUE(Listing(export_folder_).empty());
      EXPECT_TRUE(Listing(temp_dir_ + "/" + kDeviceId + "/export").empty());
      ASSERT_EQ(tool_bar_->Count(ID_EXPORT_COMPLETE), 1);
      EXPECT_EQ(tool_bar_->seen.back().outcome.failed, 1);
      tool_bar_->seen.clear();
    }
  }
}

// A target that another program, or another run, takes while the copy is
// under way goes through the copy rule as one that was there from the
// start: "Ask me" asks, Skip skips, Rename takes the next free number and
// Replace replaces. What came is never lost unless the rule replaces it,
// and nothing of the copy is left beside it. Songs are taken at their
// copy's first progress step, books while their folder is copied; targets
// placed straight from the export folder and from the working folder alike.
TEST_F(ExportEngineTest, TargetTakenDuringTheCopyGetsTheRule) {
  const std::string song(3 << 20, 's');
  PutOnDevice("/Music/S.mp3", song);
  ASSERT_TRUE(devgen::WriteEpubFolder(
      devgen::DeviceFilePath(devices_, kDeviceId, "/Books/B.epub"), "B", "A", 1));
  HookedDevice device(kDeviceId);
  ASSERT_NE(device.device(), nullptr);
  UseDevice(device.device(), kDeviceId);
  const struct {
    const char* name;
    int rule;
    std::vector<StandInToolBar::Answer> answers;
    bool replaced;  // the copy took the target's name
    bool numbered;  // the copy took the next free number
  } rules[] = {
      {"ask, skip", COPY_RULE_ASK_ME, {{COPY_RULE_SKIP, false}}, false, false},
      {"ask, replace", COPY_RULE_ASK_ME, {{COPY_RULE_REPLACE, false}}, true, false},
      {"ask, rename", COPY_RULE_ASK_ME, {{COPY_RULE_RENAME, false}}, false, true},
      {"skip", COPY_RULE_SKIP, {}, false, false},
      {"rename", COPY_RULE_RENAME, {}, false, true},
      {"replace", COPY_RULE_REPLACE, {}, true, false},
  };
  const struct {
    Item item;
    std::string stem, extension;
  } items[] = {
      {{"/Music/S.mp3", "", "Song"}, "Song", ".mp3"},
      {{"/Music/S.mp3", "", "Sång"}, "Sång", ".mp3"},
      {{"/Books/B.epub", "", "Book"}, "Book", ".epub"},
      {{"/Books/B.epub", "", "Bök"}, "Bök", ".epub"},
  };
  const std::string staging = temp_dir_ + "/" + kDeviceId + "/export";
  for (const auto& r : rules) {
    for (const auto& it : items) {
      SCOPED_TRACE(std::string(r.name) + ", " + it.stem);
      fs::remove_all(export_folder_);
      fs::create_directories(export_folder_);
      OptionData::data_.copy_rule = r.rule;
      OptionData::data_.apply_to_all_rule = COPY_RULE_ASK_ME;
      tool_bar_->seen.clear();
      tool_bar_->answers.assign(r.answers.begin(), r.answers.end());
      const std::string name = it.stem + it.extension;
      const std::string first = it.stem + " (1)" + it.extension;
      const std::string second = it.stem + " (2)" + it.extension;
      int planted = 0;
      const auto plant = [&] {
        if (planted++) return;
        WriteFile(Out(name), "theirs");
        WriteFile(Out(first), "theirs too");
      };
      tool_bar_->after = [&](const StandInToolBar::Seen& s) {
        if (s.id == ID_UPDATE_CURRENT_PROGRESS_STEP) plant();
      };
      device.before_directory = [&](const char*) { plant(); };
      Run(Request({it.item}));
      tool_bar_->after = nullptr;
      device.before_directory = nullptr;

      EXPECT_GT(planted, 0);
      std::set<std::string> files = {name, first};
      if (r.numbered) files.insert(second);
      EXPECT_EQ(Listing(export_folder_), files);
      EXPECT_TRUE(Listing(staging).empty());
      EXPECT_EQ(ReadFile(Out(first)), "theirs too");
      if (!r.replaced) {
        EXPECT_TRUE(ReadFile(Out(name)) == "theirs") << "replaced";
      }
      const std::string copy = r.replaced ? Out(name) : r.numbered ? Out(second) : "";
      if (!copy.empty() && it.extension == ".mp3") {
        EXPECT_TRUE(ReadFile(copy) == song);
      } else if (!copy.empty()) {
        EXPECT_EQ(ReadFile(copy).find("mimetypeapplication/epub+zip"), 30u);
      }
      const std::vector<std::string> questions =
          r.rule == COPY_RULE_ASK_ME ? std::vector<std::string>{Out(name)}
                                     : std::vector<std::string>{};
      EXPECT_EQ(tool_bar_->Texts(ID_SHOW_FILE_EXIST_DIALOG), questions);
      ASSERT_EQ(tool_bar_->Count(ID_EXPORT_COMPLETE), 1);
      EXPECT_EQ(tool_bar_->seen.back().outcome.written, copy.empty() ? 0 : 1);
      EXPECT_EQ(tool_bar_->seen.back().outcome.failed, 0);
    }
  }
  UseDevice(device_, kDeviceId);
}

// Another instance of the program may stage the same song or book in the
// working folder at the same time, under the device file's own name: what
// it has there, or writes there while this run copies, is neither cleared,
// written over nor taken for this run's copy.
TEST_F(ExportEngineTest, CopiesStagedMeanwhileByAnotherRunAreLeftAlone) {
  PutOnDevice("/Music/S.mp3", "this run's song");
  ASSERT_TRUE(devgen::WriteEpubFolder(
      devgen::DeviceFilePath(devices_, kDeviceId, "/Books/B.epub"), "B", "A", 1));
  HookedDevice device(kDeviceId);
  ASSERT_NE(device.device(), nullptr);
  UseDevice(device.device(), kDeviceId);
  const std::string staging = temp_dir_ + "/" + kDeviceId + "/export";
  const struct {
    Item item;
    const char* staged;  // the other run's copy
    const char* target;
    const char* content;  // of this run's copy, or its start
  } cases[] = {
      {{"/Music/S.mp3", "", "Über"}, "S.mp3", "Über.mp3", "this run's song"},
      {{"/Books/B.epub", "", "Über"}, "B.epub", "Über.epub", "PK"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    fs::remove_all(export_folder_);
    fs::create_directories(export_folder_);
    fs::create_directories(staging);
    const std::string theirs = staging + "/" + c.staged;
    WriteFile(theirs, "another run's copy, done");
    device.before_directory = [&](const char*) { WriteFile(theirs, "another run's half book"); };
    device.export_file = [&](const char* device_path, const char* local_path,
                             PodProgressCallback callback) {
      WriteFile(theirs, "another run's half song");
      return device.RealExportFile(device_path, local_path, callback);
    };
    Run(Request({c.item}));
    EXPECT_EQ(Listing(export_folder_), std::set<std::string>{c.target});
    EXPECT_EQ(ReadFile(Out(c.target)).rfind(c.content, 0), 0u);
    EXPECT_EQ(Listing(staging), std::set<std::string>{c.staged});
    EXPECT_EQ(ReadFile(theirs).rfind("another run's half", 0), 0u);
    ASSERT_EQ(tool_bar_->Count(ID_EXPORT_COMPLETE), 1);
    EXPECT_EQ(tool_bar_->seen.back().outcome.written, 1);
    tool_bar_->seen.clear();
    fs::remove(theirs);
  }
  UseDevice(device_, kDeviceId);
}

// Another instance's start empties the device's working folder (and makes
// it again) while a song is copied into it: the copy is gone with it, so
// the item fails and is counted so; nothing reaches the target.
TEST_F(ExportEngineTest, AWorkingFolderWipedDuringTheCopyFailsTheItem) {
  PutOnDevice("/Music/S.mp3", std::string(3 << 20, 's'));
  const std::string working = temp_dir_ + "/" + kDeviceId;
  int wipes = 0;
  // At the copy's first progress step, as the detection run does it.
  tool_bar_->after = [&](const StandInToolBar::Seen& s) {
    if (s.id != ID_UPDATE_CURRENT_PROGRESS_STEP || wipes++) return;
    fs::remove_all(working);
    fs::create_directories(working + "/database");
  };
  Run(Request({{"/Music/S.mp3", "", "Sång"}}));
  tool_bar_->after = nullptr;
  EXPECT_GT(wipes, 0);
  EXPECT_TRUE(Listing(export_folder_).empty());
  ASSERT_EQ(tool_bar_->Count(ID_EXPORT_COMPLETE), 1);
  EXPECT_EQ(tool_bar_->seen.back().outcome.written, 0);
  EXPECT_EQ(tool_bar_->seen.back().outcome.failed, 1);
  EXPECT_EQ(Listing(working), std::set<std::string>{"database/"});
}

// An item's handshake lets the stop lock go for the handler, which may set
// the stop meanwhile, holds it again on return and reports that stop; one
// that reaches no tool bar reports a stop as well.
TEST_F(ExportEngineTest, HandshakeLetsTheStopLockGoAndReportsAStopSetMeanwhile) {
  struct Row {
    bool target;
    bool stop_in_handler;
    bool go_on;
  };
  for (const Row row : {Row{true, false, true}, Row{true, true, false},
                        Row{false, false, false}}) {
    SCOPED_TRACE(testing::Message() << row.target << row.stop_in_handler);
    AppData::stop_export_device_file_ = false;
    tool_bar_->seen.clear();
    StandInToolBar* shown = row.target ? tool_bar_ : nullptr;
    Handshake::SetTargetResolver(
        [shown](Handshake::Target) -> wxEvtHandler* { return shown; });
    bool free_in_handler = false;
    // The handlers of 146 and 148 set the flag without the stop lock: the
    // handshake mutex orders it.
    tool_bar_->after = [&](const StandInToolBar::Seen&) {
      free_in_handler =
          AppData::stop_export_device_file_lock_.TryLock() == wxMUTEX_NO_ERROR;
      if (free_in_handler) AppData::stop_export_device_file_lock_.Unlock();
      if (row.stop_in_handler) AppData::stop_export_device_file_ = true;
    };
    std::atomic<bool> done(false);
    bool go_on = !row.go_on;
    bool relocked = false;
    std::thread worker([&] {
      AppData::stop_export_device_file_lock_.Lock();
      go_on = ExportHandshake(
          ID_UPDATE_CURRENT_PROGRESS_STEP,
          new wxThreadEvent(wxEVT_THREAD, ID_UPDATE_CURRENT_PROGRESS_STEP));
      // Held again on return: a second lock attempt must fail.
      relocked = AppData::stop_export_device_file_lock_.TryLock() != wxMUTEX_NO_ERROR;
      AppData::stop_export_device_file_lock_.Unlock();
      done = true;
    });
    EXPECT_TRUE(PumpUntil([&] { return done.load(); }));
    worker.join();
    EXPECT_EQ(go_on, row.go_on);
    EXPECT_TRUE(relocked);
    EXPECT_EQ(tool_bar_->Count(ID_UPDATE_CURRENT_PROGRESS_STEP), row.target ? 1 : 0);
    EXPECT_EQ(free_in_handler, row.target);
  }
  tool_bar_->after = nullptr;
  AppData::stop_export_device_file_ = false;
}

TEST_F(ExportEngineTest, ProgressSteps) {
  const struct {
    uint64_t total, done;
    uint8_t state;
    int posted;
    int result;
  } cases[] = {
      {1024, 512, 0, 5000, 0}, {1024, 0, 0, 0, 0},        {1024, 1024, 0, 10000, 0},
      {0, 0, 0, 0, 0},         {0, 7, 0, 0, 0},           {1024, 4096, 0, 10000, 0},
      {1024, 512, 1, 10000, 0}, {1024, 512, 2, 0, 0},
  };
  for (const auto& c : cases) {
    tool_bar_->seen.clear();
    int result = 1;
    std::atomic<bool> done(false);
    // The callback runs on the export thread with the stop lock held.
    std::thread worker([&] {
      wxMutexLocker stop(AppData::stop_export_device_file_lock_);
      result = DoExportFileCallback(c.total, c.done, c.state, NULL);
      done = true;
    });
    EXPECT_TRUE(PumpUntil([&] { return done.load(); }));
    worker.join();
    EXPECT_EQ(result, c.result);
    ASSERT_EQ(tool_bar_->seen.size(), 1u);
    EXPECT_EQ(tool_bar_->seen[0].id, ID_UPDATE_CURRENT_PROGRESS_STEP);
    EXPECT_EQ(tool_bar_->seen[0].value, c.posted) << c.total << "/" << c.done;
  }

  // Stopped: abort at once, nothing posted; stopped in the handler: abort.
  const struct {
    bool stop_before;
    bool stop_in_handler;
    bool target;
    size_t posted;
  } stops[] = {{true, false, true, 0}, {false, true, true, 1}, {false, false, false, 0}};
  for (const auto& s : stops) {
    tool_bar_->seen.clear();
    tool_bar_->after = [&](const StandInToolBar::Seen&) {
      if (s.stop_in_handler) AppData::stop_export_device_file_ = true;
    };
    if (!s.target)
      Handshake::SetTargetResolver([](Handshake::Target) -> wxEvtHandler* { return nullptr; });
    AppData::stop_export_device_file_ = s.stop_before;
    int result = 1;
    std::atomic<bool> done(false);
    std::thread worker([&] {
      wxMutexLocker stop(AppData::stop_export_device_file_lock_);
      result = DoExportFileCallback(100, 50, 0, NULL);
      done = true;
    });
    EXPECT_TRUE(PumpUntil([&] { return done.load(); }));
    worker.join();
    EXPECT_EQ(result, -1);
    EXPECT_EQ(tool_bar_->seen.size(), s.posted);
    AppData::stop_export_device_file_ = false;
  }
  tool_bar_->after = nullptr;
}

class AutoRenameTest : public TrevantoTest {
 protected:
  std::string dir_ = TestHome::Path();
};

TEST_F(AutoRenameTest, FirstFreeNumberedName) {
  const struct {
    std::vector<std::string> existing;  // beside the target (folders end "/")
    std::string target;
    std::string result;
  } cases[] = {
      {{"Song.mp3", "Song (1).mp3"}, "Song.mp3", "Song (2).mp3"},
      {{"Notes"}, "Notes", "Notes (1)"},
      {{"a.b.c"}, "a.b.c", "a.b (1).c"},
      // A folder of the name would make the move fail.
      {{"Song.mp3", "Song (1).mp3/"}, "Song.mp3", "Song (2).mp3"},
  };
  DoExportDeviceFile thread(new ExportCatalogInfo);
  for (const auto& c : cases) {
    const std::string folder = dir_ + "/case";
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (const std::string& name : c.existing) {
      if (name.back() == '/') fs::create_directories(folder + "/" + name);
      else WriteFile(folder + "/" + name, "old " + name);
    }
    WriteFile(folder + "/staged", "new");
    wxString staged = wxString::FromUTF8((folder + "/staged").c_str());
    wxString target = wxString::FromUTF8((folder + "/" + c.target).c_str());
    thread.AutoRename(staged, target);
    EXPECT_EQ(ReadFile(folder + "/" + c.result), "new") << c.result;
    EXPECT_EQ(Utf8(target), folder + "/" + c.result);
    EXPECT_FALSE(fs::exists(folder + "/staged"));
    for (const std::string& name : c.existing) {
      if (name.back() != '/') {
        EXPECT_EQ(ReadFile(folder + "/" + name), "old " + name);
      }
    }
  }

  // Nothing to move, or nowhere to: nothing happens.
  wxString missing = wxString::FromUTF8((dir_ + "/missing").c_str());
  wxString target = wxString::FromUTF8((dir_ + "/case/Song.mp3").c_str());
  wxString empty;
  thread.AutoRename(missing, target);
  EXPECT_TRUE(target.empty());
  WriteFile(dir_ + "/present", "x");
  wxString present = wxString::FromUTF8((dir_ + "/present").c_str());
  thread.AutoRename(present, empty);
  EXPECT_TRUE(fs::exists(dir_ + "/present"));
  EXPECT_FALSE(fs::exists(dir_ + "/case/Song (3).mp3"));
}

// A run whose reports come faster than its interval sends the first at
// once and keeps the later ones for the window, the newest over the older;
// the question and the end each come after the newest kept report. Long
// enough an interval that no later report falls due.
TEST_F(ExportEngineTest, PacedReportsKeepTheNewestForTheQuestionAndTheEnd) {
  const int kItems = 30;
  const int kAsked = 20;  // its target is there
  std::vector<Item> items;
  for (int n = 1; n <= kItems; ++n) {
    char name[32];
    snprintf(name, sizeof(name), "/Music/S%02d.mp3", n);
    PutOnDevice(name, std::string(100 + n, 'x'));
    items.push_back({name, "", std::string(name).substr(7, 3)});
  }
  WriteFile(Out(items[kAsked - 1].title + ".mp3"), "there");
  OptionData::data_.copy_rule = COPY_RULE_ASK_ME;
  tool_bar_->answers = {{COPY_RULE_SKIP, false}};
  // While item 10 copies, the window finds its text kept for it, and the
  // copy waits for that.
  HookedDevice device(kDeviceId);
  ASSERT_NE(device.device(), nullptr);
  UseDevice(device.device(), kDeviceId);
  std::atomic<bool> seen_kept(false);
  std::atomic<bool> waiting(false);
  device.export_file = [&](const char* device_path, const char* local_path,
                           PodProgressCallback callback) {
    if (std::string(device_path) == items[9].path) {
      waiting = true;
      while (!seen_kept) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return device.RealExportFile(device_path, local_path, callback);
  };
  wxString kept_text;
  int kept_step = -1;
  ExportNews::Clear();
  DoExportDeviceFile* thread = new DoExportDeviceFile(Request(items));
  thread->SetProgressInterval(std::chrono::minutes(1));
  {
    wxMutexLocker lock(AppData::stop_export_device_file_lock_);
    AppData::stop_export_device_file_ = false;
  }
  ASSERT_EQ(thread->Create(), wxTHREAD_NO_ERROR);
  thread->Run();
  EXPECT_TRUE(PumpUntil([&] {
    wxString text;
    int step = 0;
    bool has_text = false, has_step = false;
    if (waiting && ExportNews::Take(&text, &has_text, &step, &has_step)) {
      if (has_text) kept_text = text;
      if (has_step) kept_step = step;
    }
    return kept_text.StartsWith("Exporting 10 of");
  }, 20000));
  seen_kept = true;
  ASSERT_TRUE(PumpUntil(WorkersDone, 20000));
  UseDevice(device_, kDeviceId);
  EXPECT_EQ(Utf8(kept_text), "Exporting 10 of 30 files: S10");
  EXPECT_EQ(kept_step, 10000);  // item 9's end

  const std::vector<std::pair<int, std::string>> expected = {
      {ID_UPDATE_CURRENT_EXPORT_FILE, "Exporting 1 of 30 files: S01"},
      {ID_UPDATE_CURRENT_EXPORT_FILE, "Exporting 20 of 30 files: S20"},
      {ID_UPDATE_CURRENT_PROGRESS_STEP, "10000"},  // item 19's end
      {ID_SHOW_FILE_EXIST_DIALOG, Out("S20.mp3")},
      {ID_UPDATE_CURRENT_EXPORT_FILE, "Exporting 30 of 30 files: S30"},
      {ID_UPDATE_CURRENT_PROGRESS_STEP, "10000"},
      {ID_EXPORT_COMPLETE, export_folder_},
  };
  std::vector<std::pair<int, std::string>> seen;
  for (const StandInToolBar::Seen& s : tool_bar_->seen)
    seen.push_back({s.id, s.id == ID_UPDATE_CURRENT_PROGRESS_STEP ? std::to_string(s.value)
                                                                  : s.text});
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(tool_bar_->seen.back().outcome.written, kItems - 1);
  // Nothing is kept once the run has ended.
  wxString text;
  int step = 0;
  bool has_text = false, has_step = false;
  EXPECT_FALSE(ExportNews::Take(&text, &has_text, &step, &has_step));
}

namespace {

std::string Repeat(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

}  // namespace

// Two items of one run with the same target name: the later one takes the
// next free numbered name, without a question, whatever the rule; a file
// that was there before the run still gets the rule.
TEST_F(ExportEngineTest, SameRunCollisionsGetNumberedNames) {
  PutOnDevice("/Music/a.mp3", "first");
  PutOnDevice("/Music/b.mp3", "second");
  const struct {
    int rule;
    const char* title;
    const char* before;  // content of an existing target, or NULL
    std::vector<StandInToolBar::Answer> answers;
    std::map<std::string, std::string> files;
    int questions;
  } cases[] = {
      {COPY_RULE_REPLACE, "Intro", NULL, {},
       {{"Intro.mp3", "first"}, {"Intro (1).mp3", "second"}}, 0},
      {COPY_RULE_ASK_ME, "Intro", NULL, {},
       {{"Intro.mp3", "first"}, {"Intro (1).mp3", "second"}}, 0},
      {COPY_RULE_RENAME, "Intro", NULL, {},
       {{"Intro.mp3", "first"}, {"Intro (1).mp3", "second"}}, 0},
      // Staged through the working folder: the same holds.
      {COPY_RULE_REPLACE, "Café", NULL, {},
       {{"Café.mp3", "first"}, {"Café (1).mp3", "second"}}, 0},
      // Replaced once, by the user's answer; this run's own file is kept.
      {COPY_RULE_ASK_ME, "Intro", "old", {{COPY_RULE_REPLACE, false}},
       {{"Intro.mp3", "first"}, {"Intro (1).mp3", "second"}}, 1},
      {COPY_RULE_REPLACE, "Intro", "old", {},
       {{"Intro.mp3", "first"}, {"Intro (1).mp3", "second"}}, 0},
      {COPY_RULE_RENAME, "Intro", "old", {},
       {{"Intro.mp3", "old"}, {"Intro (1).mp3", "first"}, {"Intro (2).mp3", "second"}}, 0},
      // Skipped: nothing of this run is there, so the old file keeps the rule.
      {COPY_RULE_SKIP, "Intro", "old", {}, {{"Intro.mp3", "old"}}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.title) + " rule " + std::to_string(c.rule) +
                 (c.before ? " over an old file" : ""));
    fs::remove_all(export_folder_);
    fs::create_directories(export_folder_);
    const std::string name = std::string(c.title) + ".mp3";
    if (c.before) WriteFile(Out(name), c.before);
    OptionData::data_.copy_rule = c.rule;
    tool_bar_->seen.clear();
    tool_bar_->answers.assign(c.answers.begin(), c.answers.end());
    Run(Request({{"/Music/a.mp3", "", c.title}, {"/Music/b.mp3", "", c.title}}));

    std::set<std::string> names;
    for (const auto& file : c.files) {
      names.insert(file.first);
      EXPECT_EQ(ReadFile(Out(file.first)), file.second) << file.first;
    }
    EXPECT_EQ(Listing(export_folder_), names);
    EXPECT_EQ(tool_bar_->Count(ID_SHOW_FILE_EXIST_DIALOG), c.questions);
    ASSERT_EQ(tool_bar_->Count(ID_EXPORT_COMPLETE), 1);
    EXPECT_EQ(tool_bar_->seen.back().outcome.failed, 0);
  }

  // Two books of one title.
  for (const char* book : {"/Books/B1.epub", "/Books/B2.epub"})
    ASSERT_TRUE(devgen::WriteEpubFolder(
        devgen::DeviceFilePath(devices_, kDeviceId, book), book, "A", 1));
  fs::remove_all(export_folder_);
  fs::create_directories(export_folder_);
  OptionData::data_.copy_rule = COPY_RULE_REPLACE;
  tool_bar_->seen.clear();
  Run(Request({{"/Books/B1.epub", "", "One"}, {"/Books/B2.epub", "", "One"}}));
  EXPECT_EQ(Listing(export_folder_), (std::set<std::string>{"One.epub", "One (1).epub"}));
  EXPECT_NE(ReadFile(Out("One.epub")), ReadFile(Out("One (1).epub")));
}

// What the completion carries: items written and items that failed; a
// skipped item is neither. Nothing of a failed item stays in the working
// folder.
TEST_F(ExportEngineTest, CompletionCountsWrittenAndFailedItems) {
  PutOnDevice("/Music/a.mp3", "a");
  const std::string documents = TestHome::DocumentsDir();
  WriteFile(documents + "/plain", "a file, not a folder");
  // Root may write into any folder whatever its mode; no one may add a file
  // to /proc.
  const std::string read_only = documents + "/ReadOnly";
  fs::create_directories(read_only);
  chmod(read_only.c_str(), 0555);
  const bool honours_mode = access(read_only.c_str(), W_OK) != 0;

  const struct {
    const char* name;
    std::string folder;
    std::vector<Item> items;
    int written, failed;
    const char* arrived;  // the file written, if any
  } cases[] = {
      {"folder under a file", documents + "/plain/Export",
       {{"/Music/a.mp3", "", "A"}, {"/Music/a.mp3", "", "Ä"}}, 0, 2, NULL},
      {"read-only folder", honours_mode ? read_only : "/proc",
       {{"/Music/a.mp3", "", "A"}, {"/Music/a.mp3", "", "Ä"}}, 0, 2, NULL},
      {"no folder", "", {{"/Music/a.mp3", "", "A"}}, 0, 1, NULL},
      {"missing device file", export_folder_,
       {{"/Music/a.mp3", "", "A"}, {"/Music/gone.mp3", "", "Gone"}}, 1, 1, "A.mp3"},
      // The group's folder cannot be made: a file has its name.
      {"group folder taken", export_folder_,
       {{"/Music/a.mp3", "Taken", "A"}, {"/Music/a.mp3", "Täken", "Ä"},
        {"/Music/a.mp3", "", "B"}}, 1, 2, "B.mp3"},
      {"skipped", export_folder_, {{"/Music/a.mp3", "", "Old"}}, 0, 0, NULL},
  };
  OptionData::data_.copy_rule = COPY_RULE_SKIP;
  const std::string staging = temp_dir_ + "/" + kDeviceId + "/export";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(export_folder_);
    fs::create_directories(export_folder_);
    WriteFile(Out("Taken"), "");
    WriteFile(Out("Täken"), "");
    WriteFile(Out("Old.mp3"), "old");
    ExportCatalogInfo* info = Request(c.items);
    info->export_folder_ = wxString::FromUTF8(c.folder.c_str());
    tool_bar_->seen.clear();
    Run(info);
    ASSERT_EQ(tool_bar_->Count(ID_EXPORT_COMPLETE), 1);
    const StandInToolBar::Seen& complete = tool_bar_->seen.back();
    ASSERT_TRUE(complete.counted);
    EXPECT_EQ(complete.outcome.items, static_cast<int>(c.items.size()));
    EXPECT_EQ(complete.outcome.written, c.written);
    EXPECT_EQ(complete.outcome.failed, c.failed);
    EXPECT_EQ(Utf8(complete.outcome.export_folder), c.folder);
    EXPECT_TRUE(Listing(staging).empty());
    std::set<std::string> files = {"Taken", "Täken", "Old.mp3"};
    if (c.arrived) files.insert(c.arrived);
    EXPECT_EQ(Listing(export_folder_), files);
    if (c.arrived) {
      EXPECT_EQ(ReadFile(Out(c.arrived)), "a");
    }
  }
  EXPECT_FALSE(fs::exists("/proc/A.mp3"));
  chmod(read_only.c_str(), 0755);
  EXPECT_TRUE(Listing(read_only).empty());
}

// Titles too long for a file name are cut, by whole characters, so that the
// name with its extension and numbering fits 255 bytes; the item is
// exported, also where a staged "temp_" name or a book's folder would be
// longer still.
TEST_F(ExportEngineTest, LongTitlesAreShortenedToFit) {
  ASSERT_EQ(pathconf(export_folder_.c_str(), _PC_NAME_MAX), 255);
  PutOnDevice("/Music/a.mp3", "new");
  ASSERT_TRUE(devgen::WriteEpubFolder(
      devgen::DeviceFilePath(devices_, kDeviceId, "/Books/B.epub"), "B", "A", 1));
  const std::string a250(250, 'a');
  const struct {
    std::string title;
    const char* device_path;
    int rule;
    std::string old_name;  // an old file already there, or empty
    std::string name;      // the new copy's name
  } cases[] = {
      {std::string(260, 'a'), "/Music/a.mp3", COPY_RULE_RENAME, "",
       std::string(251, 'a') + ".mp3"},
      {Repeat("漢", 90), "/Music/a.mp3", COPY_RULE_RENAME, "", Repeat("漢", 83) + ".mp3"},
      // 1 + 3 x 84 bytes would leave no room for ".mp3": the cut keeps
      // whole characters.
      {"a" + Repeat("漢", 90), "/Music/a.mp3", COPY_RULE_RENAME, "",
       "a" + Repeat("漢", 83) + ".mp3"},
      // Fits as it is, but "temp_" + name does not.
      {a250, "/Music/a.mp3", COPY_RULE_REPLACE, a250 + ".mp3", a250 + ".mp3"},
      {a250, "/Music/a.mp3", COPY_RULE_RENAME, a250 + ".mp3",
       std::string(247, 'a') + " (1).mp3"},
      {Repeat("漢", 90), "/Music/a.mp3", COPY_RULE_RENAME, Repeat("漢", 83) + ".mp3",
       Repeat("漢", 82) + " (1).mp3"},
      {std::string(260, 'b'), "/Books/B.epub", COPY_RULE_RENAME, "",
       std::string(250, 'b') + ".epub"},
      {std::string(250, 'b'), "/Books/B.epub", COPY_RULE_REPLACE,
       std::string(250, 'b') + ".epub", std::string(250, 'b') + ".epub"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(export_folder_);
    fs::create_directories(export_folder_);
    if (!c.old_name.empty()) WriteFile(Out(c.old_name), "old");
    OptionData::data_.copy_rule = c.rule;
    tool_bar_->seen.clear();
    Run(Request({{c.device_path, "", c.title}}));

    std::set<std::string> expected = {c.name};
    if (!c.old_name.empty()) expected.insert(c.old_name);
    EXPECT_EQ(Listing(export_folder_), expected);
    EXPECT_LE(c.name.size(), 255u);
    if (!c.old_name.empty() && c.old_name != c.name) {
      EXPECT_EQ(ReadFile(Out(c.old_name)), "old");
    }
    if (std::string(c.device_path) == "/Music/a.mp3") {
      EXPECT_EQ(ReadFile(Out(c.name)), "new");
    } else {
      EXPECT_EQ(ReadFile(Out(c.name)).substr(30, 28), "mimetypeapplication/epub+zip");
    }
    ASSERT_EQ(tool_bar_->Count(ID_EXPORT_COMPLETE), 1);
    EXPECT_EQ(tool_bar_->seen.back().outcome.written, 1);
  }

  // A group name too long for a folder name is shortened the same way.
  fs::remove_all(export_folder_);
  fs::create_directories(export_folder_);
  Run(Request({{"/Music/a.mp3", Repeat("é", 130), "Song"}}));
  EXPECT_EQ(Listing(export_folder_),
            (std::set<std::string>{Repeat("é", 127) + "/", Repeat("é", 127) + "/Song.mp3"}));
}

// Links in the export folder are replaced, never written through: the
// user's name gets a file of its own and nothing appears outside.
TEST_F(ExportEngineTest, LinksAtTargetsAreNeverFollowed) {
  PutOnDevice("/Music/a.mp3", "new");
  ASSERT_TRUE(devgen::WriteEpubFolder(
      devgen::DeviceFilePath(devices_, kDeviceId, "/Books/B.epub"), "B", "A", 1));
  const std::string outside = TestHome::Path() + "/outside";
  const struct {
    const char* name;
    const char* link;      // made in the export folder (or the working
                           // folder, when it starts with "@"), pointing at
                           // `outside`
    bool outside_exists;   // the link's target is there
    const char* old_file;  // an old file of the item's name, or NULL
    Item item;
    const char* placed;    // where the new copy must be
  } cases[] = {
      {"dangling link at a book's name", "One.epub", false, NULL,
       {"/Books/B.epub", "", "One"}, "One.epub"},
      {"link to a file at a book's name", "One.epub", true, NULL,
       {"/Books/B.epub", "", "One"}, "One.epub"},
      {"dangling link at a song's name", "Song.mp3", false, NULL,
       {"/Music/a.mp3", "", "Song"}, "Song.mp3"},
      {"link to a file at a song's name", "Song.mp3", true, NULL,
       {"/Music/a.mp3", "", "Song"}, "Song.mp3"},
      // The user's link with the staging name stays as it is.
      {"link at the staging name", "temp_Song.mp3", false, "Song.mp3",
       {"/Music/a.mp3", "", "Song"}, "Song.mp3"},
      // A book whose name is not pure ASCII is packed in the working folder.
      {"link in the working folder", "@B.epub", false, NULL,
       {"/Books/B.epub", "", "Über"}, "Über.epub"},
  };
  const std::string staging = temp_dir_ + "/" + kDeviceId + "/export";
  OptionData::data_.copy_rule = COPY_RULE_REPLACE;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(export_folder_);
    fs::create_directories(export_folder_);
    fs::remove(outside);
    if (c.outside_exists) WriteFile(outside, "outside");
    const std::string link =
        c.link[0] == '@' ? staging + "/" + (c.link + 1) : Out(c.link);
    fs::create_directories(fs::path(link).parent_path());
    fs::create_symlink(outside, link);
    if (c.old_file) WriteFile(Out(c.old_file), "old");
    Run(Request({c.item}));

    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(Out(c.placed))));
    if (c.item.path == "/Music/a.mp3") {
      EXPECT_EQ(ReadFile(Out(c.placed)), "new");
    } else {
      const std::string command = "unzip -tq '" + Out(c.placed) + "' >/dev/null 2>&1";
      EXPECT_EQ(system(command.c_str()), 0);
    }
    if (c.outside_exists) {
      EXPECT_EQ(ReadFile(outside), "outside");
    } else {
      EXPECT_FALSE(fs::exists(fs::symlink_status(outside)));
    }
    if (c.link[0] != '@' && std::string(c.link) != c.placed) {
      EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
    }
  }
}

// A copy killed by a signal leaves its hidden partial file, or a book's
// hidden folder; the next export into that folder removes those of
// processes of this machine that are gone, and nothing else: no link is
// followed, and the user's own files and folders stay, also those named like
// working names.
TEST_F(ExportEngineTest, PartialFilesOfDeadRunsAreRemoved) {
  PutOnDevice("/Music/a.mp3", "a");
  const part_name::Marks& own = part_name::Own();
  const long dead = ExitedChildPid();
  const long live = getpid();
  const std::string dead_file = part_name::Make(own, dead, 7, 0xbeef);
  const std::string live_file = part_name::Make(own, live, 7, 0xbeef);
  const std::string dead_book = part_name::Make(own, dead, 3, 0);
  const std::string live_book = part_name::Make(own, live, 3, 0);
  const std::string dead_link = part_name::Make(own, dead, 9, 0);
  const std::string look_alike = ".trevanto-part-" + std::to_string(dead) + "-7-0000beef";
  const std::string staging = temp_dir_ + "/" + kDeviceId + "/export";
  const std::string outside = TestHome::Path() + "/outside";
  fs::create_directories(outside);
  WriteFile(outside + "/keep.txt", "outside");
  fs::create_directories(staging);
  const std::vector<std::string> folders = {export_folder_, staging};
  for (const std::string& folder : folders) {
    WriteFile(folder + "/" + dead_file, "dead run");
    WriteFile(folder + "/" + live_file, "live run");
    WriteFile(folder + "/" + look_alike, "the user's");
    WriteFile(folder + "/.trevanto-part-notes", "the user's");
    WriteFile(folder + "/.trevanto-part--1-x", "no pid");
    // A dead run's book folder, with a link out inside it.
    fs::create_directories(folder + "/" + dead_book + "/OEBPS");
    WriteFile(folder + "/" + dead_book + "/OEBPS/big.bin", "part of a book");
    fs::create_directory_symlink(outside, folder + "/" + dead_book + "/OEBPS/out");
    fs::create_directories(folder + "/" + live_book + "/OEBPS");
    fs::create_directories(folder + "/.trevanto-part-4242-photos/2019");
    WriteFile(folder + "/.trevanto-part-4242-photos/2019/a.jpg", "the user's");
    // A link with a dead run's name is no folder of ours.
    fs::create_directory_symlink(outside, folder + "/" + dead_link);
    fs::create_directories(folder + "/Slow Book.epub.dir/OEBPS");
  }
  Run(Request({{"/Music/a.mp3", "", "A"}, {"/Music/a.mp3", "", "Ä"}}));
  for (const std::string& folder : folders) {
    SCOPED_TRACE(folder);
    std::set<std::string> expected = {
        live_file,
        look_alike,
        ".trevanto-part-notes",
        ".trevanto-part--1-x",
        live_book + "/",
        live_book + "/OEBPS/",
        ".trevanto-part-4242-photos/",
        ".trevanto-part-4242-photos/2019/",
        ".trevanto-part-4242-photos/2019/a.jpg",
        "Slow Book.epub.dir/",
        "Slow Book.epub.dir/OEBPS/"};
    if (folder == export_folder_) {
      expected.insert("A.mp3");
      expected.insert("Ä.mp3");
    }
    const std::string link = folder + "/" + dead_link;
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
    fs::remove(link);
    EXPECT_EQ(Listing(folder), expected);
    EXPECT_EQ(ReadFile(folder + "/" + live_file), "live run");
    EXPECT_EQ(ReadFile(folder + "/" + look_alike), "the user's");
  }
  EXPECT_EQ(ReadFile(outside + "/keep.txt"), "outside");
}

// No exported name starts with "." (hidden, or taken for a working name and
// swept) or is empty: leading dots become "_", an empty title gives the
// device file's own name, and every other name is left as it is; songs,
// books and group folders alike. A second run into the same folder keeps
// them all.
TEST_F(ExportEngineTest, ExportedNamesAreNeverHidden) {
  for (const char* path : {"/Music/S0001.mp3", "/Music/Other.mp3", "/Music/NOEXT",
                           "/Music/.dotfile.mp3"})
    PutOnDevice(path, path);
  for (const char* book : {"/Books/B1.epub", "/Books/.B2.EPUB"})
    ASSERT_TRUE(devgen::WriteEpubFolder(
        devgen::DeviceFilePath(devices_, kDeviceId, book), book, "A", 1));
  const struct {
    Item item;
    const char* placed;
  } cases[] = {
      {{"/Music/S0001.mp3", "", ""}, "S0001.mp3"},
      {{"/Music/S0001.mp3", "", "."}, "_.mp3"},
      {{"/Music/S0001.mp3", "", "..."}, "___.mp3"},
      {{"/Music/S0001.mp3", "", ".hidden"}, "_hidden.mp3"},
      {{"/Music/S0001.mp3", "", ".trevanto-part-999999-x"}, "_trevanto-part-999999-x.mp3"},
      // Not UTF-8: read as an empty title.
      {{"/Music/Other.mp3", "", "\xff\xfe"}, "Other.mp3"},
      {{"/Music/.dotfile.mp3", "", ""}, "_dotfile.mp3"},
      {{"/Music/NOEXT", "", "..."}, "___"},
      {{"/Music/S0001.mp3", "", "Song"}, "Song.mp3"},
      {{"/Music/S0001.mp3", "", "a.b"}, "a.b.mp3"},
      {{"/Music/S0001.mp3", "", " x. "}, " x. .mp3"},
      {{"/Music/S0001.mp3", ".hidden", "Song"}, "_hidden/Song.mp3"},
      {{"/Music/S0001.mp3", "..", ""}, "__/S0001.mp3"},
      {{"/Books/B1.epub", "", ""}, "B1.epub"},
      {{"/Books/B1.epub", "", ".."}, "__.epub"},
      {{"/Books/B1.epub", "", ".hidden"}, "_hidden.epub"},
      {{"/Books/.B2.EPUB", "", ""}, "_B2.epub"},
      {{"/Books/B1.epub", ".catalog", "One"}, "_catalog/One.epub"},
      {{"/Books/B1.epub", "", "Ünïcode.x"}, "Ünïcode.x.epub"},
  };
  std::vector<Item> items;
  std::set<std::string> expected;
  for (const auto& c : cases) {
    items.push_back(c.item);
    expected.insert(c.placed);
    const std::string::size_type slash = std::string(c.placed).find('/');
    if (slash != std::string::npos) expected.insert(std::string(c.placed, slash + 1));
  }
  Run(Request(items));
  EXPECT_EQ(Listing(export_folder_), expected);
  ASSERT_EQ(tool_bar_->Count(ID_EXPORT_COMPLETE), 1);
  EXPECT_EQ(tool_bar_->seen.back().outcome.written, static_cast<int>(items.size()));
  EXPECT_EQ(ReadFile(Out("_trevanto-part-999999-x.mp3")), "/Music/S0001.mp3");

  // The next run into the folder sweeps nothing of them away.
  Run(Request({{"/Music/S0001.mp3", "", "Later"}}));
  expected.insert("Later.mp3");
  EXPECT_EQ(Listing(export_folder_), expected);
}

// A named pipe among the device's files, as a song or inside a book, is an
// item that failed: the copy does not wait for a writer, the run goes on
// and counts it.
TEST_F(ExportEngineTest, NamedPipeOnTheDeviceIsAFailedItem) {
  PutOnDevice("/Music/a.mp3", "a");
  DevicePipe song(devgen::DeviceFilePath(devices_, kDeviceId, "/Music/pipe.mp3"));
  ASSERT_TRUE(devgen::WriteEpubFolder(
      devgen::DeviceFilePath(devices_, kDeviceId, "/Books/P.epub"), "P", "A", 1));
  DevicePipe chapter(devgen::DeviceFilePath(devices_, kDeviceId, "/Books/P.epub/OEBPS/pipe"));
  ASSERT_TRUE(song.ok() && chapter.ok());
  Run(Request({{"/Music/pipe.mp3", "", "Pipe"},
               {"/Music/pipe.mp3", "", "Pïpe"},
               {"/Books/P.epub", "", "Piped Book"},
               {"/Music/a.mp3", "", "A"}}));
  ASSERT_EQ(tool_bar_->Count(ID_EXPORT_COMPLETE), 1);
  const ExportOutcome& outcome = tool_bar_->seen.back().outcome;
  EXPECT_EQ(outcome.written, 1);
  EXPECT_EQ(outcome.failed, 3);
  EXPECT_EQ(Listing(export_folder_), std::set<std::string>{"A.mp3"});
  EXPECT_TRUE(Listing(temp_dir_ + "/" + kDeviceId + "/export").empty());
}

// A song whose size changes during its copy (cut short or grown at each
// chunk, so the retry changes too) is an item that failed: nothing is put
// in place, no staged copy stays, and an old file of its name is kept.
TEST_F(ExportEngineTest, SourceChangingDuringItsCopyIsAFailedItem) {
  const std::string source = devgen::DeviceFilePath(devices_, kDeviceId, "/Music/big.mp3");
  const struct {
    const char* name;
    std::function<void()> change;
  } changes[] = {
      {"shrinks", [&] { ASSERT_EQ(truncate(source.c_str(), fs::file_size(source) / 2), 0); }},
      {"grows", [&] { ASSERT_EQ(truncate(source.c_str(), fs::file_size(source) + (1 << 20)), 0); }},
  };
  const struct {
    const char* title;
    const char* old_file;  // there before the run, replaced only by a whole copy
  } targets[] = {{"Big Song", NULL}, {"Big Song", "Big Song.mp3"}, {"Bïg Song", NULL}};
  OptionData::data_.copy_rule = COPY_RULE_REPLACE;
  const std::string staging = temp_dir_ + "/" + kDeviceId + "/export";
  for (const auto& change : changes) {
    for (const auto& target : targets) {
      SCOPED_TRACE(std::string(change.name) + ", " + target.title +
                   (target.old_file ? " over an old file" : ""));
      PutOnDevice("/Music/big.mp3", std::string(8 << 20, 'b'));
      fs::remove_all(export_folder_);
      fs::create_directories(export_folder_);
      std::set<std::string> before;
      if (target.old_file) {
        WriteFile(Out(target.old_file), "old");
        before.insert(target.old_file);
      }
      tool_bar_->seen.clear();
      int changed = 0;
      // At every chunk boundary of every copy.
      tool_bar_->after = [&](const StandInToolBar::Seen& s) {
        if (s.id == ID_UPDATE_CURRENT_PROGRESS_STEP && s.value < 10000) {
          change.change();
          ++changed;
        }
      };
      Run(Request({{"/Music/big.mp3", "", target.title}}));
      tool_bar_->after = nullptr;
      EXPECT_GT(changed, 1);
      ASSERT_EQ(tool_bar_->Count(ID_EXPORT_COMPLETE), 1);
      EXPECT_EQ(tool_bar_->seen.back().outcome.written, 0);
      EXPECT_EQ(tool_bar_->seen.back().outcome.failed, 1);
      EXPECT_EQ(Listing(export_folder_), before);
      if (target.old_file) {
        EXPECT_EQ(ReadFile(Out(target.old_file)), "old");
      }
      EXPECT_TRUE(Listing(staging).empty());
    }
  }
}

namespace {

// The export folder a child process of this test exports into (below).
const char kChildFolderVariable[] = "TREVANTO_TEST_CHILD_EXPORT_FOLDER";
// The home a child shares with its parent, as two instances of the program
// run by one user do.
const char kSharedHomeVariable[] = "TREVANTO_TEST_SHARED_HOME";
// A title that is not pure ASCII: its copy is staged in the working folder.
const char kSharedTitle[] = "Ünïcödé Sóng";

// Starts this test program again in a child process that runs only the
// disabled test `test` and exports into `folder`. Its home lies in ours, so
// it goes with ours; its report would only mix into ours. The child's pid,
// or -1.
pid_t SpawnChildExport(const std::string& test, const std::string& folder,
                       const std::vector<std::string>& more_environment = {}) {
  const std::string self = fs::read_symlink("/proc/self/exe").string();
  const std::string filter = "--gtest_filter=ExportEngineTest." + test;
  const std::string variable = std::string(kChildFolderVariable) + "=" + folder;
  const std::string tmpdir = "TMPDIR=" + TestHome::Path();
  std::vector<std::string> environment = {variable, tmpdir};
  environment.insert(environment.end(), more_environment.begin(), more_environment.end());
  for (char** entry = environ; *entry; ++entry)
    if (strncmp(*entry, "TMPDIR=", 7) != 0) environment.push_back(*entry);
  std::vector<char*> envp;
  for (std::string& entry : environment) envp.push_back(&entry[0]);
  envp.push_back(nullptr);
  std::vector<std::string> args = {self, filter, "--gtest_also_run_disabled_tests"};
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(&arg[0]);
  argv.push_back(nullptr);
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  const int spawned = posix_spawn(&child, self.c_str(), &quiet, NULL, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&quiet);
  return spawned == 0 ? child : -1;
}

// The hidden names the process `pid` of this machine writes begin so.
std::string PartPrefixOf(pid_t pid) {
  const part_name::Marks& own = part_name::Own();
  return ".trevanto-part-" + own.machine + "-" + own.boot + "-" + std::to_string(pid) + "-";
}

}  // namespace

// Not a test of its own: the export that KilledRunsBookFolderIsSweptAway
// starts in a child process of its own and kills there. A slowed book into
// the folder the parent names.
TEST_F(ExportEngineTest, DISABLED_ChildExportsASlowBook) {
  ExportFromSlowDevice(getenv(kChildFolderVariable), 1 << 20, [&] {
    const std::string book = devgen::DeviceFilePath(devices_, "slow", "/Books/Slow.epub");
    ASSERT_TRUE(devgen::WriteEpubFolder(book, "Slow", "A", 1));
    ASSERT_TRUE(devgen::WriteFile(book + "/OEBPS/big.bin", std::string(8 << 20, 'b')));
  }, {{"/Books/Slow.epub", "", "Slow Book"}});
}

// Not a test of its own: the export that TwoRunsIntoOneFolderKeepBothFiles
// starts in a child process. A slowed song into the folder the parent
// names, under the numbered-copy rule; the run must count it written.
TEST_F(ExportEngineTest, DISABLED_ChildExportsASlowSong) {
  OptionData::data_.copy_rule = COPY_RULE_RENAME;
  ExportFromSlowDevice(getenv(kChildFolderVariable), 2 << 20, [&] {
    ASSERT_TRUE(devgen::WriteFile(devgen::DeviceFilePath(devices_, "slow", "/Music/S.mp3"),
                                  std::string(4 << 20, 'c')));
  }, {{"/Music/S.mp3", "", "Song"}});
  ASSERT_EQ(tool_bar_->Count(ID_EXPORT_COMPLETE), 1);
  EXPECT_EQ(tool_bar_->seen.back().outcome.written, 1);
  EXPECT_EQ(tool_bar_->seen.back().outcome.failed, 0);
}

// Two runs into one folder at the same time, here in two processes, each
// exporting a song of one title: the one that finds the name taken when its
// copy is done takes the next number. Both files stay, and each run counts
// the file it wrote.
TEST_F(ExportEngineTest, TwoRunsIntoOneFolderKeepBothFiles) {
  PutOnDevice("/Music/S.mp3", "the parent's");
  const pid_t child = SpawnChildExport("DISABLED_ChildExportsASlowSong", export_folder_);
  ASSERT_GT(child, 0);
  // The child's copy is under way: its hidden partial file is there.
  const bool started = PumpUntil([&] {
    for (const std::string& entry : Listing(export_folder_))
      if (entry.rfind(".trevanto-part-", 0) == 0) return true;
    return false;
  }, 30000);
  if (started) {
    OptionData::data_.copy_rule = COPY_RULE_RENAME;
    Run(Request({{"/Music/S.mp3", "", "Song"}}));
  }
  int status = 0;
  if (!started) kill(child, SIGKILL);
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(started) << "the child never copied the song";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child's run failed";
  ASSERT_EQ(tool_bar_->Count(ID_EXPORT_COMPLETE), 1);
  EXPECT_EQ(tool_bar_->seen.back().outcome.written, 1);
  EXPECT_EQ(tool_bar_->seen.back().outcome.failed, 0);
  EXPECT_EQ(Listing(export_folder_), (std::set<std::string>{"Song.mp3", "Song (1).mp3"}));
  const std::set<std::string> contents = {ReadFile(Out("Song.mp3")),
                                          ReadFile(Out("Song (1).mp3"))};
  EXPECT_TRUE(contents == (std::set<std::string>{"the parent's", std::string(4 << 20, 'c')}));
}

// Not a test of its own: the second instance of the program that
// TwoInstancesOfOneDeviceKeepTheirOwnStagedCopies starts. In the parent's
// home, from a device of the same id holding another song at the same path,
// into the folder the parent names: the run writes its own song there, or
// counts it failed.
TEST_F(ExportEngineTest, DISABLED_ChildExportsFromTheSameDeviceId) {
  const char* home = getenv(kSharedHomeVariable);
  ASSERT_NE(home, nullptr);
  setenv("HOME", home, 1);
  setenv("XDG_CONFIG_HOME", (std::string(home) + "/.config").c_str(), 1);
  const std::string theirs(16 << 20, 'B');
  PutOnDevice("/Music/S.mp3", theirs);
  export_folder_ = getenv(kChildFolderVariable);
  Run(Request({{"/Music/S.mp3", "", kSharedTitle}}));
  ASSERT_EQ(tool_bar_->Count(ID_EXPORT_COMPLETE), 1);
  const ExportOutcome& outcome = tool_bar_->seen.back().outcome;
  EXPECT_EQ(outcome.written + outcome.failed, 1);
  if (outcome.written == 1) {
    EXPECT_TRUE(ReadFile(Out(std::string(kSharedTitle) + ".mp3")) == theirs);
  }
}

// Two instances of the program with one home export a song of one device
// id, each from its own device, each into its own folder. The first has its
// staged copy in the working folder and asks about a target that was taken
// meanwhile while the second runs from start to end: neither deletes or
// places the other's copy, and each target holds its own device's song.
TEST_F(ExportEngineTest, TwoInstancesOfOneDeviceKeepTheirOwnStagedCopies) {
  const std::string mine(8 << 20, 'A');
  PutOnDevice("/Music/S.mp3", mine);
  HookedDevice device(kDeviceId);
  ASSERT_NE(device.device(), nullptr);
  UseDevice(device.device(), kDeviceId);
  const std::string name = std::string(kSharedTitle) + ".mp3";
  const std::string theirs_folder = TestHome::DocumentsDir() + "/Theirs";
  fs::create_directories(theirs_folder);
  const std::string staging = temp_dir_ + "/" + kDeviceId + "/export";
  // Taken between the copy and its placing, so that the run asks.
  device.export_file = [&](const char* device_path, const char* local_path,
                           PodProgressCallback callback) {
    const int result = device.RealExportFile(device_path, local_path, callback);
    if (!fs::exists(Out(name))) WriteFile(Out(name), "planted");
    return result;
  };
  OptionData::data_.copy_rule = COPY_RULE_ASK_ME;
  tool_bar_->answers = {{COPY_RULE_REPLACE, false}};
  std::set<std::string> staged_before, staged_after;
  int child_status = -1;
  bool child_ran = false;
  tool_bar_->after = [&](const StandInToolBar::Seen& s) {
    if (s.id != ID_SHOW_FILE_EXIST_DIALOG || child_ran) return;
    child_ran = true;
    staged_before = Listing(staging);
    const pid_t child =
        SpawnChildExport("DISABLED_ChildExportsFromTheSameDeviceId", theirs_folder,
                         {std::string(kSharedHomeVariable) + "=" + TestHome::Path()});
    if (child > 0 && waitpid(child, &child_status, 0) != child) child_status = -1;
    staged_after = Listing(staging);
  };
  Run(Request({{"/Music/S.mp3", "", kSharedTitle}}));
  tool_bar_->after = nullptr;
  UseDevice(device_, kDeviceId);

  ASSERT_TRUE(child_ran) << "the run never asked";
  EXPECT_TRUE(WIFEXITED(child_status) && WEXITSTATUS(child_status) == 0)
      << "the other instance's run failed its checks";
  EXPECT_EQ(staged_before.size(), 1u);
  EXPECT_EQ(staged_after, staged_before) << "the other instance touched this run's copy";
  EXPECT_TRUE(ReadFile(theirs_folder + "/" + name) == std::string(16 << 20, 'B'));
  EXPECT_EQ(Listing(export_folder_), std::set<std::string>{name});
  EXPECT_TRUE(ReadFile(Out(name)) == mine);
  ASSERT_EQ(tool_bar_->Count(ID_EXPORT_COMPLETE), 1);
  EXPECT_EQ(tool_bar_->seen.back().outcome.written, 1);
  EXPECT_EQ(tool_bar_->seen.back().outcome.failed, 0);
  EXPECT_TRUE(Listing(staging).empty());
}

// A run killed while it copies a book leaves the book's folder under a
// hidden name of its own only; the next run into that folder removes it and
// exports the book under the user's name, and the user's own folders stay.
TEST_F(ExportEngineTest, KilledRunsBookFolderIsSweptAway) {
  fs::create_directories(Out("Slow Book.epub.dir/OEBPS"));
  WriteFile(Out("Slow Book.epub.dir/OEBPS/mine.txt"), "the user's");
  fs::create_directories(Out("Mine"));
  const pid_t child = SpawnChildExport("DISABLED_ChildExportsASlowBook", export_folder_);
  ASSERT_GT(child, 0);

  // Killed once part of the book's content has been copied.
  const std::string prefix = PartPrefixOf(child);
  std::string copying;
  const bool started = PumpUntil([&] {
    std::error_code error;
    for (fs::directory_iterator it(export_folder_, error), end; !error && it != end;
         it.increment(error)) {
      const std::string name = it->path().filename().string();
      const fs::path big = it->path() / "OEBPS/big.bin";
      if (name.rfind(prefix, 0) == 0 && fs::exists(big, error) &&
          fs::file_size(big, error) > 0) {
        copying = name;
        return true;
      }
    }
    return false;
  }, 30000);
  kill(child, SIGKILL);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(started) << "the child never copied the book";
  EXPECT_TRUE(WIFSIGNALED(status));
  // Nothing of the book carries a name the user sees: apart from the user's
  // own, everything there lies in the killed run's hidden folder, whichever
  // of the book's files it had reached.
  const std::set<std::string> users = {"Mine/", "Slow Book.epub.dir/",
                                       "Slow Book.epub.dir/OEBPS/",
                                       "Slow Book.epub.dir/OEBPS/mine.txt"};
  std::set<std::string> others;
  for (const std::string& entry : Listing(export_folder_))
    if (entry.rfind(copying + "/", 0) != 0) others.insert(entry);
  EXPECT_EQ(others, users);

  ASSERT_TRUE(devgen::WriteEpubFolder(
      devgen::DeviceFilePath(devices_, kDeviceId, "/Books/Slow.epub"), "Slow", "A", 1));
  Run(Request({{"/Books/Slow.epub", "", "Slow Book"}}));
  EXPECT_EQ(Listing(export_folder_),
            (std::set<std::string>{"Mine/", "Slow Book.epub", "Slow Book.epub.dir/",
                                   "Slow Book.epub.dir/OEBPS/",
                                   "Slow Book.epub.dir/OEBPS/mine.txt"}));
  EXPECT_EQ(ReadFile(Out("Slow Book.epub.dir/OEBPS/mine.txt")), "the user's");
}
