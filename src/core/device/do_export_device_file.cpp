#include "core/device/do_export_device_file.h"

#include <errno.h>
#include <stdio.h>
#include <sys/stat.h>

#include <wx/any.h>
#include <wx/event.h>
#include <wx/filefn.h>
#include <wx/log.h>

#include "core/app_data.h"
#include "core/device/device.h"
#include "core/device/do_detect_device.h"
#include "core/device/export_news.h"
#include "core/device/export_file_names.h"
#include "core/device/export_outcome.h"
#include "core/device/file_exist_data.h"
#include "core/option_data.h"
#include "core/thread_event_id.h"
#include "core/tq_app_path.h"
#include "core/tq_string_helper.h"
#include "platform/ebook/epub_library.h"
#include "platform/file_util/file_move.h"
#include "platform/file_util/file_util_library.h"

namespace {

// What the progress callback saw of the running copy. Only the export thread
// touches it, and only one export runs at a time; thread_local keeps it so
// even if that ever changes.
struct CopyProgress {
  int calls = 0;
  bool complete = false;  // the end was reported and we let the copy finish
  uint64_t total = 0;     // the size the copy reported
};
thread_local CopyProgress copy_progress;
// The running export's pace, for the progress callback, which has no other
// way to it.
thread_local DoExportDeviceFile* running_export = NULL;

bool StopFlag() { return AppData::stop_export_device_file_; }

// Paths go to the device, e-book and file layers as UTF-8, whatever the
// locale.
wxScopedCharBuffer Bytes(const wxString& path) { return path.utf8_str(); }

bool IsAscii(const wxString& text) {
  return TQStringHelper::IsAscii(text.utf8_str());
}

// The device id names the device's working folder (the one the detection run
// prepares). It comes from outside: one that could name another folder is
// never used as it is.
wxString DeviceFolderName(const wxString& id) {
  if (DoDetectDevice::IsSafeDeviceId(id)) return id;
  wxString name(id);
  name.Replace("/", "_");
  name.Replace("\\", "_");
  return ExportFileNames::SafeName(name);
}

wxString MakeDir(const wxString& path) {
  if (!wxDirExists(path)) wxMkdir(path, 0777);
  return path;
}

// A staged copy of an item that failed goes; nothing of it may linger.
void RemoveStaged(const wxString& path) {
  if (!path.empty() && wxFileExists(path)) wxRemoveFile(path);
}

// How a move ended: TAKEN when `to` names something that was not to be
// replaced.
enum MoveResult { MOVED, TAKEN, MOVE_FAILED };

MoveResult Rename(const wxString& from, const wxString& to, bool replace,
                  bool* other_file_system) {
  const int result = replace ? rename(Bytes(from), Bytes(to))
                             : file_move::MoveNoReplace(Bytes(from), Bytes(to));
  if (result == 0) return MOVED;
  *other_file_system = errno == EXDEV;
  return !replace && errno == EEXIST ? TAKEN : MOVE_FAILED;
}

// Moves `from` to `to`. With `replace` an entry at `to` is replaced (a link
// there is replaced, never followed); without, whatever has the name `to`
// stays as it is. Across file systems (the staging folder is in the
// documents folder, the export folder may be on a stick) the data is first
// copied to a free hidden name beside `to`: `to` is only ever given a
// complete copy, never left truncated.
MoveResult MoveFile(const wxString& from, const wxString& to, bool replace) {
  bool other_file_system = false;
  MoveResult result = Rename(from, to, replace, &other_file_system);
  if (result != MOVE_FAILED || !other_file_system) return result;
  const wxString part = ExportFileNames::HiddenPartName(to.BeforeLast('/'));
  result = wxCopyFile(from, part, false) ? Rename(part, to, replace, &other_file_system)
                                         : MOVE_FAILED;
  if (result == MOVED) {
    wxRemoveFile(from);
  } else if (wxFileExists(part)) {
    wxRemoveFile(part);
  }
  return result;
}

// Whether `local` is the whole copy the device library has just reported:
// a regular file (never a link) of the size the copy reported. A working
// folder that another instance of the program wiped and made again during
// the copy holds nothing of it.
bool IsWholeCopy(const wxString& local, int result) {
  if (result != 0) return false;
  struct stat info;
  if (lstat(Bytes(local), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  if (copy_progress.calls == 0) return true;
  return copy_progress.complete &&
         static_cast<uint64_t>(info.st_size) == copy_progress.total;
}

// Copies one device file to `local` with a single retry; `arrived` tells
// whether this copy's whole file is there. `local` is a free hidden name of
// the run's own, which no other run writes, takes or clears; a copy that was
// stopped, broke off or did not arrive whole leaves nothing under it.
// Returns false when the run must end.
bool CopyFile(Device* device, const wxString& device_path, const wxString& local,
              bool* arrived) {
  *arrived = false;
  for (int attempt = 0; attempt < 2; ++attempt) {
    copy_progress = CopyProgress();
    const int result =
        device ? device->ExportFile(Bytes(device_path), Bytes(local), DoExportFileCallback)
               : -1;
    if (IsWholeCopy(local, result)) {
      *arrived = true;
      break;
    }
    if (wxFileExists(local)) wxRemoveFile(local);
  }
  return !StopFlag();
}

// Packs the book folder `dir` into `output` and removes the folder.
void PackBook(const wxString& dir, const wxString& output) {
  const wxString with_slash = dir + "/";
  if (!wxDirExists(dir)) return;
  GW_CreateEpubFromDir(Bytes(with_slash), Bytes(output));
  GWDeleteDir(Bytes(dir));
}

}  // namespace

DoExportDeviceFile::DoExportDeviceFile(ExportCatalogInfo* export_catalog_info)
    : wxThread(wxTHREAD_DETACHED), export_catalog_info_(export_catalog_info) {}

DoExportDeviceFile::~DoExportDeviceFile() { delete export_catalog_info_; }

void DoExportDeviceFile::SetProgressInterval(std::chrono::milliseconds interval) {
  pace_.SetInterval(interval);
}

bool DoExportDeviceFile::ProgressPace::Due() const {
  return !tripped_ || std::chrono::steady_clock::now() - last_trip_ >= interval_;
}

bool DoExportDeviceFile::ProgressPace::Text(const wxString& text) {
  text_ = text;
  has_text_ = true;
  if (Due()) return Flush();
  ExportNews::KeepText(text);
  return !StopFlag();
}

bool DoExportDeviceFile::ProgressPace::Step(int step) {
  step_ = step;
  has_step_ = true;
  if (Due()) return Flush();
  ExportNews::KeepStep(step);
  return !StopFlag();
}

bool DoExportDeviceFile::ProgressPace::Flush() {
  if (!has_text_ && !has_step_) return !StopFlag();
  if (has_text_) {
    has_text_ = false;
    ExportNews::DropText();
    wxThreadEvent* current = new wxThreadEvent(wxEVT_THREAD, ID_UPDATE_CURRENT_EXPORT_FILE);
    current->SetString(text_);
    if (!ExportHandshake(ID_UPDATE_CURRENT_EXPORT_FILE, current)) return false;
  }
  if (has_step_) {
    has_step_ = false;
    ExportNews::DropStep();
    wxThreadEvent* step = new wxThreadEvent(wxEVT_THREAD, ID_UPDATE_CURRENT_PROGRESS_STEP);
    step->SetInt(step_);
    if (!ExportHandshake(ID_UPDATE_CURRENT_PROGRESS_STEP, step)) return false;
  }
  // The next round trip is due a whole interval after this one's answer.
  last_trip_ = std::chrono::steady_clock::now();
  tripped_ = true;
  return true;
}

wxThread::ExitCode DoExportDeviceFile::Entry() {
  // Failures are counted and reported at the end; the file functions' own
  // error messages would otherwise pop up once the run is over.
  wxLogNull quiet;
  running_export = this;
  wxMutex& stop_lock = AppData::stop_export_device_file_lock_;
  stop_lock.Lock();
  const bool stopped = StopFlag();
  stop_lock.Unlock();
  if (stopped || !export_catalog_info_) return NULL;

  const ExportItemList& items = export_catalog_info_->items_;
  const int count = static_cast<int>(items.GetCount());
  ExportOutcome outcome;
  outcome.items = count;
  outcome.export_folder = export_catalog_info_->export_folder_;
  wxString last_folder;
  for (int i = 0; i < count; ++i) {
    stop_lock.Lock();
    const ItemResult result =
        StopFlag() ? ITEM_STOPPED : ExportItem(items[i], i + 1, count, &last_folder);
    stop_lock.Unlock();
    if (result == ITEM_STOPPED) return NULL;
    if (result == ITEM_WRITTEN) ++outcome.written;
    if (result == ITEM_FAILED) ++outcome.failed;
  }

  // The run's last state reaches the window before its end does.
  stop_lock.Lock();
  const bool stopped_at_end = StopFlag() || !pace_.Flush();
  stop_lock.Unlock();
  if (stopped_at_end) return NULL;
  wxThreadEvent* complete = new wxThreadEvent(wxEVT_THREAD, ID_EXPORT_COMPLETE);
  complete->SetString(last_folder);
  complete->SetPayload(outcome);
  Handshake::Request(ID_EXPORT_COMPLETE, complete);
  return NULL;
}

DoExportDeviceFile::ItemResult DoExportDeviceFile::ExportItem(
    ExportItemInfo* item, int n, int count, wxString* last_folder) {
  // The current-file text; the limit counts the title's code points only.
  // Printed by the C library: the toolkit's formatting costs a tenth of a
  // small file's copy, for every item.
  char prefix_text[64];
  if (count > 1)
    snprintf(prefix_text, sizeof(prefix_text), "Exporting %d of %d files: ", n, count);
  else
    snprintf(prefix_text, sizeof(prefix_text), "Exporting %d of %d file: ", n, 1);
  const wxString prefix = wxString::FromAscii(prefix_text);
  wxString title = item->title_;
  const wxScopedCharBuffer title_bytes = title.utf8_str();
  const unsigned int limit = TQStringHelper::IsAscii(title_bytes)  ? 45
                             : TQStringHelper::IsCJK(title_bytes) ? 25
                                                                  : 35;
  if (!pace_.Text(prefix + TQStringHelper::MakeEllipsizedText(title, limit)))
    return ITEM_STOPPED;

  item->group_name_.Trim(true);
  wxString folder = export_catalog_info_->export_folder_;
  // No folder (an options file without one): "" + "/" + name would be a
  // file at the root of the file system. The item cannot be exported.
  if (folder.empty()) return ITEM_FAILED;
  if (!item->group_name_.empty()) {
    folder += "/" + ExportFileNames::GroupFolderName(item->group_name_,
                                                     NameLimit(folder));
  }
  *last_folder = folder;
  // Looked at once for the items of one group, and again after an item
  // there failed (the folder may have gone meanwhile).
  if (folders_seen_.insert(folder).second && !wxDirExists(folder)) wxMkdir(folder, 0777);
  SweepOnce(folder);

  Source source;
  {
    wxMutexLocker devices(AppData::current_device_list_lock_);
    const CurrentDeviceList& list = AppData::current_device_list_;
    if (list.current >= 0 && list.current < CurrentDeviceList::kMaxRecords) {
      source.device = list.records[list.current].device;
      source.id = list.records[list.current].id;
    }
  }

  const StageStep stage = ExportFileNames::IsBook(item->path_)
                              ? &DoExportDeviceFile::PackStep
                              : &DoExportDeviceFile::CopyStep;
  const ItemResult result = ExportStaged(source, item->path_, item->title_, folder, stage);
  if (result == ITEM_FAILED) folders_seen_.erase(folder);
  return result;
}

size_t DoExportDeviceFile::NameLimit(const wxString& folder) {
  const auto known = name_limits_.find(folder);
  if (known != name_limits_.end()) return known->second;
  const size_t limit = ExportFileNames::NameLimit(folder);
  name_limits_[folder] = limit;
  return limit;
}

void DoExportDeviceFile::SweepOnce(const wxString& folder) {
  if (swept_.insert(folder).second) ExportFileNames::SweepLeftovers(folder);
}

wxString DoExportDeviceFile::StagingFolder(const wxString& id) {
  const wxString device_dir =
      MakeDir(TQAppPath::GetTemporaryDir() + "/" + DeviceFolderName(id));
  const wxString staging = MakeDir(device_dir + "/export");
  SweepOnce(staging);
  return staging;
}

bool DoExportDeviceFile::RuleFor(const wxString& target, int* rule,
                                 ItemResult* ended) {
  if (written_.count(target)) {
    *rule = COPY_RULE_RENAME;
  } else if (OptionData::data_.copy_rule != COPY_RULE_ASK_ME) {
    *rule = OptionData::data_.copy_rule;
  } else if (OptionData::data_.apply_to_all_rule != COPY_RULE_ASK_ME) {
    *rule = OptionData::data_.apply_to_all_rule;
  } else if (!AskRule(target, rule)) {
    *ended = ITEM_STOPPED;
    return false;
  }
  if (*rule != COPY_RULE_SKIP) return true;
  *ended = ITEM_SKIPPED;
  return false;
}

DoExportDeviceFile::ItemResult DoExportDeviceFile::Place(const wxString& staged,
                                                       const wxString& target,
                                                       bool exists, int rule) {
  wxString from = staged;
  wxString placed = target;
  bool by_rule = exists;
  if (!exists) {
    const MoveResult moved = MoveFile(staged, target, false);
    if (moved == MOVE_FAILED) placed.clear();
    // Taken during the copy (by another program, or another run): the rule
    // decides, as for a target that was there from the start.
    if (moved == TAKEN) {
      ItemResult ended = ITEM_SKIPPED;
      if (!RuleFor(target, &rule, &ended)) {
        RemoveStaged(staged);
        return ended;
      }
      by_rule = true;
    }
  }
  if (by_rule) ProcessFileExist(from, placed, rule);
  if (placed.empty()) {
    RemoveStaged(staged);
    return ITEM_FAILED;
  }
  written_.insert(placed);
  return ITEM_WRITTEN;
}

bool DoExportDeviceFile::AskRule(const wxString& target, int* rule) {
  // The dialog shows the item it asks about.
  if (!pace_.Flush()) return false;
  FileExistData question;
  question.path_ = target;
  question.copy_rule_ = COPY_RULE_ASK_ME;
  wxThreadEvent* ask = new wxThreadEvent(wxEVT_THREAD, ID_SHOW_FILE_EXIST_DIALOG);
  ask->SetPayload<FileExistData*>(&question);
  if (!ExportHandshake(ID_SHOW_FILE_EXIST_DIALOG, ask)) return false;
  *rule = question.copy_rule_;
  return true;
}

DoExportDeviceFile::ItemResult DoExportDeviceFile::ExportStaged(
    const Source& source, const wxString& device_path, const wxString& title,
    const wxString& folder, StageStep stage) {
  const wxString file_name =
      ExportFileNames::TargetName(title, device_path, NameLimit(folder));
  const wxString target = folder + "/" + file_name;
  const bool ascii = IsAscii(target);

  const bool exists = wxFileExists(target);
  int rule = COPY_RULE_ASK_ME;
  ItemResult ended = ITEM_SKIPPED;
  if (exists && !RuleFor(target, &rule, &ended)) return ended;

  // The step stages the copy first: never at the target itself, which
  // another program may take meanwhile, but under a free hidden name beside
  // it (one that nobody else writes, and that a later run sweeps when this
  // one dies), or in the staging folder for targets that are not pure ASCII.
  wxString staged;
  const ItemResult staging = (this->*stage)(source, device_path, folder, ascii, &staged);
  if (staging != ITEM_WRITTEN) return staging;
  return Place(staged, target, exists, rule);
}

DoExportDeviceFile::ItemResult DoExportDeviceFile::CopyStep(
    const Source& source, const wxString& device_path, const wxString& folder,
    bool beside, wxString* staged) {
  // Beside the target, or for a target that is not pure ASCII in the
  // device's working folder: a name of the run's own in either, since
  // another instance of the program may export the same device file there
  // at the same time.
  wxString& local = *staged;
  local = ExportFileNames::HiddenPartName(beside ? folder : StagingFolder(source.id));
  bool arrived = false;
  if (!CopyFile(source.device, device_path, local, &arrived)) {
    RemoveStaged(local);
    return ITEM_STOPPED;
  }
  return arrived ? ITEM_WRITTEN : ITEM_FAILED;
}

DoExportDeviceFile::ItemResult DoExportDeviceFile::PackStep(
    const Source& source, const wxString& device_path, const wxString& folder,
    bool beside, wxString* staged) {
  // The book's folder is copied, and the book packed, under free hidden
  // names, and only then moved to the target: a link at the target is
  // replaced, never written through, and a stop or crash never leaves half a
  // book, or its folder, under a name the user sees. A later run sweeps what
  // a dead one left. Names of the run's own in the working folder too: a
  // pack takes a while, and another instance of the program may pack the
  // same book there meanwhile.
  const wxString base = beside ? folder : StagingFolder(source.id);
  const wxString dir = ExportFileNames::HiddenPartName(base);
  if (source.device) source.device->ExportDirectory(Bytes(device_path), Bytes(dir));
  if (StopFlag()) {
    if (wxDirExists(dir)) GWDeleteDir(Bytes(dir));
    return ITEM_STOPPED;
  }
  *staged = ExportFileNames::HiddenPartName(base);
  PackBook(dir, *staged);
  return wxFileExists(*staged) ? ITEM_WRITTEN : ITEM_FAILED;
}

void DoExportDeviceFile::ProcessFileExist(wxString& staged, wxString& target,
                                          int rule) {
  if (rule == COPY_RULE_RENAME) {
    AutoRename(staged, target);
    return;
  }
  // The existing file is replaced only now, by the complete new copy.
  if (rule != COPY_RULE_REPLACE || MoveFile(staged, target, true) != MOVED) target.clear();
}

void DoExportDeviceFile::AutoRename(wxString& staged, wxString& target) {
  if (staged.empty() || target.empty() || !wxFileExists(staged)) {
    target.clear();
    return;
  }
  const int slash = target.Find('/', true);
  const wxString prefix = slash == wxNOT_FOUND ? wxString() : target.Left(slash + 1);
  wxString stem, tail;
  ExportFileNames::Split(target.AfterLast('/'), &stem, &tail);
  // A folder of a candidate's name would make the move fail: it counts as
  // taken, as does a link. A name taken after it was found free is left to
  // its owner: the next free one is looked for.
  const size_t limit = NameLimit(prefix.empty() ? wxString(".") : prefix);
  for (;;) {
    const wxString candidate =
        ExportFileNames::FreeNumbered(prefix, stem, tail, limit);
    const MoveResult moved = MoveFile(staged, candidate, false);
    if (moved == MOVED) {
      target = candidate;
      return;
    }
    if (moved == MOVE_FAILED) break;
  }
  target.clear();
}

bool ExportHandshake(int event_id, wxThreadEvent* event) {
  AppData::stop_export_device_file_lock_.Unlock();
  const bool delivered = Handshake::Request(event_id, event);
  AppData::stop_export_device_file_lock_.Lock();
  return delivered && !StopFlag();
}

int DoExportFileCallback(uint64_t total, uint64_t done, uint8_t state, void* user) {
  ++copy_progress.calls;
  copy_progress.complete = false;
  copy_progress.total = total;
  if (StopFlag()) return -1;

  int value = 0;
  if (state == 1) {
    value = 10000;
  } else if (state == 0 && total > 0) {
    // No division for an empty total; a done beyond total stays at 100 %.
    value = done >= total ? 10000 : static_cast<int>(done * 10000 / total);
  }
  // Outside a run (a test's direct call) each step goes on its own.
  DoExportDeviceFile::ProgressPace unpaced;
  DoExportDeviceFile::ProgressPace& pace = running_export ? running_export->pace_ : unpaced;
  if (!pace.Step(value)) return -1;
  copy_progress.complete = state == 1 || (state == 0 && total > 0 && done >= total);
  return 0;
}
