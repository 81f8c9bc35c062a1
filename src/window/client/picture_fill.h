#ifndef TREVANTO_WINDOW_CLIENT_PICTURE_FILL_H_
#define TREVANTO_WINDOW_CLIENT_PICTURE_FILL_H_

#include <stddef.h>
#include <stdint.h>

#include <vector>

#include <plist/plist.h>

#include <wx/bitmap.h>
#include <wx/dataview.h>
#include <wx/listctrl.h>
#include <wx/timer.h>
#include <wx/variant.h>
#include <wx/weakref.h>
#include <wx/window.h>

class LeftPane;
class PictureIconViewData;

// The picture lists and icon views of a device choice, filled a batch at a
// time over turns of the event loop: tens of thousands of pictures in one
// go would hold the window still for the whole fill, the more as the
// toolkit's list takes each row in at a cost that grows with the rows it
// holds. The first turn runs inside the choice and fills a small device
// whole; each later one comes from a timer, works for a few milliseconds
// and leaves the loop to the rest (the thumbnail hand-off, painting, the
// user) until the next.
//
// Each list and each view is a job of its own, the icon views first, as
// the thumbnail loaders wait for them. While its job runs, a list or view
// holds the first of its items in the device's order, each with its
// record, and an icon view's PictureAttempts counts exactly the icons in
// it; whatever needs them all has Finish() put the rest in (see
// DeviceContentView::TQFinishPictureFill). The rows and records a refill
// takes out of the views are deleted after the jobs, a batch at a time too.
//
// Owned by the navigation pane. The trees the jobs read belong to the
// device table: Stop() before anything lets the table change (a scan).
// The windows are held weakly: a job whose window is gone, or going, ends.
// GUI thread only.
class PictureFill {
 public:
  explicit PictureFill(LeftPane* pane);
  // Deletes what is left of the rows and records taken out.
  ~PictureFill();

  // Empties `list` at once and queues its rows from `categoryList`, each
  // showing the icon of `catalog`; a job still filling it ends.
  void RefillRows(wxDataViewListCtrl* list, plist_t categoryList, int catalog);
  // The same for the icons of `view`, placeholders for the thumbnail
  // hand-off, with a PictureAttempts that grows with them. The image list
  // keeps its entries: each new icon takes the one at its place (so the
  // earlier pictures are freed a batch at a time, as their places fill),
  // and those past the new items go at the end of the job.
  void RefillIcons(wxListView* view, plist_t categoryList);
  // Runs the first turn now; the timer runs the others.
  void Start();
  // Ends every job: nothing more goes into the views. What was taken out
  // is still deleted.
  void Stop();
  // Whether items are still to come into `window`, or into any of the
  // views when it is NULL.
  bool Filling(const wxWindow* window = NULL) const;
  // Puts every item still to come into `window` now; an icon view places
  // them at once, so that a key read next moves among all of them.
  void Finish(const wxWindow* window);
  // Tests: while held, the timer runs no turn, Turn() runs one and Finish()
  // still works; so input lands with items still to come, however fast
  // the turns go on the machine.
  void Hold(bool held);
  void Turn();

 private:
  struct Job {
    wxWeakRef<wxWindow> window;
    bool icons = false;
    plist_t items = NULL;
    uint32_t next = 0;
    uint32_t count = 0;
    // Icons: the bitmap every placeholder entry shares. Rows: the icon of
    // the category.
    wxBitmap placeholder;
    wxVariant icon;
  };

  // Works through the jobs, then the rows and records taken out: at least
  // `min_items` items, then on until `budget_ms` have passed; leaves the
  // rest to the timer.
  void RunTurn(size_t min_items, int budget_ms);
  // Puts up to `most` items of `job` in; returns how many went in, or
  // entries went out of an icon view's image list once all items are in.
  size_t Step(Job& job, size_t most);
  // Whether `job` has nothing left to do, or cannot do it any more.
  static bool Done(Job& job);
  // The job that fills `window`, or the end of jobs_.
  std::vector<Job>::iterator JobOf(const wxWindow* window);
  // Deletes up to `most` of the rows and records taken out; returns how
  // many went.
  size_t DeleteTaken(size_t most);

  LeftPane* pane_;
  std::vector<Job> jobs_;
  std::vector<wxDataViewListStoreLine*> taken_rows_;
  std::vector<PictureIconViewData*> taken_icons_;
  wxTimer timer_;
  // A turn or a Finish() is running: nothing starts another meanwhile.
  bool running_ = false;
  bool held_ = false;
};

#endif  // TREVANTO_WINDOW_CLIENT_PICTURE_FILL_H_
