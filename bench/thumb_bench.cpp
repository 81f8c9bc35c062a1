// Thumbnail benchmark: a simulated device of 5,000 photos and 1,000
// camera-roll pictures is chosen in the real main frame, and both picture
// loaders fill the icon views through the navigation pane's hand-off while
// the event loop runs as it does in the program, once with the device page
// shown and once with Photos open meanwhile. The baseline, measured in the
// same run just before and just after each round (their mean), is one
// thread doing the same copy, decode and 100 x 100 scale of the same files
// with nothing else in between. Each round prints
// the ratio of the two (goal: at most 2 x; min and median over the rounds)
// and the longest time the event loop did not come round, during the fill,
// while the thumbnails load and when Photos is opened afterwards (goals: at
// most 100, 50 and 100 ms). Then one round at 20,000 photos prints how the
// loading grows (linear: 4 x; goal: at most 4.5 x).
//
//   xvfb-run -a ./build/bin/thumb_bench [photos] [large photos] [rounds]
//
// The camera roll always holds a fifth as many pictures as the photos.
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtk/gtk.h>
#include <plist/plist.h>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/evtloop.h>
#include <wx/filefn.h>
#include <wx/image.h>
#include <wx/listctrl.h>
#include <wx/log.h>
#include <wx/treectrl.h>

#include "app/trevanto_app.h"
#include "bench_frame.h"
#include "bench_work.h"
#include "core/app_data.h"
#include "core/device/device.h"
#include "core/device/plist_reader.h"
#include "core/handshake.h"
#include "core/workers.h"
#include "device_generator.h"
#include "window/client/device_content_view.h"
#include "window/client/left_pane.h"
#include "window/client/list_view_data.h"
#include "window/client/right_pane.h"
#include "window/client/trevanto_frame.h"

namespace {

const char kDeviceId[] = "bench-device";

typedef std::chrono::steady_clock Clock;

double Since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// What the event loop is busy with, for the gaps below.
enum Phase { PHASE_NONE, PHASE_FILL, PHASE_LOAD, PHASE_OPEN, PHASE_COUNT };

// A heartbeat on the loop at high priority: the longest time between two
// beats is the longest the window could not react. Each gap counts for the
// phase that was in force when the gap began, or that a step entered
// during it (the step's own work is the gap).
struct Heartbeat {
  Phase phase = PHASE_NONE;
  Phase entered = PHASE_NONE;
  Clock::time_point last = Clock::now();
  double longest[PHASE_COUNT] = {0, 0, 0, 0};
  // Run from the loop once the next beat has counted the gap before it.
  std::function<void()> after_beat;

  void Enter(Phase next) {
    entered = next;
    phase = next;
  }
  void Reset() {
    for (double& gap : longest) gap = 0;
    last = Clock::now();
  }
};
Heartbeat heartbeat;

gboolean Beat(gpointer) {
  const Clock::time_point now = Clock::now();
  const double gap = std::chrono::duration<double>(now - heartbeat.last).count();
  Phase counted = heartbeat.entered != PHASE_NONE ? heartbeat.entered : heartbeat.phase;
  heartbeat.longest[counted] = std::max(heartbeat.longest[counted], gap);
  heartbeat.entered = PHASE_NONE;
  heartbeat.last = now;
  if (heartbeat.after_beat) {
    wxTheApp->CallAfter(heartbeat.after_beat);
    heartbeat.after_beat = std::function<void()>();
  }
  return G_SOURCE_CONTINUE;
}

PictureIconViewData* Data(wxListView* view, long i) {
  return reinterpret_cast<PictureIconViewData*>(view->GetItemData(i));
}

bool AllAttempted(wxListView* view, int count) {
  if (!view || view->GetItemCount() != count) return false;
  for (long i = 0; i < count; ++i)
    if (!Data(view, i)->loaded_) return false;
  return true;
}

// The device paths of both picture lists of the selected device.
std::vector<wxString> PicturePaths() {
  std::vector<wxString> paths;
  wxMutexLocker lock(AppData::current_device_list_lock_);
  const CurrentDeviceList& list = AppData::current_device_list_;
  const DeviceRecord& record = list.records[list.current];
  for (plist_t tree : {record.camera_roll_list, record.photo_list}) {
    const uint32_t count = PlistReader::GetItemCount(tree);
    for (uint32_t i = 0; i < count; ++i)
      paths.push_back(PlistReader::GetString(PlistReader::GetItem(tree, i), "path"));
  }
  return paths;
}

// One thread doing what the loaders do to each picture: a fresh copy from
// the device, then decode and scale to 100 x 100. The loop is not run
// meanwhile; the loaders are idle.
double TimeBaseline(const std::vector<wxString>& paths, const std::string& folder) {
  Device* device = NULL;
  {
    wxMutexLocker lock(AppData::current_device_list_lock_);
    const CurrentDeviceList& list = AppData::current_device_list_;
    device = list.records[list.current].device;
  }
  std::filesystem::create_directories(folder);
  int made = 0;
  const Clock::time_point start = Clock::now();
  std::thread worker([&] {
    wxLogNull quiet;
    for (const wxString& path : paths) {
      const wxString local = wxString::FromUTF8(folder) + "/" + path.AfterLast('/');
      if (wxFileExists(local)) wxRemoveFile(local);
      device->ExportFile(path.utf8_str(), local.utf8_str(), NULL);
      const wxBitmapType type =
          local.Lower().EndsWith(".png") ? wxBITMAP_TYPE_PNG : wxBITMAP_TYPE_JPEG;
      wxImage picture;
      if (!picture.LoadFile(local, type, -1)) continue;
      if (picture.Scale(100, 100, wxIMAGE_QUALITY_NORMAL).IsOk()) ++made;
    }
  });
  worker.join();
  const double seconds = Since(start);
  if (made != static_cast<int>(paths.size()))
    fprintf(stderr, "baseline: %d of %zu thumbnails made\n", made, paths.size());
  return seconds;
}

struct Round {
  double baseline = 0;  // s
  double load = 0;      // s, from the device's choice to the last thumbnail
  double gap[PHASE_COUNT] = {0, 0, 0, 0};  // s
};

// Paints of the photo icon view's item area since the start.
int photo_paints = 0;

// One round on the open device: choose it (fill and both loaders) and run
// the loop until every icon has had its attempt. With `shown`, Photos is
// opened right after the fill, so that the loaders take what is on screen
// first; otherwise the device page stays and Photos is opened afterwards.
bool RunRound(int photos, bool shown, Round& round) {
  TrevantoApp& app = App();
  const int camera_roll = photos / 5;
  wxTreeCtrl* tree = app.navigation_tree_ctrl_;
  // From the device page, as after a scan.
  tree->SelectItem(tree->GetRootItem());
  Settle();

  heartbeat.Reset();
  Clock::time_point start;
  const int paints = photo_paints;
  const bool loaded = RunStep(
      [&] {
        heartbeat.Enter(PHASE_FILL);
        start = Clock::now();
        wxCommandEvent chosen(wxEVT_COMMAND_COMBOBOX_SELECTED, ID_SELECTION_COMBO_BOX);
        chosen.SetInt(0);
        app.left_pane_->GetEventHandler()->ProcessEvent(chosen);
        heartbeat.Enter(PHASE_LOAD);
        // The fill's own gap ends at the next beat.
        heartbeat.entered = PHASE_FILL;
        if (!shown) return;
        heartbeat.after_beat = [&] {
          heartbeat.Enter(PHASE_OPEN);
          tree->SelectItem(FindNode("Photos"));
          heartbeat.Enter(PHASE_LOAD);
          heartbeat.entered = PHASE_OPEN;
        };
      },
      [&] {
        return AllAttempted(app.camera_roll_icon_view_, camera_roll) &&
               AllAttempted(app.photo_icon_view_, photos);
      },
      3600);
  round.load = Since(start);
  heartbeat.Enter(PHASE_NONE);
  if (!loaded || (shown && photo_paints == paints)) {
    fprintf(stderr, "the thumbnails never all came\n");
    return false;
  }
  // The loaders end at their next question.
  if (!RunLoopUntil([] { return Handshake::WaitForWorkers(0); }, 60)) return false;

  if (!shown) {
    const wxTreeItemId node = FindNode("Photos");
    Clock::time_point painted;
    const bool opened = RunStep(
        [&] {
          heartbeat.Enter(PHASE_OPEN);
          tree->SelectItem(node);
        },
        [&] {
          // Shown and painted, then a tenth of a second of what follows.
          if (photo_paints == paints) return false;
          if (painted == Clock::time_point()) painted = Clock::now();
          return Since(painted) > 0.1;
        },
        60);
    heartbeat.Enter(PHASE_NONE);
    if (!opened) {
      fprintf(stderr, "Photos never came up\n");
      return false;
    }
  }
  for (int p = 0; p < PHASE_COUNT; ++p) round.gap[p] = heartbeat.longest[p];
  return true;
}

bool WriteDevice(const std::string& devices, int photos) {
  devgen::DeviceSpec plan;
  plan.id = kDeviceId;
  plan.name = "Bench";
  plan.photos = photos;
  plan.camera_roll = photos / 5;
  return devgen::WriteDevice(devices, plan);
}

const char* Goal(double value, double limit) { return value <= limit ? "met" : "MISSED"; }

// The rounds of one way of loading: min and median of each figure.
void PrintRounds(const char* title, const std::vector<Round>& rounds, bool shown) {
  std::vector<double> baseline, load, ratio, gap[PHASE_COUNT];
  for (const Round& r : rounds) {
    baseline.push_back(r.baseline);
    load.push_back(r.load);
    ratio.push_back(r.load / r.baseline);
    for (int p = 0; p < PHASE_COUNT; ++p) gap[p].push_back(r.gap[p] * 1000);
  }
  printf("\n%s\n", title);
  printf("%-46s %9s %9s  %s\n", "", "min", "median", "goal");
  printf("%-46s %9.3f %9.3f\n", "baseline: one thread copies, decodes, scales (s)",
         Min(baseline), Median(baseline));
  printf("%-46s %9.3f %9.3f\n", "all thumbnails through the window (s)", Min(load),
         Median(load));
  printf("%-46s %9.2f %9.2f  <= 2 x %s\n", "ratio", Min(ratio), Median(ratio),
         Goal(Median(ratio), 2));
  const struct {
    Phase phase;
    const char* name;
    double goal;
  } gaps[] = {{PHASE_FILL, "longest loop gap at fill (ms)", 100},
              {PHASE_LOAD, "longest loop gap while loading (ms)", 50},
              {PHASE_OPEN, shown ? "longest loop gap opening Photos, loading (ms)"
                                 : "longest loop gap opening Photos after (ms)",
               100}};
  for (const auto& g : gaps)
    printf("%-46s %9.1f %9.1f  <= %.0f ms %s\n", g.name, Min(gap[g.phase]),
           Median(gap[g.phase]), g.goal, Goal(Median(gap[g.phase]), g.goal));
  fflush(stdout);
}

// One round at the large size against the rounds at the normal one.
void PrintGrowth(const char* title, const Round& big, const std::vector<Round>& rounds,
                 double growth) {
  std::vector<double> baseline, load;
  for (const Round& r : rounds) {
    baseline.push_back(r.baseline);
    load.push_back(r.load);
  }
  const double grown = big.load / Median(load);
  printf("\n%s\n", title);
  printf("%-46s %9.3f\n", "baseline (s)", big.baseline);
  printf("%-46s %9.3f\n", "all thumbnails through the window (s)", big.load);
  printf("%-46s %9.2f\n", "ratio", big.load / big.baseline);
  printf("%-46s %9.2f  (linear: %.1f) <= %.1f x %s\n", "growth of the loading", grown,
         growth, growth * 1.125, Goal(grown, growth * 1.125));
  printf("%-46s %9.2f\n", "growth of the baseline", big.baseline / Median(baseline));
  printf("%-46s %9.1f\n", "longest loop gap at fill (ms)", big.gap[PHASE_FILL] * 1000);
  printf("%-46s %9.1f\n", "longest loop gap while loading (ms)",
         big.gap[PHASE_LOAD] * 1000);
  printf("%-46s %9.1f\n", "longest loop gap opening Photos (ms)",
         big.gap[PHASE_OPEN] * 1000);
  fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  const int photos = argc > 1 ? atoi(argv[1]) : 5000;
  const int large = argc > 2 ? atoi(argv[2]) : 20000;
  const int rounds = argc > 3 ? atoi(argv[3]) : 3;
  if (photos <= 0 || large < 0 || rounds <= 0) {
    fprintf(stderr, "usage: thumb_bench [photos] [large photos] [rounds]\n");
    return 2;
  }

  const std::string work = MakeBenchHome("thumb-bench");
  if (work.empty()) return 2;
  const std::string devices = work + "/devices";
  if (!WriteDevice(devices, photos)) return 2;

  if (!StartBenchApp(argv[0])) return 2;

  int result = 0;
  {
    wxGUIEventLoop outer;
    wxEventLoopActivator activate(&outer);
    g_timeout_add_full(G_PRIORITY_HIGH, 1, &Beat, NULL, NULL);
    // A gap counts from the loop's start, not from the work before it.
    SetLoopEntryHook([] { heartbeat.last = Clock::now(); });
    TrevantoFrame* frame = NewBenchFrame();
    for (wxWindow* child : App().photo_icon_view_->GetChildren())
      child->Bind(wxEVT_PAINT, [](wxPaintEvent& event) {
        ++photo_paints;
        event.Skip();
      });
    frame->Show();
    if (!WaitForScan("Photos", photos)) {
      fprintf(stderr, "the device never came up\n");
      return 3;
    }
    // The scan's own loaders, out of the way of the rounds.
    RunLoopUntil([&] {
      return AllAttempted(App().photo_icon_view_, photos) &&
             AllAttempted(App().camera_roll_icon_view_, photos / 5) &&
             Handshake::WaitForWorkers(0);
    }, 3600);

    printf("%d photos and %d camera-roll pictures, %d rounds\n", photos, photos / 5, rounds);
    const char* const kHidden = "device page shown while loading, Photos opened after";
    const char* const kShown = "Photos opened at once and shown while loading";
    std::vector<Round> hidden, shown;
    const std::vector<wxString> paths = PicturePaths();
    for (int r = 0; r < rounds && result == 0; ++r) {
      for (bool show : {false, true}) {
        Round round;
        // Before and after: the machine's load drifts while a round runs.
        const double before = TimeBaseline(paths, work + "/baseline");
        if (!RunRound(photos, show, round)) result = 3;
        round.baseline = (before + TimeBaseline(paths, work + "/baseline")) / 2;
        (show ? shown : hidden).push_back(round);
      }
    }
    if (result == 0) {
      PrintRounds(kHidden, hidden, false);
      PrintRounds(kShown, shown, true);
    }

    if (result == 0 && large > 0) {
      const bool written = WriteDevice(devices, large);
      if (written) App().left_pane_->TQDetectDevice();
      if (!written || !WaitForScan("Photos", large)) {
        fprintf(stderr, "the large device never came up\n");
        result = 3;
      } else {
        RunLoopUntil([&] {
          return AllAttempted(App().photo_icon_view_, large) &&
                 AllAttempted(App().camera_roll_icon_view_, large / 5) &&
                 Handshake::WaitForWorkers(0);
        }, 3600);
        const std::vector<wxString> large_paths = PicturePaths();
        const double growth = static_cast<double>(large) / photos;
        for (bool show : {false, true}) {
          Round round;
          const double before = TimeBaseline(large_paths, work + "/baseline");
          if (!RunRound(large, show, round)) {
            result = 3;
            break;
          }
          round.baseline = (before + TimeBaseline(large_paths, work + "/baseline")) / 2;
          const std::string title = wxString::Format(
              "%d photos and %d camera-roll pictures, one round: %s", large, large / 5,
              show ? kShown : kHidden).ToStdString();
          PrintGrowth(title.c_str(), round, show ? shown : hidden, growth);
        }
      }
    }
    if (result != 0) fprintf(stderr, "a step went wrong\n");
    frame->Close(true);
    Settle();
  }
  Workers::Finish(10000);
  std::error_code ignored;
  std::filesystem::remove_all(work, ignored);
  fflush(NULL);
  // The application object's exit would wait for workers again.
  _exit(result);
}
