// List benchmark: a simulated device with 20,000 songs in 2,000 albums, 100
// playlists of 200 songs and 100 book catalogs of 200 books is opened in the
// real main frame, and the content commands run on it the way the menus and
// the navigation pane run them. The baseline, measured in the same run, is
// the bare append of the same rows to a plain list control of the same size;
// Playlists and Books each have their own. Each step prints its ratio to its
// baseline, the best and the median over several rounds (goals: opening
// Music, Playlists or Books at most 2 x; Check All, Inverse Checked, Clear
// Checked and a search each at most 1 x). Then one round at 100,000 songs
// prints how each Music step grows (linear: 5 x).
//
//   xvfb-run -a ./build/bin/list_bench [songs] [large songs] [rounds]
//
// Each step is timed until the event loop has nothing left to do, so work
// the toolkit defers (a queued hint, the tree view's layout) is counted.
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtk/gtk.h>
#include <plist/plist.h>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/dataview.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/stattext.h>
#include <wx/treectrl.h>

#include "app/trevanto_app.h"
#include "bench_frame.h"
#include "bench_work.h"
#include "core/app_data.h"
#include "core/tq_string_helper.h"
#include "core/workers.h"
#include "device_generator.h"
#include "window/client/device_content_view.h"
#include "window/client/left_pane.h"
#include "window/client/right_pane.h"
#include "window/client/status_bar.h"
#include "window/client/trevanto_frame.h"
#include "window/tool/command_id.h"
#include "window/tool/tool_bar.h"

namespace {

const char kDeviceId[] = "bench-device";
const int kSongsPerAlbum = 10;
const int kGenres = 20;
const uint64_t kSongBytes = 3000000;
// The group categories: kGroups groups of kGroupLength rows each.
const int kGroups = 100;
const int kGroupLength = 200;

double Since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

bool PumpUntil(const std::function<bool()>& condition, double seconds) {
  const auto start = std::chrono::steady_clock::now();
  while (!condition()) {
    if (Since(start) > seconds) return false;
    wxTheApp->ProcessPendingEvents();
    while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
    wxTheApp->ProcessIdle();
    usleep(1000);
  }
  return true;
}

// `action`, then the loop until it is idle (and `done` holds, if given).
double Time(const std::function<void()>& action,
            const std::function<bool()>& done = std::function<bool()>()) {
  const auto start = std::chrono::steady_clock::now();
  action();
  if (done && !PumpUntil(done, 600)) {
    fprintf(stderr, "a step never finished\n");
    exit(3);
  }
  Settle();
  return Since(start);
}

std::string Numbered(const char* format, int n) {
  char text[64];
  snprintf(text, sizeof(text), format, n);
  return text;
}

const char* const kGenreNames[kGenres] = {
    "Rock", "Pop", "Jazz", "Blues", "Classical", "Folk", "Soul", "Funk", "Metal",
    "Punk", "Reggae", "Ska", "House", "Techno", "Ambient", "Country", "Gospel",
    "Latin", "Opera", "Swing"};

bool WriteList(const std::string& devices, const char* file, plist_t list) {
  const bool written = devgen::WritePlist(devices + "/" + kDeviceId + "/" + file, list);
  plist_free(list);
  return written;
}

// Song number i (from 0), as music.plist and playlists.plist list it.
plist_t Song(int i) {
  plist_t item = plist_new_dict();
  plist_dict_set_item(item, "title", plist_new_string(Numbered("Song %06d", i + 1).c_str()));
  plist_dict_set_item(item, "time", plist_new_uint(60000 + (i % 300) * 1000));
  plist_dict_set_item(item, "size", plist_new_uint(kSongBytes + i));
  plist_dict_set_item(item, "genre", plist_new_string(kGenreNames[i % kGenres]));
  plist_dict_set_item(item, "artist",
                      plist_new_string(Numbered("Artist %d", i / 40 + 1).c_str()));
  plist_dict_set_item(
      item, "album", plist_new_string(Numbered("Album %d", i / kSongsPerAlbum + 1).c_str()));
  plist_dict_set_item(
      item, "path",
      plist_new_string((Numbered("/Media/Music/F%02d/", i % 50) +
                        Numbered("S%06d.mp3", i + 1)).c_str()));
  return item;
}

// The music list: `songs` songs, kSongsPerAlbum to an album.
bool WriteMusic(const std::string& devices, int songs) {
  plist_t items = plist_new_array();
  for (int i = 0; i < songs; ++i) plist_array_append_item(items, Song(i));
  plist_t list = plist_new_dict();
  plist_dict_set_item(list, "number", plist_new_uint(songs));
  plist_dict_set_item(list, "item", items);
  return WriteList(devices, "music.plist", list);
}

// A group dictionary: its name under `key`, "number" and `items`.
plist_t Group(const char* key, const std::string& name, plist_t items) {
  plist_t group = plist_new_dict();
  plist_dict_set_item(group, key, plist_new_string(name.c_str()));
  plist_dict_set_item(group, "number", plist_new_uint(plist_array_get_size(items)));
  plist_dict_set_item(group, "item", items);
  return group;
}

// kGroups playlists of kGroupLength songs; neighbours share half their songs.
bool WritePlaylists(const std::string& devices, int songs) {
  plist_t groups = plist_new_array();
  for (int g = 0; g < kGroups; ++g) {
    plist_t items = plist_new_array();
    for (int k = 0; k < kGroupLength; ++k)
      plist_array_append_item(items, Song((g * kGroupLength / 2 + k) % songs));
    plist_array_append_item(groups, Group("name", Numbered("List %03d", g + 1), items));
  }
  return WriteList(devices, "playlists.plist", groups);
}

// kGroups book catalogs of kGroupLength books each.
bool WriteBooks(const std::string& devices) {
  plist_t groups = plist_new_array();
  for (int g = 0; g < kGroups; ++g) {
    plist_t items = plist_new_array();
    for (int k = 0; k < kGroupLength; ++k) {
      const int i = g * kGroupLength + k;
      plist_t item = plist_new_dict();
      plist_dict_set_item(item, "title", plist_new_string(Numbered("Book %06d", i + 1).c_str()));
      plist_dict_set_item(item, "time", plist_new_string("2023-01-15"));
      plist_dict_set_item(item, "genre", plist_new_string(kGenreNames[i % kGenres]));
      plist_dict_set_item(item, "artist",
                          plist_new_string(Numbered("Author %d", i / 40 + 1).c_str()));
      plist_dict_set_item(item, "album",
                          plist_new_string(Numbered("Series %d", i / 10 + 1).c_str()));
      plist_dict_set_item(item, "path",
                          plist_new_string(Numbered("/Books/B%06d.epub", i + 1).c_str()));
      plist_array_append_item(items, item);
    }
    plist_array_append_item(groups, Group("catalog", Numbered("Shelf %03d", g + 1), items));
  }
  return WriteList(devices, "books.plist", groups);
}

// A scan of the devices folder, run to its end.
bool Scan(int songs) {
  App().left_pane_->TQDetectDevice();
  return PumpUntil([&] {
    const wxTreeItemId music = FindNode("Music");
    return App().refresh_button_->IsEnabled() && music.IsOk() &&
           App().navigation_tree_ctrl_->GetItemText(music).Contains(
               wxString::Format("%d", songs));
  }, 600);
}

wxString Hint() { return App().status_bar_->label_->GetLabel(); }

void Command(int id) {
  wxCommandEvent event(wxEVT_MENU, id);
  App().tool_bar_->GetEventHandler()->ProcessEvent(event);
}

// Chooses row `row` of a filter list as a click would.
void Choose(wxDataViewListCtrl* filter, int row) {
  filter->SelectRow(row);
  wxDataViewEvent event(wxEVT_DATAVIEW_SELECTION_CHANGED, filter, filter->RowToItem(row));
  filter->GetEventHandler()->ProcessEvent(event);
}

// The bare append of the rows of `source` to a plain list of the same size,
// shown in a frame of its own; the values are copied out before the clock
// starts.
double TimeBaseline(wxDataViewListCtrl* source) {
  std::vector<wxVector<wxVariant>> rows;
  wxDataViewListStore* store = source->GetStore();
  for (unsigned int r = 0; r < store->GetItemCount(); ++r) {
    wxVector<wxVariant> values;
    for (unsigned int c = 0; c < 8; ++c) {
      wxVariant value;
      store->GetValueByRow(value, r, c);
      values.push_back(value);
    }
    rows.push_back(values);
  }
  wxFrame* frame = new wxFrame(NULL, wxID_ANY, "baseline", wxPoint(0, 0),
                               source->GetSize() + wxSize(20, 40));
  wxDataViewListCtrl* list = new wxDataViewListCtrl(frame, wxID_ANY, wxDefaultPosition,
                                                    wxDefaultSize,
                                                    wxDV_ROW_LINES | wxDV_MULTIPLE);
  list->AppendToggleColumn("", wxDATAVIEW_CELL_ACTIVATABLE, 50);
  list->AppendColumn(new wxDataViewColumn("Type", new wxDataViewBitmapRenderer(), 1, 40));
  const char* const titles[] = {"Title", "Time", "Size", "Genres", "Artists", "Albums"};
  for (const char* title : titles) list->AppendTextColumn(title, wxDATAVIEW_CELL_INERT, 100);
  frame->Show();
  Settle();
  const double seconds = Time([&] {
    for (const wxVector<wxVariant>& values : rows) list->AppendItem(values);
  });
  frame->Destroy();
  Settle();
  return seconds;
}

// The baselines: the bare append of the rows a step shows.
enum { BASE_MUSIC, BASE_PLAYLISTS, BASE_BOOKS, BASE_COUNT };

const char* const kBaseNames[BASE_COUNT] = {"Music", "Playlists", "Books"};

struct Step {
  const char* name;
  double goal;  // at most this many baselines; 0: no goal
  int base;     // the baseline it is measured against
  std::vector<double> times;
};

// The steps of one round, in this order; the group categories come last.
enum {
  STEP_OPEN, STEP_FILTER, STEP_ALL_ENTRY, STEP_CHECK_ALL, STEP_INVERSE, STEP_CLEAR,
  STEP_SEARCH_EVERY, STEP_SEARCH_NONE, STEP_OPEN_PLAYLISTS, STEP_OPEN_BOOKS, STEP_COUNT
};

std::vector<Step> NewSteps() {
  return {{"open Music (fill, snapshot, filters)", 2.0, BASE_MUSIC, {}},
          {"filter: one genre", 0, BASE_MUSIC, {}},
          {"filter: (All)", 0, BASE_MUSIC, {}},
          {"Check All with its hint", 1.0, BASE_MUSIC, {}},
          {"Inverse Checked", 1.0, BASE_MUSIC, {}},
          {"Clear Checked", 1.0, BASE_MUSIC, {}},
          {"search matching every row", 1.0, BASE_MUSIC, {}},
          {"search matching none", 1.0, BASE_MUSIC, {}},
          {"open Playlists (100 x 200 songs)", 2.0, BASE_PLAYLISTS, {}},
          {"open Books (100 x 200 books)", 2.0, BASE_BOOKS, {}}};
}

// Opens the category node `name` from the device page; false when the list
// does not show every row of its groups.
bool OpenGroups(const char* name, Step& step, std::vector<double>& baseline) {
  TrevantoApp& app = App();
  wxTreeCtrl* tree = app.navigation_tree_ctrl_;
  tree->SelectItem(tree->GetRootItem());
  Settle();
  const wxTreeItemId node = FindNode(name);
  if (!node.IsOk()) return false;
  step.times.push_back(Time([&] { tree->SelectItem(node); }));
  if (app.public_list_view_->GetItemCount() != kGroups * kGroupLength) return false;
  baseline.push_back(TimeBaseline(app.public_list_view_));
  return true;
}

// One round on the open device; false when a step went wrong. The group
// categories only with `groups`.
bool Round(std::vector<Step>& steps, std::vector<std::vector<double>>& baselines, int songs,
           bool groups) {
  TrevantoApp& app = App();
  wxTreeCtrl* tree = app.navigation_tree_ctrl_;
  // From the device page, so that choosing Music raises its event.
  tree->SelectItem(tree->GetRootItem());
  app.tool_bar_->search_entry()->ChangeValue(wxEmptyString);
  Settle();
  const wxTreeItemId music = FindNode("Music");
  steps[STEP_OPEN].times.push_back(Time([&] { tree->SelectItem(music); }));
  wxDataViewListCtrl* list = app.public_list_view_;
  if (list->GetItemCount() != songs) return false;
  baselines[BASE_MUSIC].push_back(TimeBaseline(list));

  steps[STEP_FILTER].times.push_back(
      Time([&] { Choose(app.genre_filter_list_view_, 1); }));
  if (list->GetItemCount() != songs / kGenres) return false;
  steps[STEP_ALL_ENTRY].times.push_back(
      Time([&] { Choose(app.genre_filter_list_view_, 0); }));
  if (list->GetItemCount() != songs) return false;

  unsigned long long total = 0;
  for (int i = 0; i < songs; ++i) total += kSongBytes + i;
  const wxString all = wxString::Format("Select %d files, total %s", songs,
                                        TQStringHelper::GetCapacityFromBytes(total));
  app.status_bar_->label_->SetLabel("-");
  steps[STEP_CHECK_ALL].times.push_back(
      Time([] { Command(ID_MENU_CHECK_ALL); }, [&] { return Hint() == all; }));
  steps[STEP_INVERSE].times.push_back(
      Time([] { Command(ID_MENU_INVERSE_CHECKED); }, [] { return Hint().empty(); }));
  Command(ID_MENU_CHECK_ALL);
  if (!PumpUntil([&] { return Hint() == all; }, 600)) return false;
  steps[STEP_CLEAR].times.push_back(
      Time([] { Command(ID_MENU_CLEAR_CHECKED); }, [] { return Hint().empty(); }));

  wxSearchCtrl* search = app.tool_bar_->search_entry();
  steps[STEP_SEARCH_EVERY].times.push_back(Time([&] { search->SetValue("SONG"); }));
  if (list->GetItemCount() != songs) return false;
  steps[STEP_SEARCH_NONE].times.push_back(Time([&] { search->SetValue("no such song"); }));
  if (list->GetItemCount() != 0) return false;
  search->ChangeValue(wxEmptyString);
  if (!groups) return true;
  return OpenGroups("Playlists", steps[STEP_OPEN_PLAYLISTS], baselines[BASE_PLAYLISTS]) &&
         OpenGroups("Books", steps[STEP_OPEN_BOOKS], baselines[BASE_BOOKS]);
}

}  // namespace

int main(int argc, char** argv) {
  const int songs = argc > 1 ? atoi(argv[1]) : 20000;
  const int large = argc > 2 ? atoi(argv[2]) : 100000;
  const int rounds = argc > 3 ? atoi(argv[3]) : 5;
  if (songs <= 0 || large < 0 || rounds <= 0) {
    fprintf(stderr, "usage: list_bench [songs] [large songs] [rounds]\n");
    return 2;
  }

  const std::string work = MakeBenchHome("list-bench");
  if (work.empty()) return 2;
  const std::string devices = work + "/devices";

  devgen::DeviceSpec plan;
  plan.id = kDeviceId;
  plan.name = "Bench";
  if (!devgen::WriteDevice(devices, plan) || !WriteMusic(devices, songs) ||
      !WritePlaylists(devices, songs) || !WriteBooks(devices))
    return 2;

  if (!StartBenchApp(argv[0])) return 2;

  int result = 0;
  {
    wxGUIEventLoop loop;
    wxEventLoopActivator activate(&loop);
    TrevantoFrame* frame = NewBenchFrame();
    frame->Show();
    if (!PumpUntil(
            [&] { return FindNode("Music").IsOk() && App().refresh_button_->IsEnabled(); },
            600)) {
      fprintf(stderr, "the device never came up\n");
      return 3;
    }

    printf("%d songs in %d albums, %d playlists and %d book catalogs of %d, %d rounds\n",
           songs, songs / kSongsPerAlbum, kGroups, kGroups, kGroupLength, rounds);
    std::vector<Step> steps = NewSteps();
    std::vector<std::vector<double>> baselines(BASE_COUNT);
    for (int r = 0; r < rounds && result == 0; ++r)
      if (!Round(steps, baselines, songs, true)) result = 3;
    if (result == 0) {
      const int rows[BASE_COUNT] = {songs, kGroups * kGroupLength, kGroups * kGroupLength};
      for (int b = 0; b < BASE_COUNT; ++b)
        printf("baseline %s: append %d rows to a plain list: min %.3f s, median %.3f s\n",
               kBaseNames[b], rows[b], Min(baselines[b]), Median(baselines[b]));
      printf("%-40s %9s %9s %9s %9s  %s\n", "step", "min s", "median s", "min x",
             "median x", "goal");
      for (const Step& step : steps) {
        const double ratio_min = Min(step.times) / Min(baselines[step.base]);
        const double ratio_median = Median(step.times) / Median(baselines[step.base]);
        char goal[32] = "";
        if (step.goal > 0)
          snprintf(goal, sizeof(goal), "<= %.0f x %s", step.goal,
                   ratio_median <= step.goal ? "met" : "MISSED");
        printf("%-40s %9.3f %9.3f %9.2f %9.2f  %s\n", step.name, Min(step.times),
               Median(step.times), ratio_min, ratio_median, goal);
      }
      fflush(stdout);

      if (large > 0) {
        if (!WriteMusic(devices, large) || !Scan(large)) {
          fprintf(stderr, "the large device never came up\n");
          result = 3;
        } else {
          std::vector<Step> big = NewSteps();
          std::vector<std::vector<double>> big_baselines(BASE_COUNT);
          if (!Round(big, big_baselines, large, false)) {
            result = 3;
          } else {
            const double big_base = big_baselines[BASE_MUSIC][0];
            const double growth = static_cast<double>(large) / songs;
            printf("\n%d songs, one round; growth against %d songs (linear: %.1f)\n", large,
                   songs, growth);
            printf("%-40s %9s %9s %9s\n", "step", "s", "x base", "growth");
            printf("%-40s %9.3f %9s %9.2f\n", "baseline", big_base, "1.00",
                   big_base / Median(baselines[BASE_MUSIC]));
            for (size_t i = 0; i < big.size(); ++i) {
              if (big[i].times.empty()) continue;  // the group categories do not grow
              printf("%-40s %9.3f %9.2f %9.2f\n", big[i].name, big[i].times[0],
                     big[i].times[0] / big_base, big[i].times[0] / Median(steps[i].times));
            }
          }
        }
      }
    }
    if (result != 0) fprintf(stderr, "a step gave the wrong rows or hint\n");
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
