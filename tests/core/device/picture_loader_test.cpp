#include <atomic>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <wx/filefn.h>
#include <wx/image.h>
#include <wx/mstream.h>

#include "core/app_data.h"
#include "core/device/do_load_picture.h"
#include "core/handshake.h"
#include "core/thread_event_id.h"
#include "core/tq_app_path.h"
#include "device_generator.h"
#include "device_pipe.h"
#include "trevanto_test.h"
#include "worker_run.h"

namespace {

const char kDevice[] = "cam";

// What the loader handed back for one icon.
struct Result {
  bool loaded;
  int width, height;
  unsigned char red;  // of the thumbnail's centre
};

// Answers the loaders' handshakes the way the navigation pane does, from a
// list of device paths; each answer can be bent by a hook.
class PaneStandIn : public wxEvtHandler {
 public:
  PaneStandIn() {
    Bind(wxEVT_THREAD, [this](wxThreadEvent& event) {
      if (event.GetId() == ID_DETECT_DEVICE_COMPLETED) return;
      if (silent) return;  // never answers: the loader keeps waiting
      HandshakeReply reply(event);
      LoadPictureInfo* info = LoadPictureInfo::FromEvent(event);
      ASSERT_TRUE(info);
      const bool begin = event.GetId() == ID_LOAD_CAMERA_ROLL_PICTURE_BEGIN ||
                         event.GetId() == ID_LOAD_PHOTO_PICTURE_BEGIN;
      if (begin) {
        ++begins;
        if (on_begin && on_begin(*info)) return;
        if (next >= static_cast<int>(paths.size())) {
          info->stop_ = true;
          stopped = true;
          return;
        }
        info->index_ = next;
        info->path_ = paths[next++];
      } else {
        ++ends;
        const wxImage& image = info->image_;
        results[info->index_].push_back(
            {info->loaded_, image.IsOk() ? image.GetWidth() : 0,
             image.IsOk() ? image.GetHeight() : 0,
             image.IsOk() ? image.GetRed(image.GetWidth() / 2, image.GetHeight() / 2)
                          : static_cast<unsigned char>(0)});
        if (on_end) on_end(*info);
      }
    });
  }

  std::vector<wxString> paths;
  int next = 0;
  int begins = 0, ends = 0;
  bool stopped = false;
  bool silent = false;
  std::map<int, std::vector<Result>> results;
  // True: the answer is complete as the hook left it.
  std::function<bool(LoadPictureInfo&)> on_begin;
  std::function<void(LoadPictureInfo&)> on_end;
};

// A `width` x `height` picture of one colour, encoded as `type` would save it.
std::string Encoded(wxBitmapType type, int width, int height, unsigned char red) {
  wxImage image(width, height);
  image.SetRGB(wxRect(0, 0, width, height), red, 10, 10);
  wxMemoryOutputStream out;
  image.SaveFile(out, type);
  std::string bytes(out.GetSize(), '\0');
  out.CopyTo(&bytes[0], bytes.size());
  return bytes;
}

std::string Png(int width, int height, unsigned char red) {
  return Encoded(wxBITMAP_TYPE_PNG, width, height, red);
}

std::string Jpeg(int width, int height, unsigned char red) {
  return Encoded(wxBITMAP_TYPE_JPEG, width, height, red);
}

class PictureLoaderTest : public TrevantoTest {
 protected:
  void SetUp() override {
    // The program registers them at start-up; the loaders decode with them.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    if (!wxImage::FindHandler(wxBITMAP_TYPE_JPEG)) wxImage::AddHandler(new wxJPEGHandler);
    Handshake::Reopen();
    Handshake::SetTargetResolver([this](Handshake::Target target) -> wxEvtHandler* {
      return target == Handshake::TARGET_LEFT_PANE && deliver_ ? &pane_ : NULL;
    });
    devgen::DeviceSpec plan;
    plan.id = kDevice;
    plan.camera_roll = 1;
    plan.photos = 1;
    ASSERT_TRUE(devgen::WriteDevice(TestHome::DevicesDir(), plan));
    RunScanToEnd();
  }
  void TearDown() override {
    pane_.silent = false;
    EXPECT_TRUE(PumpUntil([] { return Handshake::WaitForWorkers(0); }, 10000));
    Handshake::SetTargetResolver(Handshake::TargetResolver());
    Handshake::Reopen();
    TrevantoTest::TearDown();
  }

  void DeviceFile(const std::string& path, const std::string& bytes) {
    ASSERT_TRUE(devgen::WriteFile(
        devgen::DeviceFilePath(TestHome::DevicesDir(), kDevice, path), bytes));
  }
  static wxString LocalDir(const char* folder) {
    return TQAppPath::GetTemporaryDir() + "/" + kDevice + folder;
  }
  void Start(wxThread* loader) {
    ASSERT_EQ(loader->Create(), wxTHREAD_NO_ERROR);
    ASSERT_EQ(loader->Run(), wxTHREAD_NO_ERROR);
  }
  static void NextGeneration() {
    wxMutexLocker count(AppData::load_camera_roll_picture_count_lock_);
    ++AppData::load_camera_roll_picture_count_;
  }

  PaneStandIn pane_;
  bool deliver_ = true;
};

// Each picture is fetched once, in the pane's order; what it yields depends
// on its name and content, never on an older local copy.
TEST_F(PictureLoaderTest, EveryPictureOnceWithThumbnailByNameAndContent) {
  struct Case {
    const char* path;
    std::string bytes;  // empty with `write` false: not on the device
    bool write;
    bool loaded;
  };
  const std::vector<Case> cases = {
      {"/DCIM/a.JPG", Jpeg(40, 30, 200), true, true},
      {"/DCIM/b.Png", Png(3000, 2000, 150), true, true},
      {"/DCIM/c.jpg", Jpeg(100, 100, 90), true, true},
      {"/DCIM/d.jpeg", Jpeg(40, 30, 200), true, false},   // only .jpg and .png
      {"/DCIM/e.gif", Png(40, 30, 200), true, false},
      {"/DCIM/f.png", "not a picture at all", true, false},
      {"/DCIM/g.png", "", true, false},                    // empty file
      {"/DCIM/stale.png", "", false, false},               // missing; old copy below
      {"/DCIM/..", "", false, false},
      {"/DCIM/", "", false, false},
  };
  for (const Case& c : cases) {
    if (c.write) DeviceFile(c.path, c.bytes);
    pane_.paths.push_back(c.path);
  }
  // An older local copy of a picture no longer on the device.
  wxMkdir(LocalDir("/camera-roll"), 0777);
  ASSERT_TRUE(devgen::WriteFile(std::string((LocalDir("/camera-roll") + "/stale.png").utf8_str()),
                                Png(20, 20, 255)));

  Start(new DoLoadCameraRollPicture);
  ASSERT_TRUE(PumpUntil([&] { return pane_.stopped; }));
  EXPECT_TRUE(PumpUntil([] { return Handshake::WaitForWorkers(0); }, 10000));
  EXPECT_EQ(pane_.begins, static_cast<int>(cases.size()) + 1);
  EXPECT_EQ(pane_.ends, static_cast<int>(cases.size()));
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].path);
    ASSERT_EQ(pane_.results[i].size(), 1u);
    const Result& r = pane_.results[i][0];
    EXPECT_EQ(r.loaded, cases[i].loaded);
    if (cases[i].loaded) {
      EXPECT_EQ(r.width, 100);
      EXPECT_EQ(r.height, 100);
    } else {
      EXPECT_EQ(r.width, 0);
    }
  }
  // The colours come from the right pictures.
  EXPECT_NEAR(pane_.results[1][0].red, 150, 2);
  EXPECT_NEAR(pane_.results[2][0].red, 90, 12);
  EXPECT_FALSE(wxFileExists(LocalDir("/camera-roll") + "/stale.png"));
  EXPECT_TRUE(wxFileExists(LocalDir("/camera-roll") + "/b.Png"));
}

// A named pipe where a picture should be: the fetch neither waits for a
// writer (with the device table's lock held, which every export and device
// choice then waits for) nor reads one. The icon keeps its placeholder and
// the loader goes on with the next picture.
TEST_F(PictureLoaderTest, NamedPipeKeepsItsPlaceholder) {
  DevicePipe pipe(devgen::DeviceFilePath(TestHome::DevicesDir(), kDevice, "/DCIM/pipe.jpg"));
  ASSERT_TRUE(pipe.ok());
  DeviceFile("/DCIM/a.jpg", Jpeg(40, 30, 200));
  pane_.paths = {"/DCIM/pipe.jpg", "/DCIM/a.jpg"};
  Start(new DoLoadCameraRollPicture);
  ASSERT_TRUE(PumpUntil([&] { return pane_.stopped; })) << "the fetch waits on the pipe";
  ASSERT_EQ(pane_.results[0].size(), 1u);
  EXPECT_FALSE(pane_.results[0][0].loaded);
  ASSERT_EQ(pane_.results[1].size(), 1u);
  EXPECT_TRUE(pane_.results[1][0].loaded);
  EXPECT_FALSE(wxFileExists(LocalDir("/camera-roll") + "/pipe.jpg"));
}

// The photo loader has its own events and its own local folder.
TEST_F(PictureLoaderTest, PhotoLoaderUsesItsOwnFolder) {
  DeviceFile("/Photos/p.jpg", Jpeg(64, 48, 120));
  pane_.paths = {"/Photos/p.jpg"};
  Start(new DoLoadPhotoPicture);
  ASSERT_TRUE(PumpUntil([&] { return pane_.stopped; }));
  ASSERT_EQ(pane_.results[0].size(), 1u);
  EXPECT_TRUE(pane_.results[0][0].loaded);
  EXPECT_TRUE(wxFileExists(LocalDir("/photo") + "/p.jpg"));
  EXPECT_FALSE(wxFileExists(LocalDir("/camera-roll") + "/p.jpg"));
}

// A new generation ends a running loader at its next test: after the
// request, before any fetch; after a fetch, before the next request.
TEST_F(PictureLoaderTest, GenerationChangeEndsTheLoader) {
  DeviceFile("/DCIM/a.jpg", Jpeg(40, 30, 200));
  struct Case {
    const char* name;
    bool at_begin;
    int begins, ends;
  };
  const Case cases[] = {{"during the request", true, 1, 0},
                        {"during the hand-back", false, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pane_.paths = {"/DCIM/a.jpg", "/DCIM/a.jpg"};
    pane_.next = pane_.begins = pane_.ends = 0;
    pane_.on_begin = [&](LoadPictureInfo&) {
      if (c.at_begin) NextGeneration();
      return false;
    };
    pane_.on_end = [&](LoadPictureInfo&) {
      if (!c.at_begin) NextGeneration();
    };
    Start(new DoLoadCameraRollPicture);
    EXPECT_TRUE(PumpUntil([] { return Handshake::WaitForWorkers(0); }, 10000));
    PumpUntil([&] { return pane_.begins >= c.begins && pane_.ends >= c.ends; });
    EXPECT_EQ(pane_.begins, c.begins);
    EXPECT_EQ(pane_.ends, c.ends);
  }
}

// "Nothing to do now" makes the loader ask again at once; it goes on after.
TEST_F(PictureLoaderTest, SkipAsksAgain) {
  DeviceFile("/DCIM/a.jpg", Jpeg(40, 30, 200));
  pane_.paths = {"/DCIM/a.jpg"};
  int skips = 0;
  pane_.on_begin = [&](LoadPictureInfo& info) {
    if (skips == 3) return false;
    ++skips;
    info.skip_ = true;
    return true;
  };
  Start(new DoLoadCameraRollPicture);
  ASSERT_TRUE(PumpUntil([&] { return pane_.stopped; }));
  EXPECT_EQ(pane_.begins, 5);
  EXPECT_EQ(pane_.ends, 1);
}

// A request that reaches nobody, or is never answered before shut-down,
// ends the loader.
TEST_F(PictureLoaderTest, UndeliveredRequestEndsTheLoader) {
  deliver_ = false;
  Start(new DoLoadCameraRollPicture);
  EXPECT_TRUE(PumpUntil([] { return Handshake::WaitForWorkers(0); }, 10000));
  EXPECT_EQ(pane_.begins, 0);

  deliver_ = true;
  pane_.silent = true;
  ThreadEventCounter counter;
  Start(new DoLoadPhotoPicture);
  ASSERT_TRUE(PumpUntil([&] { return counter.Count(ID_LOAD_PHOTO_PICTURE_BEGIN) == 1; }));
  EXPECT_FALSE(Handshake::WaitForWorkers(100));
  Handshake::Close();
  EXPECT_TRUE(Handshake::WaitForWorkers(10000));
}

}  // namespace
