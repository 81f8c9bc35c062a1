#ifndef TREVANTO_CORE_DEVICE_EXPORT_FILE_NAMES_H_
#define TREVANTO_CORE_DEVICE_EXPORT_FILE_NAMES_H_

#include <stddef.h>

#include <wx/string.h>

// The names the export engine writes under: fitted to the file system's name
// limit, visible, free numbered names, hidden working names, and the clean-up
// of the hidden partial files and folders that runs no longer alive left
// behind.
//
// Hidden working names are those of part_name.h (the writing process's pid
// with marks of its machine and boot); the simulated device library names
// its partial copies the same way. No name the user is to see starts with
// "." (that hides it). Stateless; any thread.
class ExportFileNames {
 public:
  ExportFileNames() = delete;

  // The longest name, in UTF-8 bytes, that entries of `folder` may have.
  static size_t NameLimit(const wxString& folder);

  // Whether the device path names a book (a folder on the device, exported
  // packed into one file): it ends with ".epub" in any case.
  static bool IsBook(const wxString& device_path);

  // The name an item (song, video, picture, book...) is exported under in
  // its folder: the title cleaned by TQStringHelper::MakeFileName, then the
  // device file's extension as the device has it (".epub" for a book),
  // fitted to `limit` and made visible. An empty title takes the stem of the
  // device file's own name, cleaned the same way, and "_" when that is
  // empty as well.
  static wxString TargetName(const wxString& title, const wxString& device_path,
                             size_t limit);

  // The folder, in the export folder, that the items of a group (a book
  // catalog, a playlist) go into: the (non-empty) group name cleaned,
  // fitted and made visible as titles are.
  static wxString GroupFolderName(const wxString& group_name, size_t limit);

  // A name made only of dots (or of nothing) would name the folder itself or
  // one above it: such a name keeps its length with "_" for each dot; other
  // names are returned as they are.
  static wxString SafeName(const wxString& name);

  // "Song.mp3" -> "Song" and ".mp3"; a name without "." is all stem.
  static void Split(const wxString& name, wxString* stem, wxString* tail);

  // Whether the path names anything at all, a dangling link included.
  static bool Taken(const wxString& path);

  // The first name not taken in the folder `prefix` (empty, or ending in
  // "/"): stem + " (k)" + tail for k = 1, 2, ..., fitted to `limit`.
  static wxString FreeNumbered(const wxString& prefix, const wxString& stem,
                               const wxString& tail, size_t limit);

  // A hidden working name in `folder` for a file or folder this process
  // writes, one that no process has made before. Create it exclusively
  // (O_EXCL, mkdir): the name is not looked up.
  static wxString HiddenPartName(const wxString& folder);

  // Removes from `folder` the hidden working files and folders that this
  // program wrote there in processes of this machine that no longer run:
  // regular files, and real folders with everything in them. Names of any
  // other shape, another machine's parts and links stay, and no link is
  // followed. Returns how many went.
  static int SweepLeftovers(const wxString& folder);

 private:
  // `name` with each of its leading dots replaced by "_"; other names are
  // returned as they are.
  static wxString Visible(const wxString& name);

  // `stem` + `tail` within `limit` UTF-8 bytes: whole characters are cut off
  // the end of `stem`; `tail` (extension, numbering) stays whole.
  static wxString Fit(const wxString& stem, const wxString& tail, size_t limit);
};

#endif  // TREVANTO_CORE_DEVICE_EXPORT_FILE_NAMES_H_
