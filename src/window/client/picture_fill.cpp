#include "window/client/picture_fill.h"

#include <algorithm>
#include <chrono>

#include <wx/gdicmn.h>
#include <wx/imaglist.h>

#include "core/device/plist_reader.h"
#include "window/client/left_pane.h"
#include "window/client/list_view_data.h"
#include "window/client/picture_attempts.h"

namespace {

// The first turn, inside the device choice: at least this many items (rows
// and icons), so that a small device's pictures are all in when the choice
// returns, then on for a few milliseconds.
const size_t kFirstTurnItems = 512;
const int kFirstTurnMs = 4;
// Each later turn, and the pause after it in which the loop does the rest.
const int kTurnMs = 12;
const int kPauseMs = 1;
// No turn takes more than this many items, however fast they go in.
const size_t kMostItemsPerTurn = 2048;
// Items between two looks at the clock: an icon costs next to nothing, a
// row up to a tenth of a millisecond once the list holds 20,000.
const size_t kIconChunk = 64;
const size_t kRowChunk = 16;
const size_t kTakenChunk = 512;

typedef std::chrono::steady_clock Clock;

}  // namespace

PictureFill::PictureFill(LeftPane* pane) : pane_(pane) {
  timer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
    if (!held_) RunTurn(1, kTurnMs);
  });
}

PictureFill::~PictureFill() {
  timer_.Stop();
  DeleteTaken(taken_rows_.size() + taken_icons_.size());
}

std::vector<PictureFill::Job>::iterator PictureFill::JobOf(const wxWindow* window) {
  return std::find_if(jobs_.begin(), jobs_.end(),
                      [window](const Job& job) { return job.window.get() == window; });
}

void PictureFill::RefillRows(wxDataViewListCtrl* list, plist_t categoryList, int catalog) {
  if (running_) return;
  const std::vector<Job>::iterator earlier = JobOf(list);
  if (earlier != jobs_.end()) jobs_.erase(earlier);
  TakeAllRows(list, taken_rows_);
  Job job;
  job.window = list;
  job.items = categoryList;
  job.count = PlistReader::GetItemCount(categoryList);
  job.icon = LeftPane::PictureRowIcon(catalog);
  jobs_.push_back(job);
}

void PictureFill::RefillIcons(wxListView* view, plist_t categoryList) {
  if (running_) return;
  const std::vector<Job>::iterator earlier = JobOf(view);
  if (earlier != jobs_.end()) jobs_.erase(earlier);
  const long count = view->GetItemCount();
  taken_icons_.reserve(taken_icons_.size() + count);
  for (long i = 0; i < count; ++i)
    taken_icons_.push_back(reinterpret_cast<PictureIconViewData*>(view->GetItemData(i)));
  view->DeleteAllItems();
  view->SetClientObject(new PictureAttempts(0));
  Job job;
  job.window = view;
  job.icons = true;
  job.items = categoryList;
  job.count = PlistReader::GetItemCount(categoryList);
  job.placeholder = LeftPane::PicturePlaceholder();
  // Before every list: the thumbnail loaders wait for the icons.
  jobs_.insert(std::find_if(jobs_.begin(), jobs_.end(), [](const Job& j) { return !j.icons; }),
               job);
}

void PictureFill::Start() { RunTurn(kFirstTurnItems, kFirstTurnMs); }

void PictureFill::Stop() {
  if (!running_) jobs_.clear();
}

void PictureFill::Hold(bool held) {
  held_ = held;
  if (!held_ && !running_ && (!jobs_.empty() || !taken_icons_.empty() || !taken_rows_.empty()))
    timer_.StartOnce(kPauseMs);
}

void PictureFill::Turn() { RunTurn(1, kTurnMs); }

bool PictureFill::Filling(const wxWindow* window) const {
  for (const Job& job : jobs_) {
    const wxWindow* target = job.window.get();
    if (target && !target->IsBeingDeleted() && job.next < job.count &&
        (!window || target == window))
      return true;
  }
  return false;
}

void PictureFill::Finish(const wxWindow* window) {
  if (!window || running_) return;
  const std::vector<Job>::iterator job = JobOf(window);
  if (job == jobs_.end()) return;
  running_ = true;
  while (!Done(*job) && Step(*job, job->count) > 0) {
  }
  wxListView* icons = job->icons ? static_cast<wxListView*>(job->window.get()) : NULL;
  jobs_.erase(job);
  // The toolkit places new icons at its next idle time, or when asked where
  // one is: a key read before then would move among the old places only.
  wxRect placed;
  if (icons && !icons->IsBeingDeleted() && icons->GetItemCount() > 0)
    icons->GetItemRect(0, placed);
  running_ = false;
}

bool PictureFill::Done(Job& job) {
  wxWindow* window = job.window.get();
  if (!window || window->IsBeingDeleted()) return true;
  if (job.next < job.count) return false;
  if (!job.icons) return true;
  const wxImageList* images = static_cast<wxListView*>(window)->GetImageList(wxIMAGE_LIST_NORMAL);
  return !images || images->GetImageCount() <= static_cast<int>(job.count);
}

size_t PictureFill::Step(Job& job, size_t most) {
  wxWindow* window = job.window.get();
  const uint32_t end =
      job.next + static_cast<uint32_t>(std::min<size_t>(most, job.count - job.next));
  if (!job.icons) {
    std::vector<wxDataViewListStoreLine*> lines;
    pane_->MakePictureRows(lines, job.items, job.next, end, job.icon);
    AppendRowsKeepingItems(static_cast<wxDataViewListCtrl*>(window), lines);
    const size_t added = end - job.next;
    job.next = end;
    return added;
  }
  wxListView* view = static_cast<wxListView*>(window);
  if (job.next < job.count) {
    pane_->AppendPictureIcons(view, job.items, job.next, end, job.placeholder);
    const size_t added = end - job.next;
    job.next = end;
    if (PictureAttempts* attempts = dynamic_cast<PictureAttempts*>(view->GetClientObject()))
      attempts->Extend(view->GetItemCount());
    return added;
  }
  // The entries past the new icons still hold the earlier fill's pictures.
  wxImageList* images = view->GetImageList(wxIMAGE_LIST_NORMAL);
  size_t removed = 0;
  while (removed < most && images && images->GetImageCount() > static_cast<int>(job.count) &&
         images->Remove(images->GetImageCount() - 1))
    ++removed;
  return removed;
}

size_t PictureFill::DeleteTaken(size_t most) {
  size_t deleted = 0;
  for (; deleted < most && !taken_icons_.empty(); ++deleted) {
    delete taken_icons_.back();
    taken_icons_.pop_back();
  }
  for (; deleted < most && !taken_rows_.empty(); ++deleted) {
    DeleteTakenRow(taken_rows_.back());
    taken_rows_.pop_back();
  }
  return deleted;
}

void PictureFill::RunTurn(size_t min_items, int budget_ms) {
  if (running_) return;
  running_ = true;
  const Clock::time_point start = Clock::now();
  size_t done = 0;
  const auto more = [&] {
    return done < min_items ||
           (done < kMostItemsPerTurn &&
            Clock::now() - start < std::chrono::milliseconds(budget_ms));
  };
  while (!jobs_.empty() && more()) {
    Job& job = jobs_.front();
    // A job that gets nowhere ends.
    bool stuck = false;
    if (!Done(job)) {
      // One repaint for the turn's icons, not one per icon.
      wxWindow* view = job.icons ? job.window.get() : NULL;
      if (view) view->Freeze();
      while (!stuck && !Done(job) && more()) {
        const size_t stepped = Step(job, job.icons ? kIconChunk : kRowChunk);
        stuck = stepped == 0;
        done += stepped;
      }
      if (view) view->Thaw();
    }
    if (stuck || Done(job)) jobs_.erase(jobs_.begin());
  }
  while ((!taken_icons_.empty() || !taken_rows_.empty()) && more())
    done += DeleteTaken(kTakenChunk);
  running_ = false;
  if (!jobs_.empty() || !taken_icons_.empty() || !taken_rows_.empty())
    timer_.StartOnce(kPauseMs);
}
