#ifndef TREVANTO_CORE_DEVICE_EXPORT_FILE_NAMES_H_
#define TREVANTO_CORE_DEVICE_EXPORT_FILE_NAMES_H_

#include <stddef.h>

#include <wx/string.h>

// The names the export engine writes under: fitted to the file system's name
// limit, free numbered names, hidden working names, and the clean-up of the
// hidden partial files that runs no longer alive left behind.
//
// Hidden working names read ".trevanto-part-<pid>-<anything>", the pid being
// the writing process's; the simulated device library names its partial
// copies the same way. Stateless apart from a counter; any thread.
class ExportFileNames {
 public:
  ExportFileNames() = delete;

  // The longest name, in UTF-8 bytes, that entries of `folder` may have.
  static size_t NameLimit(const wxString& folder);

  // `stem` + `tail` within `limit` UTF-8 bytes: whole characters are cut off
  // the end of `stem`; `tail` (extension, numbering) stays whole.
  static wxString Fit(const wxString& stem, const wxString& tail, size_t limit);

  // "Song.mp3" -> "Song" and ".mp3"; a name without "." is all stem.
  static void Split(const wxString& name, wxString* stem, wxString* tail);

  // Whether the path names anything at all, a dangling link included.
  static bool Taken(const wxString& path);

  // The first name not taken in the folder `prefix` (empty, or ending in
  // "/"): stem + tail when `plain_first`, then stem + " (k)" + tail for
  // k = 1, 2, ..., each fitted to `limit`.
  static wxString FreeNumbered(const wxString& prefix, const wxString& stem,
                               const wxString& tail, bool plain_first,
                               size_t limit);

  // A free hidden working name in `folder` for a file this process writes.
  static wxString HiddenPartName(const wxString& folder);

  // The pid in a hidden working name; false for any other name.
  static bool PartOwner(const char* name, long* pid);

  // Removes from `folder` the hidden partial files (regular files only) of
  // processes that no longer run. Returns how many went.
  static int SweepLeftovers(const wxString& folder);
};

#endif  // TREVANTO_CORE_DEVICE_EXPORT_FILE_NAMES_H_
