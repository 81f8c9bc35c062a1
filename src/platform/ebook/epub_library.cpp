#include "platform/ebook/epub_library.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <wx/string.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

namespace {

const char kMimeType[] = "application/epub+zip";

// Collects the regular files under `root` + "/" + `relative`, as paths
// relative to `root`. Links are not followed: a book folder must not pull in
// files from elsewhere.
bool CollectFiles(const std::string& root, const std::string& relative,
                  std::vector<std::string>* files) {
  const std::string folder = relative.empty() ? root : root + "/" + relative;
  DIR* dir = opendir(folder.c_str());
  if (!dir) return false;
  std::vector<std::string> names;
  while (struct dirent* entry = readdir(dir)) {
    if (strcmp(entry->d_name, ".") == 0 || strcmp(entry->d_name, "..") == 0)
      continue;
    names.push_back(entry->d_name);
  }
  closedir(dir);
  std::sort(names.begin(), names.end());

  for (const std::string& name : names) {
    const std::string path = relative.empty() ? name : relative + "/" + name;
    struct stat info;
    if (lstat((root + "/" + path).c_str(), &info) != 0) return false;
    if (S_ISDIR(info.st_mode)) {
      if (!CollectFiles(root, path, files)) return false;
    } else if (S_ISREG(info.st_mode)) {
      // The archive's own "mimetype" entry is written first, from scratch.
      if (path != "mimetype") files->push_back(path);
    }
  }
  return true;
}

wxString EntryName(const std::string& bytes) {
  wxString name = wxString::FromUTF8(bytes.c_str());
  // A name that is not UTF-8 keeps its bytes one character each.
  if (name.empty() && !bytes.empty()) name = wxString(bytes.c_str(), wxConvISO8859_1);
  return name;
}

bool CopyInto(wxZipOutputStream& zip, const std::string& path) {
  FILE* file = fopen(path.c_str(), "rb");
  if (!file) return false;
  wxFFileInputStream input(file);  // takes the FILE and closes it
  std::unique_ptr<char[]> buffer(new char[1 << 16]);
  while (true) {
    input.Read(buffer.get(), 1 << 16);
    const size_t got = input.LastRead();
    if (got > 0 && !zip.Write(buffer.get(), got).IsOk()) return false;
    if (input.Eof()) return true;
    if (!input.IsOk()) return false;
  }
}

bool Pack(const std::string& root, const std::vector<std::string>& files,
          FILE* output) {
  wxFFileOutputStream out(output);  // takes the FILE and closes it
  wxZipOutputStream zip(out, -1, wxConvUTF8);

  wxZipEntry* mimetype = new wxZipEntry("mimetype");
  mimetype->SetMethod(wxZIP_METHOD_STORE);
  mimetype->SetSize(sizeof(kMimeType) - 1);
  if (!zip.PutNextEntry(mimetype)) return false;
  if (!zip.Write(kMimeType, sizeof(kMimeType) - 1).IsOk()) return false;

  for (const std::string& path : files) {
    wxZipEntry* entry = new wxZipEntry(EntryName(path));
    entry->SetMethod(wxZIP_METHOD_DEFLATE);
    if (!zip.PutNextEntry(entry)) return false;
    if (!CopyInto(zip, root + "/" + path)) return false;
  }
  if (!zip.Close()) return false;
  return out.Close();
}

}  // namespace

extern "C" int GW_CreateEpubFromDir(const char* dir, const char* epub_path) {
  if (!dir || !*dir || !epub_path || !*epub_path) return -1;
  std::string root(dir);
  while (root.size() > 1 && root.back() == '/') root.pop_back();

  struct stat info;
  if (stat(root.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return -1;
  std::vector<std::string> files;
  if (!CollectFiles(root, std::string(), &files)) return -1;

  // Anything at the output path, a link included, is refused: never written
  // through, never replaced.
  const int fd = open(epub_path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                      0666);
  if (fd < 0) return -1;
  FILE* output = fdopen(fd, "wb");
  if (!output) {
    close(fd);
    unlink(epub_path);
    return -1;
  }
  if (!Pack(root, files, output)) {
    // A half-written archive must not pass for a book.
    unlink(epub_path);
    return -1;
  }
  return 0;
}
