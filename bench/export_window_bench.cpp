// Export benchmark through the window: a simulated device's songs are
// exported the way the user does it, with Export All Music on the real main
// frame, the tool bar's handlers and the progress dialog on screen. In the
// same round the same files go through the export thread with its events
// answered by a bare handler on the same event loop (no window of its own:
// the main frame stays alive there too, so the toolkit's idle walk over it
// is on both sides), at the same pace of round trips, and through "cp -r".
// Each export is timed from the command to the completion, as the user
// waits; nothing looks at the target folder while an export runs. Prints
// min and median over the rounds of each time and of the ratios, for 500
// files of 2 MiB, 5,000 of 64 KiB and 20,000 of 2 KiB (or for the one size
// given). Goals (medians): through the window at most 1.3 x cp -r at 2 MiB
// a file and 2.5 x at 64 KiB, and at most 1.1 x the export without a
// window. It also prints the GUI thread's busy time and how often the
// progress dialog's bar was painted while it ran.
//
//   xvfb-run -a ./build/bin/export_window_bench [files] [size per file] [rounds]
//
// The size is in MiB ("2", "2M") or in KiB ("64K"). Everything is written
// in a new folder under /dev/shm (else /tmp), removed at the end.
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtk/gtk.h>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/gauge.h>
#include <wx/progdlg.h>
#include <wx/treectrl.h>

#include "app/trevanto_app.h"
#include "bench_export.h"
#include "bench_frame.h"
#include "bench_work.h"
#include "core/app_data.h"
#include "core/handshake.h"
#include "core/option_data.h"
#include "core/thread_event_id.h"
#include "core/workers.h"
#include "device_generator.h"
#include "window/client/left_pane.h"
#include "window/client/trevanto_frame.h"
#include "window/tool/command_id.h"
#include "window/tool/export_run.h"
#include "window/tool/tool_bar.h"

namespace fs = std::filesystem;

namespace {

const char kDeviceId[] = "bench-device";

typedef std::chrono::steady_clock Clock;

// CPU seconds the calling thread has used.
double ThreadCpu() {
  timespec now;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return now.tv_sec + now.tv_nsec / 1e9;
}

bool ProgressDialogGone() {
  if (App().progress_dialog_ != NULL) return false;
  for (wxWindow* window : wxTopLevelWindows)
    if (dynamic_cast<wxProgressDialog*>(window)) return false;
  return true;
}

int FileCount(const std::string& folder) {
  int count = 0;
  std::error_code error;
  for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error))
    count += it->is_regular_file();
  return count;
}

// The paints of the progress dialog's bar during one export.
struct Paints {
  int count = 0;
  Clock::time_point last;
  double longest_gap = 0;  // s, between two paints
};

gboolean CountPaint(GtkWidget*, cairo_t*, gpointer data) {
  Paints& paints = *static_cast<Paints*>(data);
  const Clock::time_point now = Clock::now();
  if (paints.count++ > 0)
    paints.longest_gap =
        std::max(paints.longest_gap, std::chrono::duration<double>(now - paints.last).count());
  paints.last = now;
  return FALSE;
}

// Export All Music into a fresh `folder` through the main frame's tool bar:
// seconds from the command to the completion event (what the user waits
// for: the dialog goes with it), or -1. `paints` gets the paints of the
// dialog's bar meanwhile.
double TimeWindowExport(const std::string& folder, Paints* paints) {
  Shell("rm -rf '" + folder + "' && mkdir -p '" + folder + "'");
  Shell("sync");
  OptionConfig& options = OptionData::data_;
  options.music_path = wxString::FromUTF8(folder.c_str());
  options.select_folder = false;
  options.show_finished = false;
  options.copy_rule = COPY_RULE_REPLACE;
  ToolBar* tool_bar = App().tool_bar_;
  Clock::time_point start, completed;
  bool done = false;
  // Bound handlers come before the tool bar's event table.
  auto on_complete = [&](wxThreadEvent& event) {
    if (event.GetId() == ID_EXPORT_COMPLETE && !done) {
      completed = Clock::now();
      done = true;
    }
    event.Skip();
  };
  tool_bar->Bind(wxEVT_THREAD, on_complete);
  *paints = Paints();
  const bool ended = RunStep(
      [&] {
        start = Clock::now();
        wxCommandEvent command(wxEVT_MENU, ID_MENU_EXPORT_MUSIC);
        command.SetEventObject(tool_bar);
        tool_bar->ProcessWindowEvent(command);
        if (wxProgressDialog* dialog = App().progress_dialog_)
          for (wxWindow* child : dialog->GetChildren())
            if (wxGauge* bar = dynamic_cast<wxGauge*>(child))
              g_signal_connect(bar->GetHandle(), "draw", G_CALLBACK(CountPaint), paints);
      },
      [&] { return done && ProgressDialogGone() && Handshake::WaitForWorkers(0); }, 3600);
  tool_bar->Unbind(wxEVT_THREAD, on_complete);
  return ended ? std::chrono::duration<double>(completed - start).count() : -1;
}

std::string LoadAverage() {
  FILE* file = fopen("/proc/loadavg", "r");
  char text[64] = "?";
  if (file) {
    if (!fgets(text, sizeof(text), file)) text[0] = '\0';
    fclose(file);
  }
  std::string load(text);
  return load.substr(0, load.find(' ', load.find(' ', load.find(' ') + 1) + 1));
}

const char* Goal(double value, double limit) { return value <= limit ? "met" : "MISSED"; }

void PrintRow(const char* name, const std::vector<double>& values, const char* format,
              double goal = 0) {
  char min[32], median[32];
  snprintf(min, sizeof(min), format, Min(values));
  snprintf(median, sizeof(median), format, Median(values));
  printf("  %-36s %9s %9s", name, min, median);
  if (goal > 0) printf("   <= %g %s", goal, Goal(Median(values), goal));
  printf("\n");
}

// One size: the device written and scanned, then the rounds. False when a
// step failed.
bool RunSize(const std::string& work, int files, uint64_t file_bytes, int rounds,
             bool first) {
  const std::string devices = work + "/devices";
  Shell("rm -rf '" + devices + "'");
  devgen::DeviceSpec plan;
  plan.id = kDeviceId;
  plan.name = "Bench";
  plan.songs = files;
  plan.song_bytes = file_bytes;
  printf("\n%d files of %s, %d rounds (load average %s)\n", files,
         SizeText(file_bytes).c_str(), rounds, LoadAverage().c_str());
  fflush(stdout);
  if (!devgen::WriteDevice(devices, plan)) return false;
  if (!first) App().left_pane_->TQDetectDevice();
  if (!WaitForScan("Music", files)) {
    fprintf(stderr, "the device never came up\n");
    return false;
  }
  plist_t music = NULL;
  {
    wxMutexLocker lock(AppData::current_device_list_lock_);
    const CurrentDeviceList& list = AppData::current_device_list_;
    music = list.records[list.current].music_list;
  }
  const std::string files_dir = devices + "/" + kDeviceId + "/files";
  const std::string out = work + "/out";
  // A first plain copy warms the page cache for all three.
  TimeCopy(files_dir, out);

  std::vector<double> window, headless, copy, over_headless, over_copy, headless_over_copy,
      paint_rate, paint_gap, window_busy, headless_busy;
  for (int round = 0; round < rounds; ++round) {
    Paints paints;
    long events = 0;
    const double cpu_start = ThreadCpu();
    const double through_window = TimeWindowExport(out, &paints);
    const double window_cpu = ThreadCpu() - cpu_start;
    const int window_files = FileCount(out);
    const double cpu_between = ThreadCpu();
    const double without = TimeHeadlessExport(music, out, &events, ExportRun::kProgressFrame);
    const double headless_cpu = ThreadCpu() - cpu_between;
    InstallHandshakeTargets();
    const int headless_files = FileCount(out);
    const double copied = TimeCopy(files_dir, out);
    Shell("rm -rf '" + out + "'");
    if (through_window < 0 || without < 0 || copied < 0 || window_files != files ||
        headless_files != files) {
      fprintf(stderr, "round %d failed: %d and %d of %d files written\n", round + 1,
              window_files, headless_files, files);
      return false;
    }
    window.push_back(through_window);
    headless.push_back(without);
    copy.push_back(copied);
    over_headless.push_back(through_window / without);
    over_copy.push_back(through_window / copied);
    headless_over_copy.push_back(without / copied);
    paint_rate.push_back(paints.count / through_window);
    paint_gap.push_back(paints.longest_gap * 1000);
    window_busy.push_back(window_cpu);
    headless_busy.push_back(headless_cpu);
    printf("  round %d: window %.3f s, without a window %.3f s (%ld events), cp -r %.3f s, "
           "%d paints of the bar; GUI thread busy %.3f s and %.3f s\n",
           round + 1, through_window, without, events, copied, paints.count, window_cpu,
           headless_cpu);
    fflush(stdout);
  }
  printf("  %-36s %9s %9s   goal (median)\n", "", "min", "median");
  PrintRow("export through the window (s)", window, "%.3f");
  PrintRow("export without a window (s)", headless, "%.3f");
  PrintRow("cp -r (s)", copy, "%.3f");
  PrintRow("window / without a window", over_headless, "%.2f", 1.1);
  PrintRow("window / cp -r", over_copy, "%.2f",
           file_bytes >= (2 << 20) ? 1.3 : file_bytes >= (64 << 10) ? 2.5 : 0);
  PrintRow("without a window / cp -r", headless_over_copy, "%.2f");
  PrintRow("GUI thread busy, window (s)", window_busy, "%.3f");
  PrintRow("GUI thread busy, without a window (s)", headless_busy, "%.3f");
  PrintRow("paints of the bar per second", paint_rate, "%.0f");
  PrintRow("longest time between two (ms)", paint_gap, "%.0f", 50);
  printf("  (without a window: the same export, its events answered by a bare handler on the\n"
         "  same loop, with the main frame still alive; load average after: %s)\n",
         LoadAverage().c_str());
  fflush(stdout);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  struct Size {
    int files;
    uint64_t bytes;
  };
  std::vector<Size> sizes = {{500, 2 << 20}, {5000, 64 << 10}, {20000, 2 << 10}};
  if (argc > 1) {
    sizes = {{atoi(argv[1]), argc > 2 ? ParseSize(argv[2]) : 2 << 20}};
  }
  const int rounds = argc > 3 ? atoi(argv[3]) : 5;
  if (sizes[0].files <= 0 || sizes[0].bytes == 0 || rounds <= 0) {
    fprintf(stderr, "usage: export_window_bench [files] [MiB, or KiB with K] [rounds]\n");
    return 2;
  }
  const std::string work = MakeBenchHome("export-window-bench");
  if (work.empty()) return 2;
  if (!StartBenchApp(argv[0])) return 2;

  int result = 0;
  {
    wxGUIEventLoop outer;
    wxEventLoopActivator activate(&outer);
    TrevantoFrame* frame = NewBenchFrame();
    frame->Show();
    for (size_t i = 0; i < sizes.size() && result == 0; ++i)
      if (!RunSize(work, sizes[i].files, sizes[i].bytes, rounds, i == 0)) result = 3;
    frame->Close(true);
    Settle();
  }
  Workers::Finish(10000);
  std::error_code ignored;
  fs::remove_all(work, ignored);
  fflush(NULL);
  // The application object's exit would wait for workers again.
  _exit(result);
}
