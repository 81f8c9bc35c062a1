#include <atomic>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <wx/file.h>
#include <wx/filefn.h>

#include "core/app_data.h"
#include "core/device/device.h"
#include "core/device/device_use.h"
#include "core/device/do_detect_device.h"
#include "core/handshake.h"
#include "core/thread_event_id.h"
#include "core/tq_app_path.h"
#include "device_generator.h"
#include "fifo_watch.h"
#include "hostile_plist.h"
#include "trevanto_test.h"

namespace {

// Wraps the real library service: counts created and freed devices.
struct WatchedService {
  void* table[POD_SERVICE_WORD_COUNT];
  void* real;
  static std::set<void*> live;
  static std::vector<std::pair<char, void*>> calls;  // 'c'reate / 'f'ree
  static std::atomic<int> created;
  static std::atomic<int> freed;

  static void** Real(void* self) {
    return static_cast<void**>(static_cast<WatchedService*>(self)->real);
  }
  static std::vector<std::string> ids;  // when set, the device list given
  static std::function<void()> on_create;
  static plist_t List(void* self) {
    if (!ids.empty()) {
      plist_t list = plist_new_array();
      for (const std::string& id : ids) plist_array_append_item(list, plist_new_string(id.c_str()));
      return list;
    }
    void* real = static_cast<WatchedService*>(self)->real;
    return reinterpret_cast<PodServiceGetDeviceListFn>(
        Real(self)[POD_SERVICE_GET_DEVICE_LIST])(real);
  }
  static void* Create(void* self, const char* id) {
    void* real = static_cast<WatchedService*>(self)->real;
    void* device = reinterpret_cast<PodServiceCreateDeviceFn>(
        Real(self)[POD_SERVICE_CREATE_DEVICE])(real, id);
    if (on_create) on_create();
    if (device) {
      ++created;
      live.insert(device);
      calls.push_back({'c', device});
    }
    return device;
  }
  static void Free(void* self, void* device) {
    void* real = static_cast<WatchedService*>(self)->real;
    ++freed;
    live.erase(device);
    calls.push_back({'f', device});
    reinterpret_cast<PodServiceFreeDeviceFn>(
        Real(self)[POD_SERVICE_FREE_DEVICE])(real, device);
  }
};
std::set<void*> WatchedService::live;
std::vector<std::pair<char, void*>> WatchedService::calls;
std::vector<std::string> WatchedService::ids;
std::function<void()> WatchedService::on_create;
std::atomic<int> WatchedService::created(0);
std::atomic<int> WatchedService::freed(0);

class PaneStandIn : public wxEvtHandler {
 public:
  PaneStandIn() {
    Bind(wxEVT_THREAD, [this](wxThreadEvent& event) {
      if (event.GetId() != ID_DETECT_DEVICE_COMPLETED) return;
      ++completed;
      // The table's lock is free when the event arrives.
      locked_at_arrival =
          AppData::current_device_list_lock_.TryLock() != wxMUTEX_NO_ERROR;
      if (!locked_at_arrival) AppData::current_device_list_lock_.Unlock();
    });
  }
  int completed = 0;
  bool locked_at_arrival = false;
};

// Stands in for the window layer's warning box: the run hands each text to
// it on the GUI thread and waits, the table's lock held, until it returns.
struct Warnings {
  std::vector<std::string> seen;
  int off_gui_thread = 0;
  std::function<void()> while_shown;  // the run's state while one is up

  DoDetectDevice::ShowWarning Presenter() {
    return [this](const wxString& text) {
      if (!wxIsMainThread()) ++off_gui_thread;
      seen.push_back(std::string(text.utf8_str()));
      if (while_shown) while_shown();
    };
  }
};

class DetectDeviceTest : public TrevantoTest {
 protected:
  void SetUp() override {
    Handshake::Reopen();
    Handshake::SetTargetResolver([this](Handshake::Target target) -> wxEvtHandler* {
      return target == Handshake::TARGET_LEFT_PANE ? &pane_ : NULL;
    });
    watched_.table[POD_SERVICE_GET_DEVICE_LIST] =
        reinterpret_cast<void*>(&WatchedService::List);
    watched_.table[POD_SERVICE_CREATE_DEVICE] =
        reinterpret_cast<void*>(&WatchedService::Create);
    watched_.table[POD_SERVICE_FREE_DEVICE] =
        reinterpret_cast<void*>(&WatchedService::Free);
    watched_.real = AppData::device_service_.ExchangeService(&watched_);
    WatchedService::created = WatchedService::freed = 0;
    WatchedService::live.clear();
    WatchedService::calls.clear();
    WatchedService::ids.clear();
  }
  void TearDown() override {
    // Leave an empty table behind for the next test.
    WatchedService::ids.clear();
    WatchedService::on_create = nullptr;
    Handshake::Reopen();
    WriteNothing();
    RunDetection();
    AppData::device_service_.ExchangeService(watched_.real);
    Handshake::SetTargetResolver(Handshake::TargetResolver());
    TrevantoTest::TearDown();
  }

  void WriteNothing() {
    for (const auto& entry : std::filesystem::directory_iterator(TestHome::DevicesDir()))
      std::filesystem::remove_all(entry.path());
  }

  void AddDevice(const std::string& id, const std::string& name,
                 uint64_t init_result = 0) {
    devgen::DeviceSpec plan;
    plan.id = id;
    plan.name = name;
    plan.init_result = init_result;
    plan.songs = 2;
    plan.photos = 1;
    ASSERT_TRUE(devgen::WriteDevice(TestHome::DevicesDir(), plan));
  }

  // Starts a run the way the navigation pane does and waits for event 204.
  void RunDetection() { RunDetection(warnings_.Presenter()); }
  void RunDetection(DoDetectDevice::ShowWarning show) {
    const int before = pane_.completed;
    DoDetectDevice* thread = new DoDetectDevice(show);
    ASSERT_EQ(thread->Create(), wxTHREAD_NO_ERROR);
    ASSERT_EQ(thread->Run(), wxTHREAD_NO_ERROR);
    ASSERT_TRUE(PumpUntil([&] { return pane_.completed == before + 1; }, 10000));
    EXPECT_TRUE(Handshake::WaitForWorkers(5000));
  }

  CurrentDeviceList& List() { return AppData::current_device_list_; }

  WatchedService watched_;
  PaneStandIn pane_;
  Warnings warnings_;
};

TEST_F(DetectDeviceTest, SecondOfThreeLockedByPasscode) {
  AddDevice("a-first", "First");
  AddDevice("b-second", "Second", 4);
  AddDevice("c-third", "Third");
  bool table_locked = false;
  warnings_.while_shown = [&] {
    // The run waits for the user with the table's lock held.
    table_locked = AppData::current_device_list_lock_.TryLock() != wxMUTEX_NO_ERROR;
    if (!table_locked) AppData::current_device_list_lock_.Unlock();
  };
  RunDetection();

  ASSERT_EQ(List().count, 3);
  EXPECT_TRUE(List().records[0].connected);
  EXPECT_FALSE(List().records[1].connected);
  EXPECT_TRUE(List().records[2].connected);
  EXPECT_EQ(List().records[0].name, "First");
  EXPECT_EQ(List().records[2].id, "c-third");
  EXPECT_NE(List().records[0].music_list, nullptr);
  EXPECT_NE(List().records[0].info, nullptr);
  EXPECT_EQ(List().records[1].info, nullptr);
  EXPECT_EQ(warnings_.seen,
            std::vector<std::string>{"Device is protected by passcode,unlock it first."});
  EXPECT_EQ(warnings_.off_gui_thread, 0);
  EXPECT_TRUE(table_locked);
  EXPECT_FALSE(pane_.locked_at_arrival);
}

// Without a window to show them in, the warnings are dropped: the run goes
// on as after an OK on each and the records come out the same.
TEST_F(DetectDeviceTest, WithoutAPresenterNoBoxAndTheRunGoesOn) {
  AddDevice("a", "A");
  AddDevice("b", "B", 4);
  AddDevice("c", "C", 3);
  AddDevice("d", "D");
  WatchedService::ids = {"a", "b", "..", "c", "d"};
  // Boxes shown all the same are answered and seen, one per failed device.
  DialogAnswerer boxes;
  for (int i = 0; i < 3; ++i) boxes.Add(wxID_OK);
  RunDetection(DoDetectDevice::ShowWarning());

  ASSERT_EQ(List().count, 5);
  const bool connected[] = {true, false, false, false, true};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(List().records[i].connected, connected[i]) << i;
  EXPECT_EQ(List().records[0].name, "A");
  EXPECT_EQ(List().records[4].name, "D");
  EXPECT_NE(List().records[4].music_list, nullptr);
  EXPECT_EQ(List().records[1].info, nullptr);
  EXPECT_EQ(WatchedService::created, 4);
  EXPECT_TRUE(boxes.seen().empty());
  EXPECT_EQ(boxes.pending(), 3u);
  EXPECT_EQ(pane_.completed, 1);
  EXPECT_FALSE(pane_.locked_at_arrival);
}

TEST_F(DetectDeviceTest, EachInitResultHasItsMessage) {
  struct Row {
    uint64_t init_result;
    const char* message;
  };
  const Row rows[] = {
      {3, "No device detected, try to connect it."},
      {4, "Device is protected by passcode,unlock it first."},
      {7, "Device connect failed."},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.init_result);
    WriteNothing();
    AddDevice("only", "Only", row.init_result);
    warnings_.seen.clear();
    RunDetection();
    EXPECT_EQ(warnings_.seen, std::vector<std::string>{row.message});
    EXPECT_FALSE(List().records[0].connected);
  }
}

TEST_F(DetectDeviceTest, TwelveDevicesFillTen) {
  for (int i = 0; i < 12; ++i) {
    char id[16];
    snprintf(id, sizeof id, "dev-%02d", i);
    AddDevice(id, id);
  }
  RunDetection();
  EXPECT_EQ(List().count, 10);
  EXPECT_EQ(List().records[9].id, "dev-09");
  EXPECT_EQ(WatchedService::created, 10);
  EXPECT_TRUE(warnings_.seen.empty());
}

TEST_F(DetectDeviceTest, NoDeviceShowsNothingAndStillCompletes) {
  RunDetection();
  EXPECT_EQ(List().count, 0);
  EXPECT_EQ(List().current, 0);
  EXPECT_TRUE(warnings_.seen.empty());
  EXPECT_EQ(pane_.completed, 1);
}

TEST_F(DetectDeviceTest, SecondRunFreesTheFirstRunsDevices) {
  AddDevice("a", "A");
  AddDevice("b", "B", 3);  // created, not connected: its object is freed too
  RunDetection();
  ASSERT_EQ(WatchedService::created, 2);
  const std::set<void*> first_run = WatchedService::live;
  List().current = 1;

  WatchedService::calls.clear();
  RunDetection();
  // Both old objects are freed before any new one is made.
  ASSERT_EQ(WatchedService::calls.size(), 4u);
  std::set<void*> freed_first;
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(WatchedService::calls[i].first, 'f');
    freed_first.insert(WatchedService::calls[i].second);
  }
  EXPECT_EQ(freed_first, first_run);
  EXPECT_EQ(WatchedService::live.size(), 2u);
  EXPECT_EQ(List().current, 0);
}

TEST_F(DetectDeviceTest, WorkFolderIsEmptiedBeforeInit) {
  AddDevice("dev", "Dev");
  const wxString dir = wxString::FromUTF8(TQAppPath::GetTemporaryDir().utf8_str()) + "/dev";
  wxMkdir(dir);
  wxMkdir(dir + "/thumbs");
  wxFile(dir + "/thumbs/old.jpg", wxFile::write).Write("stale");
  RunDetection();
  EXPECT_FALSE(wxFileExists(dir + "/thumbs/old.jpg"));
  EXPECT_TRUE(wxDirExists(dir + "/database"));
  EXPECT_TRUE(List().records[0].connected);
}

TEST_F(DetectDeviceTest, IdThatNamesAnotherFolderFailsToConnect) {
  // The device list can carry any id; one that could lead the recursive
  // removal of the work folder elsewhere is never used as a folder name.
  AddDevice("ok", "Ok");
  const wxString temporary = TQAppPath::GetTemporaryDir();
  const wxString sentinel = temporary + "/../keep.txt";
  wxFile(sentinel, wxFile::write).Write("keep");
  WatchedService::ids = {"..", "ok", ".", "a/b", ""};
  RunDetection();
  ASSERT_EQ(List().count, 5);
  EXPECT_FALSE(List().records[0].connected);
  EXPECT_TRUE(List().records[1].connected);
  for (int i = 2; i < 5; ++i) EXPECT_FALSE(List().records[i].connected) << i;
  EXPECT_EQ(WatchedService::created, 1);
  ASSERT_EQ(warnings_.seen.size(), 4u);
  EXPECT_EQ(warnings_.seen[0], "Device connect failed.");
  EXPECT_TRUE(wxFileExists(sentinel));
  EXPECT_TRUE(wxDirExists(temporary));
}

TEST_F(DetectDeviceTest, IdNamingTheOptionsFolderFailsToConnect) {
  // The working folders share their parent with the options folder; a real
  // device folder named like it must not get the options file deleted.
  AddDevice("options", "Opt");
  AddDevice("ok", "Ok");
  const wxString options_file = TQAppPath::GetOptionsFilePath();
  wxFile(options_file, wxFile::write).Write("<plist/>");
  RunDetection();
  ASSERT_EQ(List().count, 2);  // in name order
  EXPECT_TRUE(List().records[0].connected);
  EXPECT_FALSE(List().records[1].connected);
  ASSERT_EQ(warnings_.seen.size(), 1u);
  EXPECT_EQ(warnings_.seen[0], "Device connect failed.");
  EXPECT_TRUE(wxFileExists(options_file));
}

TEST_F(DetectDeviceTest, DeeplyNestedFilesReadAsUnreadableOnEveryRun) {
  // First run: a device whose information nests far too deep cannot be
  // opened. Second run (Refresh): a list that does is left out.
  AddDevice("a", "A");
  AddDevice("b", "B");
  const std::string devices = TestHome::DevicesDir();
  const std::string deep = hostile_plist::DeepDocument(
      "<key>DeviceName</key><string>B</string>", hostile_plist::kCrashingLevels);
  ASSERT_TRUE(devgen::WriteFile(devices + "/b/device.plist", deep));
  RunDetection();
  ASSERT_EQ(List().count, 2);
  EXPECT_TRUE(List().records[0].connected);
  EXPECT_NE(List().records[0].music_list, nullptr);
  EXPECT_FALSE(List().records[1].connected);
  ASSERT_EQ(warnings_.seen.size(), 1u);
  EXPECT_EQ(warnings_.seen[0], "Device connect failed.");

  ASSERT_TRUE(devgen::WriteFile(devices + "/a/music.plist", deep));
  RunDetection();
  ASSERT_TRUE(List().records[0].connected);
  EXPECT_EQ(List().records[0].music_list, nullptr);
  EXPECT_NE(List().records[0].photo_list, nullptr);
  EXPECT_EQ(warnings_.seen.size(), 2u);
}

// A named pipe nobody writes to as one device's device.plist and as another
// one's list file: the run neither waits for a writer nor stops there; the
// first device cannot be opened, the second is listed without that list, the
// third as it is.
TEST_F(DetectDeviceTest, NamedPipesInPlaceOfFilesDoNotHoldTheRun) {
  AddDevice("a-pipe-info", "A");
  AddDevice("b-pipe-list", "B");
  AddDevice("c-good", "C");
  const std::string devices = TestHome::DevicesDir();
  std::filesystem::remove(devices + "/a-pipe-info/device.plist");
  std::filesystem::remove(devices + "/b-pipe-list/music.plist");
  FifoWatch pipes({devices + "/a-pipe-info/device.plist", devices + "/b-pipe-list/music.plist"});
  ASSERT_TRUE(pipes.ok());
  DoDetectDevice* thread = new DoDetectDevice(warnings_.Presenter());
  ASSERT_EQ(thread->Create(), wxTHREAD_NO_ERROR);
  ASSERT_EQ(thread->Run(), wxTHREAD_NO_ERROR);
  // Longer than the watch: a run stuck on a pipe is let go and still ends.
  ASSERT_TRUE(PumpUntil([&] { return pane_.completed == 1; }, 60000));
  pipes.Done();
  EXPECT_FALSE(pipes.released()) << "the run waited for a writer to a pipe";
  EXPECT_TRUE(Handshake::WaitForWorkers(5000));
  ASSERT_EQ(List().count, 3);
  EXPECT_FALSE(List().records[0].connected);
  ASSERT_TRUE(List().records[1].connected);
  EXPECT_EQ(List().records[1].name, "B");
  EXPECT_EQ(List().records[1].music_list, nullptr);
  EXPECT_NE(List().records[1].photo_list, nullptr);
  ASSERT_TRUE(List().records[2].connected);
  EXPECT_NE(List().records[2].music_list, nullptr);
  ASSERT_EQ(warnings_.seen.size(), 1u);
  EXPECT_EQ(warnings_.seen[0], "Device connect failed.");
}

TEST_F(DetectDeviceTest, WaitsForAnExportStillInTheLibrary) {
  AddDevice("a", "A");
  RunDetection();
  DeviceUse::Enter();  // a stopped export still copying
  const auto photo_count = [] {
    wxMutexLocker count(AppData::load_photo_picture_count_lock_);
    return AppData::load_photo_picture_count_;
  };
  const auto before = photo_count();
  DoDetectDevice* thread = new DoDetectDevice(warnings_.Presenter());
  ASSERT_EQ(thread->Create(), wxTHREAD_NO_ERROR);
  ASSERT_EQ(thread->Run(), wxTHREAD_NO_ERROR);
  // The run has moved the loaders on, the last step before it waits; from
  // there on nothing may be freed while the export is inside.
  ASSERT_TRUE(PumpUntil([&] { return photo_count() != before; }, 10000));
  PumpFor(300);
  EXPECT_EQ(pane_.completed, 1);
  EXPECT_EQ(WatchedService::freed, 0);
  DeviceUse::Leave();
  EXPECT_TRUE(PumpUntil([&] { return pane_.completed == 2; }, 10000));
  EXPECT_EQ(WatchedService::freed, 1);
  EXPECT_TRUE(Handshake::WaitForWorkers(5000));
}

}  // namespace

// Closing the window mid-scan: the run opens no further device and ends
// soon, without posting to the window that is gone.
TEST_F(DetectDeviceTest, ClosingStopsTheScanAtTheNextDevice) {
  for (const char* id : {"a", "b", "c", "d"}) AddDevice(id, id);
  WatchedService::on_create = [] { Handshake::Close(); };
  DoDetectDevice* thread = new DoDetectDevice(warnings_.Presenter());
  // Counted before it runs: an exit right after the start still waits.
  EXPECT_FALSE(Handshake::WaitForWorkers(0));
  ASSERT_EQ(thread->Create(), wxTHREAD_NO_ERROR);
  ASSERT_EQ(thread->Run(), wxTHREAD_NO_ERROR);
  ASSERT_TRUE(Handshake::WaitForWorkers(10000));
  // The run has ended: anything it queued to the pane comes before this.
  bool drained = false;
  pane_.CallAfter([&] { drained = true; });
  ASSERT_TRUE(PumpUntil([&] { return drained; }));
  EXPECT_EQ(WatchedService::created, 1);
  EXPECT_EQ(List().count, 4);
  EXPECT_FALSE(List().records[1].connected);
  EXPECT_EQ(List().records[3].device, nullptr);
  EXPECT_EQ(pane_.completed, 0);
  EXPECT_TRUE(warnings_.seen.empty());
}
