// The progress dialog's new texts: the GUI thread's time for each, from the
// tool bar's handler to the frame that shows it, on the real main frame with
// the dialog as an export opens it. Each text comes once the frame of the
// last one has been painted, as texts come during an export of small files.
// Against it, the same frames with the bar moved instead of the text (a
// frame that paints something and lays nothing out). Two times a frame: the
// thread's CPU over the whole round (the loop's own wake-ups included), and
// its busy time: the wall time in the handler and in each frame's work, from
// the frame clock's start of painting (before its layout) to its end, which
// takes in the waits for the display server's answers. Also counts how often the dialog was laid out (its size
// allocations) meanwhile. Prints min and median over the rounds.
//
//   xvfb-run -a ./build/bin/progress_text_bench [texts per round] [rounds]
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include <gtk/gtk.h>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/progdlg.h>

#include "app/trevanto_app.h"
#include "bench_frame.h"
#include "bench_work.h"
#include "core/thread_event_id.h"
#include "window/client/trevanto_frame.h"
#include "window/tool/export_run.h"
#include "window/tool/tool_bar.h"

namespace {

// CPU seconds the calling thread has used.
double ThreadCpu() {
  timespec now;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return now.tv_sec + now.tv_nsec / 1e9;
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

void Count(int* count) { ++*count; }

void Post(int id, int value, const wxString& text) {
  wxThreadEvent event(wxEVT_THREAD, id);
  event.SetInt(value);
  event.SetString(text);
  App().tool_bar_->ProcessWindowEvent(event);
}

typedef std::chrono::steady_clock Clock;

double Since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

struct Round {
  double cpu = 0;   // s a frame, the GUI thread's CPU
  double busy = 0;  // s a frame, in the handler and the frame's work, waits included
  int allocations = 0;
};

// The changes of one round: the next is made once a frame has been painted
// after the last.
struct Changes {
  std::function<void(int)> change;
  int count = 0;
  int made = 0;
  bool queued = false;
  Clock::time_point frame_start;
  double busy = 0;
};

void Make(Changes* changes) {
  const Clock::time_point start = Clock::now();
  changes->change(changes->made++);
  changes->busy += Since(start);
}

void BeforePaint(Changes* changes) { changes->frame_start = Clock::now(); }

void AfterPaint(Changes* changes) {
  changes->busy += Since(changes->frame_start);
  if (changes->queued || changes->made >= changes->count) return;
  changes->queued = true;
  // Out of the toolkit's paint, as a handshake's event comes.
  wxTheApp->CallAfter([changes] {
    changes->queued = false;
    Make(changes);
  });
}

// `count` frames, each after one `change` of the dialog.
bool RunFrames(wxProgressDialog* dialog, int count, const std::function<void(int)>& change,
               Round* round) {
  GdkFrameClock* clock = gtk_widget_get_frame_clock(dialog->GetHandle());
  if (clock == NULL) return false;
  Changes changes;
  changes.change = change;
  changes.count = count;
  int allocations = 0;
  const gulong before_id =
      g_signal_connect_swapped(clock, "before-paint", G_CALLBACK(BeforePaint), &changes);
  const gulong after_id =
      g_signal_connect_swapped(clock, "after-paint", G_CALLBACK(AfterPaint), &changes);
  const gulong layout_id = g_signal_connect_swapped(dialog->GetHandle(), "size-allocate",
                                                    G_CALLBACK(Count), &allocations);
  const double start = ThreadCpu();
  Make(&changes);
  const bool ended = RunLoopUntil([&] { return changes.made == count; }, 600);
  round->cpu = (ThreadCpu() - start) / count;
  round->busy = changes.busy / count;
  round->allocations = allocations;
  g_signal_handler_disconnect(clock, before_id);
  g_signal_handler_disconnect(clock, after_id);
  g_signal_handler_disconnect(dialog->GetHandle(), layout_id);
  // A change still queued runs before `changes` goes.
  Settle();
  return ended;
}

void PrintRow(const char* name, const std::vector<double>& values) {
  printf("  %-44s %9.0f %9.0f\n", name, Min(values), Median(values));
}

}  // namespace

int main(int argc, char** argv) {
  const int texts = argc > 1 ? atoi(argv[1]) : 500;
  const int rounds = argc > 2 ? atoi(argv[2]) : 5;
  if (texts <= 0 || rounds <= 0) {
    fprintf(stderr, "usage: progress_text_bench [texts per round] [rounds]\n");
    return 2;
  }
  const std::string work = MakeBenchHome("progress-text-bench");
  if (work.empty()) return 2;
  if (!StartBenchApp(argv[0])) return 2;

  int result = 0;
  {
    wxGUIEventLoop outer;
    wxEventLoopActivator activate(&outer);
    TrevantoFrame* frame = NewBenchFrame();
    frame->Show();
    Settle();
    printf("%d texts a round, %d rounds (load average %s)\n", texts, rounds,
           LoadAverage().c_str());
    std::vector<double> text_cpu, bar_cpu, text_busy, bar_busy, cpu_difference,
        busy_difference;
    for (int r = 0; r < rounds && result == 0; ++r) {
      wxProgressDialog* dialog = ExportRun::NewDialog(frame);
      App().progress_dialog_ = dialog;
      // Up and framed, with the run's first text shown.
      RunLoopUntil([] { return false; }, 0.5);
      Post(ID_UPDATE_CURRENT_EXPORT_FILE, 0, "Exporting 1 of 1 files: Song 0001");
      RunLoopUntil([] { return false; }, 0.2);
      Round text, bar;
      const bool ran =
          RunFrames(dialog, texts,
                    [&](int i) {
                      Post(ID_UPDATE_CURRENT_EXPORT_FILE, 0,
                           wxString::Format("Exporting %d of %d files: Song %04d", i + 2,
                                            texts + 1, i + 2));
                    },
                    &text) &&
          RunFrames(dialog, texts,
                    [&](int i) { Post(ID_UPDATE_CURRENT_PROGRESS_STEP, i % 9999 + 1, ""); },
                    &bar);
      App().progress_dialog_ = NULL;
      dialog->Destroy();
      Settle();
      if (!ran) {
        fprintf(stderr, "round %d: the frames did not come\n", r + 1);
        result = 3;
        break;
      }
      text_cpu.push_back(text.cpu * 1e6);
      bar_cpu.push_back(bar.cpu * 1e6);
      text_busy.push_back(text.busy * 1e6);
      bar_busy.push_back(bar.busy * 1e6);
      cpu_difference.push_back(text_cpu.back() - bar_cpu.back());
      busy_difference.push_back(text_busy.back() - bar_busy.back());
      printf("  round %d: a new text %.0f us CPU, %.0f us busy; the bar moved %.0f us CPU, "
             "%.0f us busy; the dialog laid out %d and %d times\n",
             r + 1, text_cpu.back(), text_busy.back(), bar_cpu.back(), bar_busy.back(),
             text.allocations, bar.allocations);
      fflush(stdout);
    }
    if (result == 0) {
      printf("  %-44s %9s %9s\n", "GUI thread a frame (us)", "min", "median");
      PrintRow("a new text: CPU", text_cpu);
      PrintRow("a new text: busy (waits included)", text_busy);
      PrintRow("the bar moved: CPU", bar_cpu);
      PrintRow("the bar moved: busy", bar_busy);
      PrintRow("the text's own CPU (difference)", cpu_difference);
      PrintRow("the text's own busy time (difference)", busy_difference);
      printf("  (load average after: %s)\n", LoadAverage().c_str());
    }
    frame->Close(true);
    Settle();
  }
  fflush(NULL);
  // The application object's exit would wait for workers again.
  _exit(result);
}
