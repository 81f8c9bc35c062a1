#include "core/device/export_file_names.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "core/tq_string_helper.h"
#include "platform/file_util/file_util_library.h"
#include "platform/file_util/part_name.h"

namespace {

size_t Utf8Length(const wxString& text) { return strlen(text.utf8_str()); }

size_t CharLength(wxUniChar c) {
  const wxUint32 point = c.GetValue();
  if (point < 0x80) return 1;
  if (point < 0x800) return 2;
  if (point < 0x10000) return 3;
  return 4;
}

}  // namespace

size_t ExportFileNames::NameLimit(const wxString& folder) {
  const long limit = pathconf(folder.utf8_str(), _PC_NAME_MAX);
  return limit > 0 ? static_cast<size_t>(limit) : NAME_MAX;
}

wxString ExportFileNames::Fit(const wxString& stem, const wxString& tail,
                              size_t limit) {
  const size_t tail_bytes = Utf8Length(tail);
  wxString cut(stem);
  size_t bytes = Utf8Length(cut);
  while (!cut.empty() && bytes + tail_bytes > limit) {
    bytes -= CharLength(cut.Last());
    cut.RemoveLast();
  }
  return cut + tail;
}

wxString ExportFileNames::Visible(const wxString& name) {
  if (!name.StartsWith(".")) return name;
  const size_t dots = name.find_first_not_of('.');
  const size_t count = dots == wxString::npos ? name.length() : dots;
  return wxString('_', count) + name.Mid(count);
}

bool ExportFileNames::IsBook(const wxString& device_path) {
  return device_path.Lower().EndsWith(".epub");
}

wxString ExportFileNames::TargetName(const wxString& title,
                                     const wxString& device_path, size_t limit) {
  wxString stem, tail;
  Split(device_path.AfterLast('/'), &stem, &tail);
  // A book is packed into a file of the one lower-case extension.
  if (IsBook(device_path)) tail = ".epub";
  // An empty title gives the device file's own stem; both are cleaned.
  wxString base = title.empty() ? stem : title;
  if (base.empty()) base = "_";
  TQStringHelper::MakeFileName(base);
  const wxString fitted = Fit(base, tail, limit);
  // The stem's dots only: ".." + ".mp3" is "__.mp3". A stem cut away whole
  // leaves the tail to be made visible.
  const size_t stem_length = fitted.length() - tail.length();
  if (stem_length == 0) return Visible(fitted);
  return Visible(fitted.Left(stem_length)) + tail;
}

wxString ExportFileNames::GroupFolderName(const wxString& group_name,
                                          size_t limit) {
  // A group name too long for the file system is shortened as titles are.
  wxString name(group_name);
  return Visible(Fit(TQStringHelper::MakeFileName(name), wxString(), limit));
}

wxString ExportFileNames::SafeName(const wxString& name) {
  if (name.find_first_not_of('.') != wxString::npos) return name;
  wxString safe(name);
  safe.Replace(".", "_");
  return safe.empty() ? wxString("_") : safe;
}

void ExportFileNames::Split(const wxString& name, wxString* stem,
                            wxString* tail) {
  const int dot = name.Find('.', true);
  if (dot == wxNOT_FOUND) {
    *stem = name;
    tail->clear();
  } else {
    *stem = name.Left(dot);
    *tail = name.Mid(dot);
  }
}

bool ExportFileNames::Taken(const wxString& path) {
  struct stat info;
  return lstat(path.utf8_str(), &info) == 0;
}

wxString ExportFileNames::FreeNumbered(const wxString& prefix,
                                       const wxString& stem,
                                       const wxString& tail, size_t limit) {
  for (int k = 1;; ++k) {
    const wxString candidate =
        prefix + Fit(stem, wxString::Format(" (%d)", k) + tail, limit);
    if (!Taken(candidate)) return candidate;
  }
}

wxString ExportFileNames::HiddenPartName(const wxString& folder) {
  // Never made before by any process: this one's pid and count, and a tag of
  // chance against a dead process's leftover of the same pid. No lookup:
  // whatever writes it creates it only where nothing has the name.
  return folder + "/" + wxString::FromAscii(part_name::Next().c_str());
}

int ExportFileNames::SweepLeftovers(const wxString& folder) {
  const std::string folder_bytes(folder.utf8_str());
  DIR* dir = opendir(folder_bytes.c_str());
  if (!dir) return 0;
  int removed = 0;
  while (struct dirent* entry = readdir(dir)) {
    if (part_name::WriterOf(entry->d_name) != part_name::GONE) continue;
    struct stat info;
    if (fstatat(dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (S_ISREG(info.st_mode)) {
      if (unlinkat(dirfd(dir), entry->d_name, 0) == 0) ++removed;
    } else if (S_ISDIR(info.st_mode)) {
      // A book's folder the run was copying; the removal enters no link.
      // Byte for byte: the name need not be UTF-8.
      const std::string path = folder_bytes + "/" + entry->d_name;
      if (GWDeleteDir(path.c_str()) == 0) ++removed;
    }
  }
  closedir(dir);
  return removed;
}
