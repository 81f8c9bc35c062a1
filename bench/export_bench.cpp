// Export benchmark: a simulated device holding about 1 GiB in 500 files is
// exported through the export thread, with every handshake answered on a
// real event loop and the progress reports making a round trip at most once
// per display frame, as the window asks, and the same files are copied with
// "cp -r". Prints both times and their ratio (goal: export at most 1.25 x
// the plain copy).
// Each round also times the device layer's copies of the same files without
// the engine, the run's handshakes without any copying (back to back, and
// spread over the copies' time), and the file work the engine does itself
// for every item, so that a slow export shows where its time goes.
//
//   export_bench [work folder] [files] [size per file]
//
// The size is in MiB ("2", "2M") or in KiB ("64K"). For files under 1 MiB
// (many small files, where the per-file cost shows) the goals are: device
// copies alone at most 1.2 x cp -r, and the whole export at most the device
// copies plus the handshakes plus 15 %.
//
// Without a work folder it works in a new folder under /dev/shm (else /tmp)
// and removes it at the end.
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include <plist/plist.h>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/filefn.h>
#include <wx/init.h>
#include <wx/thread.h>

#include "bench_export.h"
#include "bench_work.h"
#include "core/app_data.h"
#include "core/device/device.h"
#include "core/device/export_catalog_info.h"
#include "core/handshake.h"
#include "core/thread_event_id.h"
#include "device_generator.h"
#include "platform/file_util/file_move.h"
#include "platform/file_util/part_name.h"

namespace {

const char kDeviceId[] = "bench-device";
// The round trips of the progress reports at most once per display frame,
// as the program's window asks for them.
const std::chrono::milliseconds kWindowFrame(16);
// Disk timings vary from run to run; each figure is the best of these.
const int kRounds = 5;

double Seconds(const std::chrono::steady_clock::time_point& start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Posts progress events, then the completion event, like an export that
// copies nothing. With a pause it keeps its core busy that long before each
// event, as the copies do, so that the event loop falls asleep between the
// events as it does in an export; `busy` gets the time it spent so.
class Worker : public wxThread {
 public:
  Worker(long events, double pause, double* busy)
      : wxThread(wxTHREAD_DETACHED), events_(events), pause_(pause), busy_(busy) {}

 protected:
  ExitCode Entry() override {
    double busy = 0;
    for (long i = 1; i < events_; ++i) {
      busy += Spin();
      Handshake::Request(ID_UPDATE_CURRENT_PROGRESS_STEP,
                         new wxThreadEvent(wxEVT_THREAD, ID_UPDATE_CURRENT_PROGRESS_STEP));
    }
    busy += Spin();
    // Written before the last answer, which the loop waits for.
    *busy_ = busy;
    Handshake::Request(ID_EXPORT_COMPLETE, new wxThreadEvent(wxEVT_THREAD, ID_EXPORT_COMPLETE));
    return NULL;
  }

 private:
  double Spin() const {
    if (pause_ <= 0) return 0;
    const auto start = std::chrono::steady_clock::now();
    while (Seconds(start) < pause_) {
    }
    return Seconds(start);
  }

  long events_;
  double pause_;
  double* busy_;
  WorkerScope scope_;
};

// The device layer's copies alone, without the engine: what the export
// cannot go below. Each goes, as in an export, to a hidden working name of
// this process, which the device layer writes straight; `names` gets them.
double TimeDeviceCopies(Device* device, plist_t music, const std::string& folder,
                        std::vector<std::string>* names) {
  Shell("rm -rf '" + folder + "' && mkdir -p '" + folder + "' && sync");
  ExportCatalogInfo* info = RequestFor(music, folder);
  names->clear();
  for (size_t i = 0; i < info->items_.GetCount(); ++i)
    names->push_back(folder + "/" + part_name::Next());
  const auto start = std::chrono::steady_clock::now();
  for (size_t i = 0; i < info->items_.GetCount(); ++i)
    device->ExportFile(info->items_[i]->path_.utf8_str(), (*names)[i].c_str(), NULL);
  const double seconds = Seconds(start);
  delete info;
  return seconds;
}

// The file work the engine does itself for every item, whatever the device
// layer does: it checks the target before its copy (not there yet) and the
// copy after it (there, a whole file), and moves the copy to the target
// without replacing anything. Timed over the device-only copies `names`.
double TimeItemChecks(const std::vector<std::string>& names) {
  size_t found = 0;
  const auto start = std::chrono::steady_clock::now();
  for (size_t i = 0; i < names.size(); ++i) {
    const wxString local = wxString::FromUTF8(names[i].c_str());
    const wxString target = wxString::Format("%s/%zu", local.BeforeLast('/'), i);
    if (!wxFileExists(target)) ++found;
    struct stat copy;
    if (lstat(names[i].c_str(), &copy) == 0 && S_ISREG(copy.st_mode)) ++found;
    if (file_move::MoveNoReplace(names[i].c_str(), target.utf8_str()) == 0) ++found;
  }
  const double seconds = Seconds(start);
  return found == 3 * names.size() ? seconds : -1;
}

// `events` handshakes answered on the loop, with no copying; with a pause,
// each after that much busy time, which is not counted.
double TimeHandshakes(long events, double pause = 0) {
  double busy = 0;
  BenchToolBar tool_bar;
  Handshake::SetTargetResolver([&](Handshake::Target target) -> wxEvtHandler* {
    return target == Handshake::TARGET_TOOL_BAR ? &tool_bar : NULL;
  });
  const auto start = std::chrono::steady_clock::now();
  wxThread* worker = new Worker(events, pause, &busy);
  worker->Run();
  wxConsoleEventLoop loop;
  {
    wxEventLoopActivator activate(&loop);
    loop.Run();
  }
  const double seconds = Seconds(start) - busy;
  Handshake::WaitForWorkers(60000);
  Handshake::SetTargetResolver(Handshake::TargetResolver());
  return tool_bar.completed ? seconds : -1;
}

}  // namespace

int main(int argc, char** argv) {
  std::string work = argc > 1 ? argv[1] : "";
  const bool own_work = work.empty();
  if (own_work) {
    // In memory where possible, so that other disk traffic on the machine
    // does not drown the difference being measured.
    std::string pattern = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    pattern += "/trevanto-export-bench-XXXXXX";
    if (!mkdtemp(&pattern[0])) return 2;
    work = pattern;
  }
  const int files = argc > 2 ? atoi(argv[2]) : 500;
  const uint64_t file_bytes = argc > 3 ? ParseSize(argv[3]) : 2 << 20;  // 500 x 2 MiB
  if (files <= 0 || file_bytes == 0) {
    fprintf(stderr, "usage: export_bench [work folder] [files] [MiB, or KiB with K]\n");
    return 2;
  }
  // Everything the run writes stays in the work folder.
  setenv("HOME", work.c_str(), 1);
  setenv("TREVANTO_DEVICES", (work + "/devices").c_str(), 1);

  wxInitializer initializer;
  if (!initializer.IsOk()) return 2;

  devgen::DeviceSpec plan;
  plan.id = kDeviceId;
  plan.songs = files;
  plan.song_bytes = file_bytes;
  printf("generating %d files of %s in %s ...\n", files, SizeText(file_bytes).c_str(),
         work.c_str());
  if (!devgen::WriteDevice(work + "/devices", plan)) return 2;

  Device* device = AppData::device_service_.CreateDevice(kDeviceId);
  if (!device) return 2;
  {
    wxMutexLocker lock(AppData::current_device_list_lock_);
    AppData::current_device_list_.records[0].device = device;
    AppData::current_device_list_.records[0].id = kDeviceId;
    AppData::current_device_list_.current = 0;
    AppData::current_device_list_.count = 1;
  }
  plist_t music = device->GetMusicList(0, 0);
  if (!music) return 2;

  const std::string files_dir = work + "/devices/" + kDeviceId + "/files";
  // A first plain copy warms the page cache for both measurements.
  TimeCopy(files_dir, work + "/copy");
  double best_export = 0, best_copy = 0, best_device = 0, best_handshakes = 0;
  long events = 0;
  // Each round's figures against the cp -r measured in the same round, so
  // that a busy machine disturbs the ratios less than the times; one vector
  // per figure, a value per round.
  std::vector<double> export_ratio, device_ratio, handshake_ratio, paced_ratio, checks_ratio,
      export_over_parts, export_over_all_parts, export_over_paced_parts;
  for (int round = 0; round < kRounds; ++round) {
    const double exported = TimeHeadlessExport(music, work + "/export", &events, kWindowFrame);
    const double copied = TimeCopy(files_dir, work + "/copy");
    std::vector<std::string> names;
    const double device_only = TimeDeviceCopies(device, music, work + "/device-only", &names);
    const double checks = TimeItemChecks(names);
    const double handshakes = TimeHandshakes(events);
    // The same handshakes spread over the copies' time, as in the export.
    const double paced = TimeHandshakes(events, events > 0 ? device_only / events : 0);
    if (exported < 0 || copied < 0 || checks < 0 || handshakes < 0 || paced < 0) {
      fprintf(stderr, "round %d failed\n", round);
      return 1;
    }
    export_ratio.push_back(exported / copied);
    device_ratio.push_back(device_only / copied);
    handshake_ratio.push_back(handshakes / copied);
    checks_ratio.push_back(checks / copied);
    export_over_parts.push_back(exported / (device_only + handshakes));
    export_over_all_parts.push_back(exported / (device_only + handshakes + checks));
    paced_ratio.push_back(paced / copied);
    export_over_paced_parts.push_back(exported / (device_only + paced + checks));
    printf("round %d: export %.3f s (%ld events), cp -r %.3f s (ratio %.2f), device copies "
           "alone %.3f s, handshakes alone %.3f s (%.3f s paced), item checks alone %.3f s\n",
           round + 1, exported, events, copied, export_ratio.back(), device_only,
           handshakes, paced, checks);
    if (round == 0 || exported < best_export) best_export = exported;
    if (round == 0 || copied < best_copy) best_copy = copied;
    if (round == 0 || device_only < best_device) best_device = device_only;
    if (round == 0 || handshakes < best_handshakes) best_handshakes = handshakes;
  }
  printf("best of %d: export %.3f s, cp -r %.3f s\n", kRounds, best_export, best_copy);
  printf("  of which at least: device copies %.3f s (%.2f x cp -r), %ld handshakes %.3f s\n",
         best_device, best_device / best_copy, events, best_handshakes);
  printf("ratio export / cp -r: %.2f of the best times, %.2f median of the rounds "
         "(goal <= 1.25)\n",
         best_export / best_copy, Median(export_ratio));
  printf("against cp -r of the same round, min and median of %d rounds:\n", kRounds);
  printf("  device copies alone  %.2f  %.2f%s\n", Min(device_ratio), Median(device_ratio),
         file_bytes < (1 << 20) ? "  (goal <= 1.2)" : "");
  printf("  handshakes alone     %.2f  %.2f\n", Min(handshake_ratio),
         Median(handshake_ratio));
  printf("  handshakes, paced    %.2f  %.2f\n", Min(paced_ratio), Median(paced_ratio));
  printf("  item checks alone    %.2f  %.2f\n", Min(checks_ratio), Median(checks_ratio));
  printf("  whole export         %.2f  %.2f\n", Min(export_ratio), Median(export_ratio));
  printf("whole export / (device copies + handshakes): min %.2f, median %.2f%s\n",
         Min(export_over_parts), Median(export_over_parts),
         file_bytes < (1 << 20) ? " (goal <= 1.15)" : "");
  printf("whole export / (device copies + handshakes + item checks): min %.2f, median %.2f\n",
         Min(export_over_all_parts), Median(export_over_all_parts));
  printf("whole export / (device copies + paced handshakes + item checks): min %.2f, "
         "median %.2f\n",
         Min(export_over_paced_parts), Median(export_over_paced_parts));

  plist_free(music);
  {
    wxMutexLocker lock(AppData::current_device_list_lock_);
    AppData::current_device_list_.records[0].device = NULL;
  }
  AppData::device_service_.FreeDevice(device);
  if (own_work) {
    Shell("rm -rf '" + work + "'");
  } else {
    Shell("rm -rf '" + work + "/export' '" + work + "/copy' '" + work + "/device-only' '" +
          work + "/devices'");
  }
  return 0;
}
