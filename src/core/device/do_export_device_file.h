#ifndef TREVANTO_CORE_DEVICE_DO_EXPORT_DEVICE_FILE_H_
#define TREVANTO_CORE_DEVICE_DO_EXPORT_DEVICE_FILE_H_

#include <stdint.h>

#include <chrono>
#include <map>
#include <set>

#include <wx/event.h>
#include <wx/string.h>
#include <wx/thread.h>

#include "core/device/device_use.h"
#include "core/device/export_catalog_info.h"
#include "core/handshake.h"

class Device;
class ExportItemInfo;

// The export thread: copies the items of one request off the selected device
// into the request's folder. Detached; it deletes itself, and with it the
// request, when Entry returns. Talks to the tool bar only through the
// handshakes of ID_UPDATE_CURRENT_EXPORT_FILE, ID_SHOW_FILE_EXIST_DIALOG,
// ID_UPDATE_CURRENT_PROGRESS_STEP and ID_EXPORT_COMPLETE; between them it
// holds the stop lock while it works on an item. Its members belong to the thread: only Entry (and
// the constructor and destructor) touch them.
class DoExportDeviceFile : public wxThread {
 public:
  // Takes ownership of `export_catalog_info`. When Create() fails, delete
  // the thread object (never the request as well): its destructor deletes
  // the request and ends its count as a running worker.
  explicit DoExportDeviceFile(ExportCatalogInfo* export_catalog_info);
  ~DoExportDeviceFile() override;

  // How often the progress reports (the current file's text, the copy's
  // steps) make a round trip to the tool bar; set before Run(). Zero, the
  // default, sends each. A window that paints once per display frame asks
  // for the frame's length: then a report within that time of the last
  // round trip is kept in ExportNews, the newest over the older, and the
  // next round trip carries the newest. The question and the completion are
  // always asked, each after the kept reports have gone.
  void SetProgressInterval(std::chrono::milliseconds interval);

  // Applies a conflict rule to a finished staged copy: 1 moves it to a free
  // numbered name beside the target, 2 moves it over the target, anything
  // else leaves it where it is. On return `target` names the file the copy
  // now is, or is empty when it was not moved; `staged` is left as it was.
  void ProcessFileExist(wxString& staged, wxString& target, int rule);
  // Moves `staged` to the first free "name (k).ext" beside `target`, and
  // sets `target` to that name (empty when nothing was moved).
  void AutoRename(wxString& staged, wxString& target);

  ExportCatalogInfo* export_catalog_info_;

 protected:
  ExitCode Entry() override;

 private:
  // The device the run copies from; read under the device-list lock.
  struct Source {
    Device* device = NULL;
    wxString id;
  };
  // How an item ended. ITEM_STOPPED ends the run (stop flag, or no tool
  // bar to answer).
  enum ItemResult { ITEM_WRITTEN, ITEM_SKIPPED, ITEM_FAILED, ITEM_STOPPED };
  ItemResult ExportItem(ExportItemInfo* item, int n, int count,
                        wxString* last_folder);
  // An item's own step: brings its data from the device into one complete
  // file of the run's own, `*staged`: beside the target, in `folder`, when
  // `beside` is set, else in the device's staging folder. Returns
  // ITEM_WRITTEN when that file is there; otherwise how the item ended,
  // with nothing of it left behind.
  typedef ItemResult (DoExportDeviceFile::*StageStep)(
      const Source& source, const wxString& device_path,
      const wxString& folder, bool beside, wxString* staged);
  // A file: copied, with one retry.
  ItemResult CopyStep(const Source& source, const wxString& device_path,
                      const wxString& folder, bool beside, wxString* staged);
  // A book: its folder copied, then packed into one file.
  ItemResult PackStep(const Source& source, const wxString& device_path,
                      const wxString& folder, bool beside, wxString* staged);
  // One item in `folder`: its target name, the rule when the target exists,
  // the item's step, then the copy put in place.
  ItemResult ExportStaged(const Source& source, const wxString& device_path,
                          const wxString& title, const wxString& folder,
                          StageStep stage);
  // The rule for a target that exists; false when the item ends here, as
  // `ended` says (skipped, or the run stopped). A file this run wrote itself
  // is never replaced or skipped: it gets the numbered-copy rule without a
  // question. Otherwise the options' rule, the run's "apply to all" rule, or
  // the user's answer.
  bool RuleFor(const wxString& target, int* rule, ItemResult* ended);
  // Asks the user through the tool bar; false when the run stopped meanwhile.
  bool AskRule(const wxString& target, int* rule);
  // Puts a finished copy, staged under a name of the run's own, in place:
  // by `rule` beside or over a target that `exists`, else at the target as
  // long as nothing has that name; a target taken during the copy gets its
  // rule now. Nothing staged stays when the item was not written.
  ItemResult Place(const wxString& staged, const wxString& target, bool exists,
                   int rule);
  // The device's staging folder, made when missing.
  wxString StagingFolder(const wxString& id);
  // Clears `folder` of dead runs' partial files, once per run.
  void SweepOnce(const wxString& folder);
  // ExportFileNames::NameLimit, asked of the file system once per folder
  // and run.
  size_t NameLimit(const wxString& folder);

  // Final paths of the files this run wrote.
  std::set<wxString> written_;
  // Folders already cleared of leftovers during this run.
  std::set<wxString> swept_;
  // Export folders known to be there, made when missing.
  std::set<wxString> folders_seen_;
  // Name limits of the folders this run wrote into.
  std::map<wxString, size_t> name_limits_;

  // Paces the progress reports; export thread only.
  class ProgressPace {
   public:
    void SetInterval(std::chrono::milliseconds interval) { interval_ = interval; }
    // With the stop lock held, as every handshake; false when the run must
    // end (stopped, or no tool bar to answer).
    bool Text(const wxString& text);
    bool Step(int step);
    // Sends what is kept, one round trip for each kind.
    bool Flush();

   private:
    // Whether a report now makes a round trip: the run's first does, and
    // any that comes an interval after the last.
    bool Due() const;

    std::chrono::steady_clock::duration interval_{0};
    std::chrono::steady_clock::time_point last_trip_{};
    bool tripped_ = false;  // the run's first report always goes
    wxString text_;
    int step_ = 0;
    bool has_text_ = false;
    bool has_step_ = false;
  };
  ProgressPace pace_;
  friend int DoExportFileCallback(uint64_t total, uint64_t done, uint8_t state, void* user);

  // Counts the thread as a running worker from its construction until it
  // is deleted, so that exit (and a test) can wait for it.
  WorkerScope worker_scope_;
  // Uses the selected record's device without the table's lock for its whole
  // life: a detection run frees no device before it has ended.
  DeviceUseScope device_use_;
};

// One handshake of the export thread, entered and left with the stop lock
// held: the lock is let go for the handshake, so that the GUI can set the
// stop meanwhile and no handshake mutex is ever taken under it, and the flag
// is read afresh once the lock is held again. True when the export may go
// on: the handler answered and the run was not stopped.
bool ExportHandshake(int event_id, wxThreadEvent* event);

// The progress callback handed to Device::ExportFile. Runs on the export
// thread, inside the copy, with the stop lock held. Returns 0 to go on, -1
// to abort the copy.
int DoExportFileCallback(uint64_t total, uint64_t done, uint8_t state, void* user);

#endif  // TREVANTO_CORE_DEVICE_DO_EXPORT_DEVICE_FILE_H_
