#include "core/option_data.h"

#include <stdlib.h>
#include <string.h>

#include <memory>

#include <glib.h>
#include <glib/gstdio.h>
#include <plist/plist.h>

#include "core/device/plist_reader.h"
#include "core/tq_app_path.h"
#include "core/tq_string_helper.h"
#include "platform/plist_guard/plist_guard.h"

OptionConfig OptionData::data_;

namespace {
// Fourteen entries, eleven of them folders: a file past this is no options
// file we wrote, and reading it whole could exhaust the memory.
const size_t kMaxOptionsFileBytes = 4 * 1024 * 1024;

// The stored folders, in record and file order.
struct FolderField {
  const char* key;
  const char* suffix;
  wxString OptionConfig::*field;
};

const FolderField kFolders[] = {
    {"music-path", "/Music", &OptionConfig::music_path},
    {"movie-path", "/Movies", &OptionConfig::movie_path},
    {"tv-show-path", "/TV Shows", &OptionConfig::tv_show_path},
    {"podcast-path", "/Podcasts", &OptionConfig::podcast_path},
    {"audiobook-path", "/Audiobooks", &OptionConfig::audiobook_path},
    {"book-path", "/Books", &OptionConfig::book_path},
    {"ringtone-path", "/Ringtones", &OptionConfig::ringtone_path},
    {"playlist-path", "/Playlists", &OptionConfig::playlist_path},
    {"voice-memo-path", "/Voice Memos", &OptionConfig::voice_memo_path},
    {"camera-roll-path", "/Camera Roll", &OptionConfig::camera_roll_path},
    {"photo-path", "/Photos", &OptionConfig::photo_path},
};

static_assert(sizeof(kFolders) / sizeof(kFolders[0]) == OptionData::kFolderCount,
              "one entry per folder of the record");

struct FreeDeleter {
  void operator()(char* p) const { free(p); }
};
typedef std::unique_ptr<char, FreeDeleter> CString;

struct PlistDeleter {
  void operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }
};
typedef std::unique_ptr<void, PlistDeleter> PlistTree;

// The options file name as a heap UTF-8 copy, for GLib.
CString OptionsFileName() {
  return CString(
      TQStringHelper::GetCopy(TQAppPath::GetOptionsFilePath().utf8_str()));
}

plist_t ItemOfType(plist_t dict, const char* key, plist_type type) {
  plist_t item = plist_dict_get_item(dict, key);
  return item && plist_get_node_type(item) == type ? item : nullptr;
}

// A folder's text, or empty when it is none a path can hold: text that is
// no valid UTF-8, and text with a NUL byte, which would end the path early
// and send the exports into the folder named by the part before it.
wxString ReadFolder(plist_t dict, const char* key) {
  plist_t item = ItemOfType(dict, key, PLIST_STRING);
  if (!item) return wxString();
  uint64_t length = 0;
  const char* text = plist_get_string_ptr(item, &length);
  if (!text || memchr(text, '\0', static_cast<size_t>(length))) return wxString();
  return PlistReader::GetStringValue(item);
}

void ReadBool(plist_t dict, const char* key, bool* value) {
  if (plist_t item = ItemOfType(dict, key, PLIST_BOOLEAN)) {
    uint8_t b = 0;
    plist_get_bool_val(item, &b);
    *value = b != 0;
  }
}
}  // namespace

bool OptionData::Init() {
  SetOptionConfigDefault();
  FillOptionConfigFromFile();
  return true;
}

int OptionData::ValidCopyRule(unsigned long long rule) {
  return rule <= COPY_RULE_SKIP ? static_cast<int>(rule) : COPY_RULE_ASK_ME;
}

void OptionData::SetOptionConfigDefault() {
  data_.select_folder = true;
  data_.show_finished = true;
  data_.copy_rule = COPY_RULE_ASK_ME;
  for (const FolderField& folder : kFolders) {
    const wxString path = TQAppPath::GetDataDir() + folder.suffix;
    data_.*folder.field = path;
    const wxScopedCharBuffer name = path.utf8_str();
    // A folder that cannot be made is not reported; the path stays.
    if (!g_file_test(name.data(), G_FILE_TEST_IS_DIR))
      g_mkdir(name.data(), 0777);
  }
}

void OptionData::FillOptionConfigFromFile() {
  const CString file_name = OptionsFileName();
  if (!file_name || !g_file_test(file_name.get(), G_FILE_TEST_EXISTS)) return;

  plist_t root = plist_guard::ReadXmlFile(file_name.get(), kMaxOptionsFileBytes);
  const PlistTree tree(root);
  // A file that is no options dictionary at all is treated like an unreadable
  // one: keeping the default folders beats exporting into empty paths.
  if (!root || plist_get_node_type(root) != PLIST_DICT) return;

  ReadBool(root, "select-folder", &data_.select_folder);
  ReadBool(root, "show-finished", &data_.show_finished);
  if (plist_t rule = ItemOfType(root, "copy-rule", PLIST_UINT)) {
    uint64_t value = 0;
    plist_get_uint_val(rule, &value);
    data_.copy_rule = ValidCopyRule(value);
  }
  for (const FolderField& folder : kFolders)
    data_.*folder.field = ReadFolder(root, folder.key);
}

bool OptionData::SaveOptionConfigToFile() {
  char* xml = nullptr;
  uint32_t length = 0;
  {
    const PlistTree tree(plist_new_dict());
    plist_t dict = tree.get();
    plist_dict_set_item(dict, "select-folder",
                        plist_new_bool(data_.select_folder));
    plist_dict_set_item(dict, "show-finished",
                        plist_new_bool(data_.show_finished));
    // Widened with its sign, as the file has always held it.
    plist_dict_set_item(
        dict, "copy-rule",
        plist_new_uint(static_cast<uint64_t>(
            static_cast<int64_t>(data_.copy_rule))));
    for (const FolderField& folder : kFolders)
      plist_dict_set_item(dict, folder.key,
                          plist_new_string((data_.*folder.field).utf8_str()));
    plist_to_xml(dict, &xml, &length);
  }
  if (!xml) return false;
  const CString file_name = OptionsFileName();
  // g_file_set_contents writes a temporary file in the same folder and
  // renames it over the old one, so a crash never leaves a truncated file;
  // a write that fails removes its temporary file. The caller tells the
  // user; the options stay changed in memory either way.
  const bool written =
      file_name && g_file_set_contents(file_name.get(), xml,
                                       static_cast<gssize>(length), nullptr);
  plist_to_xml_free(xml);
  return written;
}

wxString OptionConfig::*OptionData::Folder(int index) {
  return kFolders[index].field;
}
