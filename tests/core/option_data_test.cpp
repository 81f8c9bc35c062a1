#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/filefn.h>

#include "child_run.h"
#include "core/option_data.h"
#include "core/tq_app_path.h"
#include "fifo_watch.h"
#include "hostile_plist.h"
#include "trevanto_test.h"
#include "unprivileged_files.h"

namespace {
const char* const kSuffixes[] = {
    "/Music",     "/Movies",    "/TV Shows",    "/Podcasts",
    "/Audiobooks", "/Books",    "/Ringtones",   "/Playlists",
    "/Voice Memos", "/Camera Roll", "/Photos"};
const char* const kKeys[] = {
    "select-folder",  "show-finished", "copy-rule",       "music-path",
    "movie-path",     "tv-show-path",  "podcast-path",    "audiobook-path",
    "book-path",      "ringtone-path", "playlist-path",   "voice-memo-path",
    "camera-roll-path", "photo-path"};

std::vector<wxString*> Folders(OptionConfig& c) {
  return {&c.music_path,      &c.movie_path,    &c.tv_show_path,
          &c.podcast_path,    &c.audiobook_path, &c.book_path,
          &c.ringtone_path,   &c.playlist_path, &c.voice_memo_path,
          &c.camera_roll_path, &c.photo_path};
}

std::string OptionsFile() {
  return std::string(TQAppPath::GetOptionsFilePath().utf8_str());
}

void WriteOptionsFile(const std::string& text) {
  std::ofstream(OptionsFile(), std::ios::binary) << text;
}

std::string ReadOptionsFile() {
  std::ifstream in(OptionsFile(), std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// An options document holding `entries` (XML of key/value pairs).
std::string Document(const std::string& entries) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
         "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
         "<plist version=\"1.0\">\n<dict>\n" +
         entries + "</dict>\n</plist>\n";
}

class OptionDataTest : public TrevantoTest {
 protected:
  void SetUp() override {
    OptionData::data_ = OptionConfig();  // as before Init
    data_dir_ = TQAppPath::GetDataDir();
  }
  // Defaults, then the file: what Init does.
  void LoadFromFile(const std::string& text) {
    WriteOptionsFile(text);
    ASSERT_TRUE(OptionData::Init());
  }
  void ExpectDefaults() {
    EXPECT_TRUE(OptionData::data_.select_folder);
    EXPECT_TRUE(OptionData::data_.show_finished);
    EXPECT_EQ(COPY_RULE_ASK_ME, OptionData::data_.copy_rule);
    std::vector<wxString*> folders = Folders(OptionData::data_);
    for (size_t i = 0; i < folders.size(); ++i)
      EXPECT_EQ(data_dir_ + kSuffixes[i], *folders[i]);
  }
  wxString data_dir_;
};

TEST_F(OptionDataTest, RecordBeforeInit) {
  const OptionConfig config;
  EXPECT_TRUE(config.select_folder);
  EXPECT_FALSE(config.show_finished);
  EXPECT_EQ(0, config.copy_rule);
  EXPECT_EQ(0, config.apply_to_all_rule);
  EXPECT_TRUE(config.music_path.empty());
  EXPECT_TRUE(config.photo_path.empty());
}

TEST_F(OptionDataTest, FirstStartTakesDefaultsAndCreatesTheFolders) {
  ASSERT_FALSE(wxFileExists(TQAppPath::GetOptionsFilePath()));
  for (const char* suffix : kSuffixes)
    ASSERT_FALSE(wxDirExists(data_dir_ + suffix)) << suffix;
  ASSERT_TRUE(OptionData::Init());
  ExpectDefaults();
  EXPECT_EQ(0, OptionData::data_.apply_to_all_rule);
  for (const char* suffix : kSuffixes)
    EXPECT_TRUE(wxDirExists(data_dir_ + suffix)) << suffix;
  // Reading never writes the file.
  EXPECT_FALSE(wxFileExists(TQAppPath::GetOptionsFilePath()));
}

TEST_F(OptionDataTest, SaveAndReadBackKeepsEveryValueInOrder) {
  OptionConfig& d = OptionData::data_;
  d.select_folder = false;
  d.show_finished = false;
  d.copy_rule = COPY_RULE_SKIP;
  d.apply_to_all_rule = COPY_RULE_REPLACE;
  std::vector<wxString*> folders = Folders(d);
  for (size_t i = 0; i < folders.size(); ++i)
    *folders[i] = wxString::FromUTF8("/gone/Caf\xc3\xa9 & <") +
                  wxString::Format("%zu", i);
  const OptionConfig saved = d;
  EXPECT_TRUE(OptionData::SaveOptionConfigToFile());

  const std::string text = ReadOptionsFile();
  size_t last = 0;
  for (const char* key : kKeys) {
    const size_t at = text.find(std::string("<key>") + key + "</key>");
    ASSERT_NE(std::string::npos, at) << key;
    EXPECT_LT(last, at) << key << " out of order";
    last = at;
  }
  EXPECT_EQ(std::string::npos, text.find("apply"));

  OptionData::data_ = OptionConfig();
  ASSERT_TRUE(OptionData::Init());
  EXPECT_FALSE(d.select_folder);
  EXPECT_FALSE(d.show_finished);
  EXPECT_EQ(COPY_RULE_SKIP, d.copy_rule);
  EXPECT_EQ(0, d.apply_to_all_rule);
  OptionConfig copy = saved;
  std::vector<wxString*> expected = Folders(copy);
  folders = Folders(d);
  for (size_t i = 0; i < folders.size(); ++i) {
    EXPECT_EQ(*expected[i], *folders[i]);
    // A stored folder that no longer exists is not made again.
    EXPECT_FALSE(wxDirExists(*folders[i]));
  }
}

TEST_F(OptionDataTest, EachCopyRuleSurvivesARoundTrip) {
  for (int rule : {COPY_RULE_ASK_ME, COPY_RULE_RENAME, COPY_RULE_REPLACE,
                   COPY_RULE_SKIP}) {
    OptionData::data_.copy_rule = rule;
    OptionData::SaveOptionConfigToFile();
    OptionData::data_.copy_rule = -5;
    OptionData::FillOptionConfigFromFile();
    EXPECT_EQ(rule, OptionData::data_.copy_rule);
  }
}

// Each entry is missing or of the wrong type; the rest of the file is valid.
TEST_F(OptionDataTest, MissingAndMistypedKeys) {
  struct Case {
    const char* name;
    std::string entries;
    bool select_folder;
    bool show_finished;
    int copy_rule;
    bool music_empty;
  } const cases[] = {
      {"no copy-rule", "<key>show-finished</key><false/>", true, false, 0,
       true},
      {"copy-rule as string",
       "<key>copy-rule</key><string>2</string>"
       "<key>music-path</key><string>/m</string>",
       true, true, 0, false},
      {"select-folder as string",
       "<key>select-folder</key><string>false</string>"
       "<key>copy-rule</key><integer>1</integer>",
       true, true, 1, true},
      {"show-finished as integer",
       "<key>show-finished</key><integer>0</integer>"
       "<key>music-path</key><string>/m</string>",
       true, true, 0, false},
      {"music-path as integer", "<key>music-path</key><integer>3</integer>",
       true, true, 0, true},
      // A hand-edited rule outside 0-3 must never pick an unknown action.
      {"copy-rule 4", "<key>copy-rule</key><integer>4</integer>", true, true,
       0, true},
      {"copy-rule -1", "<key>copy-rule</key><integer>-1</integer>", true, true,
       0, true},
      {"copy-rule 2^32+2",
       "<key>copy-rule</key><integer>4294967298</integer>", true, true, 0,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OptionData::data_ = OptionConfig();
    LoadFromFile(Document(c.entries));
    EXPECT_EQ(c.select_folder, OptionData::data_.select_folder);
    EXPECT_EQ(c.show_finished, OptionData::data_.show_finished);
    EXPECT_EQ(c.copy_rule, OptionData::data_.copy_rule);
    EXPECT_EQ(c.music_empty, OptionData::data_.music_path.empty());
    if (!c.music_empty) {
      EXPECT_EQ("/m", OptionData::data_.music_path);
    }
    // Every folder key the file lacks leaves that folder empty.
    EXPECT_TRUE(OptionData::data_.photo_path.empty());
    // ... but the default folders exist all the same.
    EXPECT_TRUE(wxDirExists(data_dir_ + "/Photos"));
  }
}

TEST_F(OptionDataTest, UnusableFileKeepsTheDefaults) {
  struct Case {
    const char* name;
    std::string text;
  } const cases[] = {
      {"empty", ""},
      {"not XML", "select-folder = false\n\x01\x02\xff"},
      {"truncated", Document("<key>select-folder</key><false/>")
                        .substr(0, 200)},
      {"root is an array",
       "<?xml version=\"1.0\"?><plist version=\"1.0\"><array>"
       "<string>select-folder</string><false/></array></plist>"},
      {"root is a string",
       "<?xml version=\"1.0\"?><plist version=\"1.0\">"
       "<string>x</string></plist>"},
      {"unclosed tags", "<plist><dict><key>copy-rule</key><integer>"},
      // Would take the process down inside the property-list library.
      {"nested too deep",
       hostile_plist::DeepDocument("<key>select-folder</key><false/>",
                                   hostile_plist::kCrashingLevels)},
      // No options file is this large; reading it whole is refused.
      {"too large",
       Document("<key>select-folder</key><false/>" + std::string(5 << 20, ' '))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OptionData::data_ = OptionConfig();
    LoadFromFile(c.text);
    ExpectDefaults();
  }
}

// Files the property-list library would build a stack-deep tree from, in a
// child process first: there a crash fails the case, not the test program.
TEST_F(OptionDataTest, DisguisedDeepFilesKeepTheDefaults) {
  for (const hostile_plist::Shape& shape : hostile_plist::DisguisedDeepDocuments(
           "<key>select-folder</key><false/>", hostile_plist::kCrashingLevels)) {
    SCOPED_TRACE(shape.name);
    WriteOptionsFile(shape.text);
    const std::string ended = RunInChild([] {
      OptionData::data_ = OptionConfig();
      OptionData::Init();
      return OptionData::data_.select_folder ? 0 : 1;
    });
    EXPECT_EQ(ended, "exit 0");
    if (ended != "exit 0") continue;
    OptionData::data_ = OptionConfig();
    LoadFromFile(shape.text);
    ExpectDefaults();
  }
}

// Folder texts no path can hold are refused whole, as a missing folder is
// (the export then says that no folder is set): never a folder that is only
// the part of the text before a NUL byte. The rest of the file is taken.
TEST_F(OptionDataTest, FolderTextsThatAreNoPathAreRefused) {
  const std::string nul(1, '\0');
  const struct {
    const char* name;
    std::string text;
    const char* folder;
  } cases[] = {
      {"a plain path", "/m/x", "/m/x"},
      {"NUL inside", "/m" + nul + "/x", ""},
      {"NUL first", nul + "/p", ""},
      {"NUL last", "/m" + nul, ""},
      {"invalid UTF-8", "/m\xff/x", ""},
      {"overlong slash", "/m\xc0\xaf" "x", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteOptionsFile(Document("<key>select-folder</key><false/>"
                              "<key>music-path</key><string>" + c.text + "</string>"
                              "<key>photo-path</key><string>/p</string>"));
    // The property-list library's copying getter aborts on a NUL byte: in a
    // child first, so that a crash fails the case, not the test program.
    const std::string ended = RunInChild([] {
      OptionData::Init();
      return 0;
    });
    ASSERT_EQ(ended, "exit 0");
    OptionData::data_ = OptionConfig();
    ASSERT_TRUE(OptionData::Init());
    EXPECT_FALSE(OptionData::data_.select_folder);
    EXPECT_EQ(std::string(OptionData::data_.music_path.utf8_str()), c.folder);
    EXPECT_EQ(std::string(OptionData::data_.photo_path.utf8_str()), "/p");
  }
}

// Something other than a regular file where the options file belongs: the
// start goes on with the defaults. A named pipe must not make it wait for a
// writer that never comes.
TEST_F(OptionDataTest, OptionsThatAreNoRegularFileKeepTheDefaults) {
  const std::string path = OptionsFile();
  const char* const kinds[] = {"named pipe", "folder", "link to a character device",
                               "link to a named pipe"};
  for (const char* kind : kinds) {
    SCOPED_TRACE(kind);
    std::filesystem::remove_all(path);
    std::filesystem::remove_all(path + ".pipe");
    const std::string what(kind);
    std::vector<std::string> pipes;
    if (what == "named pipe") pipes = {path};
    if (what == "link to a named pipe") pipes = {path + ".pipe"};
    FifoWatch watch(pipes);
    ASSERT_TRUE(watch.ok());
    if (what == "folder") std::filesystem::create_directory(path);
    if (what == "link to a character device") {
      ASSERT_EQ(symlink("/dev/zero", path.c_str()), 0);
    }
    if (what == "link to a named pipe") {
      ASSERT_EQ(symlink((path + ".pipe").c_str(), path.c_str()), 0);
    }
    OptionData::data_ = OptionConfig();
    EXPECT_TRUE(OptionData::Init());
    watch.Done();
    EXPECT_FALSE(watch.released()) << "the options read waited for a writer";
    ExpectDefaults();
  }
  std::filesystem::remove_all(path);
  std::filesystem::remove_all(path + ".pipe");
}

TEST_F(OptionDataTest, SaveReplacesTheWholeFile) {
  // A long old file must not leave a tail behind a shorter new one.
  WriteOptionsFile(Document(std::string(20000, ' ') +
                            "<key>copy-rule</key><integer>3</integer>"));
  ASSERT_TRUE(OptionData::Init());
  ASSERT_EQ(COPY_RULE_SKIP, OptionData::data_.copy_rule);
  OptionData::data_.copy_rule = COPY_RULE_RENAME;
  OptionData::SaveOptionConfigToFile();
  const std::string text = ReadOptionsFile();
  EXPECT_LT(text.size(), 5000u);
  EXPECT_EQ("</plist>\n", text.substr(text.size() - 9));
  OptionData::data_.copy_rule = COPY_RULE_ASK_ME;
  OptionData::FillOptionConfigFromFile();
  EXPECT_EQ(COPY_RULE_RENAME, OptionData::data_.copy_rule);
  // No temporary file is left next to the options file.
  wxArrayString left;
  wxString name = wxFindFirstFile(
      TQAppPath::GetTemporaryDir() + "/options/*", wxFILE);
  for (; !name.empty(); name = wxFindNextFile()) left.Add(name);
  ASSERT_EQ(1u, left.size());
  EXPECT_EQ(TQAppPath::GetOptionsFilePath(), left[0]);
}

// The names in `folder`.
std::vector<std::string> Listing(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A save that cannot write its file says so; whatever stood there stays as
// it was, and no temporary file is left beside it. The record keeps the new
// values.
TEST_F(OptionDataTest, AFailedSaveSaysSoAndLeavesTheOldFile) {
  const std::string temp_dir(TQAppPath::GetTemporaryDir().utf8_str());
  const std::string options_dir = temp_dir + "/options";
  struct Case {
    const char* name;
    bool read_only;  // else a file stands where the folder belongs
  } const cases[] = {{"a read-only options folder", true},
                     {"a file where the options folder belongs", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(options_dir);
    OptionData::data_ = OptionConfig();
    ASSERT_TRUE(OptionData::Init());
    std::string old_bytes;
    std::string standing;  // the path of what stands there
    if (c.read_only) {
      ASSERT_TRUE(OptionData::SaveOptionConfigToFile());
      old_bytes = ReadOptionsFile();
      standing = OptionsFile();
      chmod(options_dir.c_str(), 0555);
    } else {
      old_bytes = "not a folder";
      standing = options_dir;
      std::filesystem::remove_all(options_dir);  // made again by the read
      std::ofstream(standing, std::ios::binary) << old_bytes;
    }
    OptionData::data_.copy_rule = COPY_RULE_REPLACE;
    OptionData::data_.music_path = "/new/Music";
    bool saved = true;
    {
      UnprivilegedFiles unprivileged;
      ASSERT_FALSE(UnprivilegedFiles::CanCreateIn(options_dir))
          << "the folder takes new files: the case tests nothing";
      saved = OptionData::SaveOptionConfigToFile();
    }
    if (c.read_only) chmod(options_dir.c_str(), 0755);
    EXPECT_FALSE(saved);
    std::ifstream in(standing, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    EXPECT_EQ(bytes.str(), old_bytes);
    if (c.read_only) {
      EXPECT_EQ(Listing(options_dir), std::vector<std::string>{"options.xml"});
    } else {
      EXPECT_EQ(Listing(temp_dir), std::vector<std::string>{"options"});
    }
    EXPECT_EQ(OptionData::data_.copy_rule, COPY_RULE_REPLACE);
    EXPECT_EQ(OptionData::data_.music_path, "/new/Music");
  }
  std::filesystem::remove_all(options_dir);
}
}  // namespace
