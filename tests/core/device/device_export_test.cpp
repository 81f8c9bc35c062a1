#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "device_pipe.h"
#include "device_test_util.h"
#include "platform/file_util/part_name.h"
#include "trevanto_test.h"

namespace {

const uint64_t kMiB = 1024 * 1024;

struct Call {
  uint64_t total, done;
  uint8_t state;
};
std::vector<Call> calls;
int abort_at_call = -1;  // the callback returns -1 on this call (0-based)
// Runs inside each call, after it was recorded: a chunk boundary of the copy.
std::function<void(const Call&)> on_call;

int RecordProgress(uint64_t total, uint64_t done, uint8_t state, void*) {
  calls.push_back({total, done, state});
  if (on_call) on_call(calls.back());
  return static_cast<int>(calls.size()) - 1 == abort_at_call ? -1 : 0;
}

// Runs `copy` on a thread of its own. A copy that has not ended after a
// generous time waits on `pipe`: it is let go, and the answer is false.
bool EndsOnItsOwn(const DevicePipe& pipe, const std::function<void()>& copy) {
  std::promise<void> ended;
  std::future<void> end = ended.get_future();
  std::thread worker([&] {
    copy();
    ended.set_value();
  });
  const bool own = end.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
  while (end.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready)
    pipe.Release();
  worker.join();
  return own;
}

class DeviceExportTest : public TrevantoTest {
 protected:
  void SetUp() override {
    calls.clear();
    abort_at_call = -1;
    on_call = nullptr;
    devgen::DeviceSpec plan;
    plan.id = "dev";
    ASSERT_TRUE(devgen::WriteDevice(TestHome::DevicesDir(), plan));
    device_.reset(new DeviceHolder(service_.get(), "dev"));
    ASSERT_NE(device_->get(), nullptr);
    out_ = TestHome::Path() + "/out";
    std::filesystem::create_directories(out_);
  }
  void TearDown() override {
    on_call = nullptr;
    device_.reset();
    TrevantoTest::TearDown();
  }
  // Puts a file of `bytes` bytes on the device at `device_path`.
  std::string PutFile(const std::string& device_path, uint64_t bytes) {
    std::string data(bytes, '\0');
    for (uint64_t i = 0; i < bytes; ++i) data[i] = static_cast<char>(i * 7 + i / 4096);
    EXPECT_TRUE(devgen::WriteFile(Files() + device_path, data));
    return data;
  }
  std::string Files() const { return TestHome::DevicesDir() + "/dev/files"; }
  Device* device() { return device_->get(); }

  ServiceHolder service_;
  std::unique_ptr<DeviceHolder> device_;
  std::string out_;
};

// Each chunk is reported as it is copied, the last one with the whole
// size; an empty file, which has no chunk, is reported once, at its end.
TEST_F(DeviceExportTest, CopiesInChunksTheLastTellingTheWholeSize) {
  struct Case {
    uint64_t bytes;
    std::vector<uint64_t> done_after_chunks;
  };
  const Case cases[] = {
      {0, {}},
      {10, {10}},
      {kMiB, {kMiB}},
      {2 * kMiB + 5, {kMiB, 2 * kMiB, 2 * kMiB + 5}},
  };
  for (const Case& c : cases) {
    calls.clear();
    const std::string name = "/Media/f" + std::to_string(c.bytes) + ".bin";
    const std::string data = PutFile(name, c.bytes);
    const std::string local = out_ + name.substr(6);
    EXPECT_EQ(device()->ExportFile(name.c_str(), local.c_str(), &RecordProgress), 0);
    EXPECT_EQ(ReadAll(local), data) << c.bytes;
    if (c.bytes == 0) {
      ASSERT_EQ(calls.size(), 1u);
      EXPECT_EQ(calls[0].state, 1);
      EXPECT_EQ(calls[0].total, 0u);
      EXPECT_EQ(calls[0].done, 0u);
      continue;
    }
    ASSERT_EQ(calls.size(), c.done_after_chunks.size()) << c.bytes;
    for (size_t i = 0; i < c.done_after_chunks.size(); ++i) {
      EXPECT_EQ(calls[i].state, 0) << c.bytes;
      EXPECT_EQ(calls[i].total, c.bytes);
      EXPECT_EQ(calls[i].done, c.done_after_chunks[i]) << c.bytes << " #" << i;
    }
  }
  // Picture loaders pass no callback.
  EXPECT_EQ(device()->ExportFile("/Media/f10.bin", (out_ + "/nocb").c_str(), NULL), 0);
  EXPECT_EQ(ReadAll(out_ + "/nocb").size(), 10u);
}

// A hidden working name of this process is already a name nobody else
// writes: the copy goes there straight. Any other name is written through a
// hidden file of its own and takes the name only once the copy is whole.
TEST_F(DeviceExportTest, AWorkingNameOfThisProcessIsWrittenStraight) {
  const std::string data = PutFile("/Media/big.bin", 2 * kMiB + 5);
  for (bool own : {true, false}) {
    SCOPED_TRACE(own ? "own working name" : "visible name");
    std::filesystem::remove_all(out_);
    std::filesystem::create_directories(out_);
    const std::string name = own ? part_name::Next() : "got";
    std::vector<std::string> during;
    on_call = [&](const Call&) {
      if (calls.size() == 1) during = DirNames(out_);
    };
    EXPECT_EQ(device()->ExportFile("/Media/big.bin", (out_ + "/" + name).c_str(),
                                   &RecordProgress), 0);
    on_call = nullptr;
    calls.clear();
    ASSERT_EQ(during.size(), 1u);
    if (own) {
      EXPECT_EQ(during[0], name);
    } else {
      EXPECT_NE(during[0], name);
      EXPECT_TRUE(part_name::IsOwn(during[0].c_str())) << during[0];
    }
    EXPECT_EQ(DirNames(out_), std::vector<std::string>{name});
    EXPECT_TRUE(ReadAll(out_ + "/" + name) == data);
  }
}

TEST_F(DeviceExportTest, StoppedCopyLeavesNoFileBehind) {
  PutFile("/Media/big.bin", 3 * kMiB);
  for (bool own : {false, true}) {
    for (int stop_at : {0, 1, 2}) {
      SCOPED_TRACE((own ? "own working name, stop at " : "stop at ") + std::to_string(stop_at));
      calls.clear();
      abort_at_call = stop_at;
      const std::string local = out_ + "/" + (own ? part_name::Next() : "big.bin");
      EXPECT_EQ(device()->ExportFile("/Media/big.bin", local.c_str(), &RecordProgress), -1);
      EXPECT_EQ(calls.size(), static_cast<size_t>(stop_at + 1));
      for (const Call& call : calls) EXPECT_EQ(call.state, 0);
      // Neither the name nor a temporary file stays.
      EXPECT_TRUE(DirNames(out_).empty());
    }
  }
}

// An entry with the local name, there before the copy or come during it,
// is never replaced: the copy fails, the entry stays as it was, and nothing
// else is left beside it.
TEST_F(DeviceExportTest, CopyNeverReplacesWhatHasTheLocalName) {
  PutFile("/Media/big.bin", 2 * kMiB + 5);
  std::string name = "got";
  std::string local;
  const std::string elsewhere = TestHome::Path() + "/elsewhere";
  const struct {
    const char* name;
    std::function<void()> make;
    std::function<bool()> unchanged;
  } entries[] = {
      {"file", [&] { devgen::WriteFile(local, "theirs"); },
       [&] { return ReadAll(local) == "theirs"; }},
      {"dangling link", [&] { symlink(elsewhere.c_str(), local.c_str()); },
       [&] {
         return std::filesystem::is_symlink(local) && !Exists(elsewhere) &&
                std::filesystem::read_symlink(local) == elsewhere;
       }},
      {"folder", [&] { std::filesystem::create_directory(local); },
       [&] { return std::filesystem::is_directory(local) && DirNames(local).empty(); }},
  };
  // A working name of this process, written straight, is only ever taken
  // before the copy: nobody else makes it.
  for (bool own : {false, true}) {
    name = own ? part_name::Next() : "got";
    local = out_ + "/" + name;
    for (const auto& entry : entries) {
      for (bool during : {false, true}) {
        if (own && during) continue;
        SCOPED_TRACE(name + ": " + entry.name +
                     (during ? " made during the copy" : " there before"));
        std::filesystem::remove_all(out_);
        std::filesystem::create_directories(out_);
        calls.clear();
        if (!during) entry.make();
        // At the first chunk boundary.
        on_call = [&](const Call&) {
          if (during && calls.size() == 1) entry.make();
        };
        EXPECT_EQ(device()->ExportFile("/Media/big.bin", local.c_str(), &RecordProgress), -1);
        on_call = nullptr;
        if (own) {
          EXPECT_TRUE(calls.empty());
        } else {
          EXPECT_GT(calls.size(), 1u);
        }
        EXPECT_TRUE(entry.unchanged());
        EXPECT_EQ(DirNames(out_), std::vector<std::string>{name});
      }
    }
  }
}

TEST_F(DeviceExportTest, CopyRateSlowsTheCopy) {
  devgen::DeviceSpec plan;
  plan.id = "slow";
  plan.copy_rate = 8 * kMiB;
  ASSERT_TRUE(devgen::WriteDevice(TestHome::DevicesDir(), plan));
  devgen::WriteFile(TestHome::DevicesDir() + "/slow/files/a.bin", std::string(2 * kMiB, 'a'));
  DeviceHolder slow(service_.get(), "slow");
  ASSERT_NE(slow.get(), nullptr);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(slow->ExportFile("/a.bin", (out_ + "/a.bin").c_str(), &RecordProgress), 0);
  // 2 MiB at 8 MiB/s cannot take less than a quarter second.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(240));
  EXPECT_EQ(calls.size(), 2u);
}

TEST_F(DeviceExportTest, PathsOutsideTheDeviceFilesAreRefused) {
  PutFile("/Media/song.mp3", 100);
  devgen::WriteFile(TestHome::Path() + "/secret.txt", "secret");
  symlink((TestHome::Path() + "/secret.txt").c_str(), (Files() + "/Media/link.mp3").c_str());
  symlink(TestHome::Path().c_str(), (Files() + "/Home").c_str());
  symlink("../device.plist", (Files() + "/info-link").c_str());
  const char* refused[] = {
      "/../device.plist",         "../device.plist",  "/Media/../../device.plist",
      "/../../../secret.txt",     "\\..\\device.plist", "/Media/link.mp3",
      "/Home/secret.txt",         "/info-link",        "/Media/missing.mp3",
      "/Media",                   "",                  "/",
  };
  for (const char* path : refused) {
    calls.clear();
    device()->ExportFile(path, (out_ + "/got").c_str(), &RecordProgress);
    EXPECT_TRUE(DirNames(out_).empty()) << "'" << path << "'";
    EXPECT_TRUE(calls.empty()) << path;
  }
  device()->ExportFile(NULL, (out_ + "/got").c_str(), &RecordProgress);
  EXPECT_TRUE(DirNames(out_).empty());
  EXPECT_EQ(ReadAll(TestHome::Path() + "/secret.txt"), "secret");
}

TEST_F(DeviceExportTest, PathsThatStayInsideAreAccepted) {
  const std::string data = PutFile("/DCIM/100APPLE/IMG_0001.JPG", 321);
  symlink("100APPLE/IMG_0001.JPG", (Files() + "/DCIM/inner-link.jpg").c_str());
  // Ways in that leave the folder on the way: judged by where they end.
  symlink((Files() + "/DCIM/100APPLE/IMG_0001.JPG").c_str(),
          (Files() + "/DCIM/absolute-link.jpg").c_str());
  const char* accepted[] = {"/DCIM/100APPLE/IMG_0001.JPG", "DCIM/100APPLE/IMG_0001.JPG",
                            "\\DCIM\\100APPLE\\IMG_0001.JPG", "//DCIM/./100APPLE//IMG_0001.JPG",
                            "/DCIM/../DCIM/100APPLE/IMG_0001.JPG", "/DCIM/inner-link.jpg",
                            "/DCIM/absolute-link.jpg", "/../files/DCIM/100APPLE/IMG_0001.JPG"};
  for (const char* path : accepted) {
    std::filesystem::remove(out_ + "/got");
    EXPECT_EQ(device()->ExportFile(path, (out_ + "/got").c_str(), NULL), 0) << path;
    EXPECT_EQ(ReadAll(out_ + "/got"), data) << path;
  }
}

TEST_F(DeviceExportTest, DirectoryCopyReplacesTheLocalFolder) {
  devgen::WriteFile(Files() + "/Books/A.epub/mimetype", "application/epub+zip");
  devgen::WriteFile(Files() + "/Books/A.epub/OEBPS/ch1.xhtml", "<html/>");
  std::filesystem::create_directories(Files() + "/Books/A.epub/empty");
  symlink("mimetype", (Files() + "/Books/A.epub/inner").c_str());
  devgen::WriteFile(TestHome::Path() + "/secret.txt", "secret");
  symlink((TestHome::Path() + "/secret.txt").c_str(), (Files() + "/Books/A.epub/outer").c_str());
  symlink(TestHome::Path().c_str(), (Files() + "/Books/A.epub/home").c_str());

  const std::string local = out_ + "/A.epub.dir";
  devgen::WriteFile(local + "/stale.txt", "old");
  devgen::WriteFile(local + "/OEBPS/ch1.xhtml", "old chapter");
  EXPECT_EQ(device()->ExportDirectory("/Books/A.epub", local.c_str()), 0);

  std::vector<std::string> got;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(local)) {
    got.push_back(entry.path().string().substr(local.size()));
    EXPECT_FALSE(entry.is_symlink()) << got.back();
  }
  std::sort(got.begin(), got.end());
  // The link to a file of the book is taken as a file; links that lead out
  // are left out.
  EXPECT_EQ(got, (std::vector<std::string>{"/OEBPS", "/OEBPS/ch1.xhtml", "/empty",
                                           "/inner", "/mimetype"}));
  EXPECT_EQ(ReadAll(local + "/OEBPS/ch1.xhtml"), "<html/>");
  EXPECT_EQ(ReadAll(local + "/inner"), "application/epub+zip");
}

TEST_F(DeviceExportTest, RefusedDirectoryCopyWritesNothing) {
  devgen::WriteFile(TestHome::Path() + "/outside/file.txt", "keep");
  symlink((TestHome::Path() + "/outside").c_str(), (Files() + "/Out").c_str());
  for (const char* path : {"/..", "/../..", "/Out", "/Missing.epub", "/../device.plist"}) {
    device()->ExportDirectory(path, (out_ + "/book.dir").c_str());
    EXPECT_TRUE(DirNames(out_).empty()) << path;
  }
  EXPECT_EQ(ReadAll(TestHome::Path() + "/outside/file.txt"), "keep");
  // An old copy at the local path never passes for a refused one.
  devgen::WriteFile(out_ + "/book.dir/stale.txt", "old");
  device()->ExportDirectory("/../..", (out_ + "/book.dir").c_str());
  EXPECT_TRUE(DirNames(out_).empty());

  // A local path that is itself a link is replaced as a link: what it
  // pointed to stays.
  devgen::WriteFile(Files() + "/Books/B.epub/mimetype", "application/epub+zip");
  symlink((TestHome::Path() + "/outside").c_str(), (out_ + "/B.dir").c_str());
  EXPECT_EQ(device()->ExportDirectory("/Books/B.epub", (out_ + "/B.dir").c_str()), 0);
  EXPECT_EQ(ReadAll(out_ + "/B.dir/mimetype"), "application/epub+zip");
  EXPECT_EQ(DirNames(TestHome::Path() + "/outside"), (std::vector<std::string>{"file.txt"}));
}

// A named pipe where a file should be: the copy neither waits for a writer
// nor reads from one, but fails at once, with and without progress.
TEST_F(DeviceExportTest, NamedPipesAreRefusedAtOnce) {
  DevicePipe lonely(Files() + "/Media/lonely.mp3");
  DevicePipe silent(Files() + "/Media/silent.mp3");
  ASSERT_TRUE(lonely.ok() && silent.ok());
  // A writer that holds its end open and never writes.
  const int writer = open(silent.path().c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(writer, 0);
  symlink("lonely.mp3", (Files() + "/Media/link.mp3").c_str());
  const struct {
    const char* path;
    const DevicePipe& pipe;
  } cases[] = {{"/Media/lonely.mp3", lonely},
               {"/Media/silent.mp3", silent},
               {"/Media/link.mp3", lonely}};
  for (const auto& c : cases) {
    for (PodProgressCallback callback : {&RecordProgress, static_cast<PodProgressCallback>(NULL)}) {
      SCOPED_TRACE(std::string(c.path) + (callback ? " with progress" : " without"));
      calls.clear();
      int result = 0;
      EXPECT_TRUE(EndsOnItsOwn(c.pipe, [&] {
        result = device()->ExportFile(c.path, (out_ + "/got").c_str(), callback);
      }));
      EXPECT_EQ(result, -1);
      EXPECT_TRUE(calls.empty());
      EXPECT_TRUE(DirNames(out_).empty());
    }
  }
  close(writer);
}

// A book holding a named pipe is no book: the copy fails and leaves nothing.
TEST_F(DeviceExportTest, BookHoldingANamedPipeFails) {
  devgen::WriteFile(Files() + "/Books/P.epub/mimetype", "application/epub+zip");
  devgen::WriteFile(Files() + "/Books/P.epub/OEBPS/ch1.xhtml", "<html/>");
  DevicePipe pipe(Files() + "/Books/P.epub/OEBPS/pipe");
  ASSERT_TRUE(pipe.ok());
  int result = 0;
  EXPECT_TRUE(EndsOnItsOwn(pipe, [&] {
    result = device()->ExportDirectory("/Books/P.epub", (out_ + "/P.dir").c_str());
  }));
  EXPECT_EQ(result, -1);
  EXPECT_TRUE(DirNames(out_).empty());
}

// A source whose size changes while it is copied (cut short or grown at a
// chunk boundary) gives no file: a copy that read fewer or more bytes than
// the file had when it was opened is no copy of it. Once the file holds
// still, it copies whole.
TEST_F(DeviceExportTest, SourceThatChangesDuringItsCopyFails) {
  const std::string source = Files() + "/Media/big.bin";
  const struct {
    const char* name;
    int at_call;  // the change comes at this progress report
    std::function<void()> change;
  } cases[] = {
      {"cut to 1 MiB", 0, [&] { ASSERT_EQ(truncate(source.c_str(), kMiB), 0); }},
      {"cut to nothing", 0, [&] { ASSERT_EQ(truncate(source.c_str(), 0), 0); }},
      {"cut below what was copied", 1, [&] { ASSERT_EQ(truncate(source.c_str(), 10), 0); }},
      {"grown by 1 MiB", 0, [&] { ASSERT_EQ(truncate(source.c_str(), 4 * kMiB), 0); }},
      // All of it was copied; one byte more came before the end.
      {"grown after its last chunk", 2,
       [&] { ASSERT_EQ(truncate(source.c_str(), 3 * kMiB + 1), 0); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PutFile("/Media/big.bin", 3 * kMiB);
    calls.clear();
    on_call = [&](const Call&) {
      if (static_cast<int>(calls.size()) - 1 == c.at_call) c.change();
    };
    const std::string local = out_ + "/big.bin";
    EXPECT_EQ(device()->ExportFile("/Media/big.bin", local.c_str(), &RecordProgress), -1);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().state, 0);
    EXPECT_TRUE(DirNames(out_).empty());

    on_call = nullptr;
    EXPECT_EQ(device()->ExportFile("/Media/big.bin", local.c_str(), NULL), 0);
    EXPECT_EQ(ReadAll(local), ReadAll(source));
    std::filesystem::remove(local);
  }
}

TEST_F(DeviceExportTest, DevicesCopyOnSeveralThreadsAtOnce) {
  const int kDevices = 4;
  std::vector<std::unique_ptr<DeviceHolder>> devices;
  for (int d = 0; d < kDevices; ++d) {
    devgen::DeviceSpec plan;
    plan.id = "t" + std::to_string(d);
    plan.songs = 6;
    plan.song_bytes = 300 * 1024 + d;
    ASSERT_TRUE(devgen::WriteDevice(TestHome::DevicesDir(), plan));
    devices.emplace_back(new DeviceHolder(service_.get(), plan.id.c_str()));
    ASSERT_NE(devices.back()->get(), nullptr);
  }
  std::atomic<int> failures(0);
  std::vector<std::thread> threads;
  for (int d = 0; d < kDevices; ++d) {
    threads.emplace_back([&, d] {
      Device* device = devices[d]->get();
      PlistPtr music(device->GetMusicList(0, 0));
      for (int i = 1; i <= 6; ++i) {
        char path[64];
        snprintf(path, sizeof(path), "/Media/Music/F%02d/S%04d.mp3", i - 1, i);
        const std::string local = out_ + "/" + std::to_string(d) + "-" + std::to_string(i);
        device->ExportFile(path, local.c_str(), NULL);
        const std::string source = devgen::DeviceFilePath(
            TestHome::DevicesDir(), "t" + std::to_string(d), path);
        if (ReadAll(local) != ReadAll(source) || ReadAll(local).empty()) ++failures;
      }
      if (!music) ++failures;
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(failures.load(), 0);
  EXPECT_EQ(DirNames(out_).size(), static_cast<size_t>(kDevices * 6));
}

}  // namespace
