/*
 * Tests the device service against device folders that a generator writes on disk. The tests cover
 * listing folders, refusing ids and folders that hold no usable device.plist, passing a configured
 * Init result back, and reading each list file into a plist tree. Most tests write a small device
 * with the fixture's Write, open it through a DeviceHolder, and inspect the trees with
 * PlistReader. Broken, deep, disguised, non-UTF-8, NUL-bearing, non-regular and
 * non-unsigned-number files must each affect only the file concerned. Checks that might crash or
 * hang run first in a child through RunInChild, or with a FifoWatch.
 */
#include <limits.h>
#include <stdint.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "child_run.h"
#include "core/device/plist_reader.h"
#include "core/tq_string_helper.h"
#include "device_test_util.h"
#include "fifo_watch.h"
#include "hostile_plist.h"
#include "trevanto_test.h"

namespace {

// A minimal well-formed device.plist whose root dict holds only DeviceName, so a test can write a
// file that passes on content and let another rule do the refusing; cut in half, it gives a
// truncated document.
const std::string kValidInfo =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<plist version=\"1.0\"><dict><key>DeviceName</key><string>X</string>"
    "</dict></plist>\n";

// Each test gets one service in service_, and Write puts a generated device folder into the test
// home's devices folder.
class DeviceServiceTest : public TrevantoTest {
 protected:
  std::string Devices() const { return TestHome::DevicesDir(); }
  void Write(const devgen::DeviceSpec& plan) {
    // ASSERT_TRUE in a void helper only returns from the helper on failure, so the test itself
    // runs on; the plan's id tells which write failed.
    ASSERT_TRUE(devgen::WriteDevice(Devices(), plan)) << plan.id;
  }
  ServiceHolder service_;
};

TEST_F(DeviceServiceTest, ListsDeviceFoldersInNameOrderOnEveryCall) {
  // Before any device is written, the listing is already empty rather than failing.
  EXPECT_TRUE(ListedIds(service_.get()).empty());
  // The folders are written out of order so that the listing must sort them itself.
  for (const char* id : {"b-dev", "a-dev", "B-dev"}) Write(SmallSpec(id));
  // Neither a plain file nor a hidden folder is a device.
  devgen::WriteFile(Devices() + "/c-file", "x");
  std::filesystem::create_directories(Devices() + "/.hidden");
  // The order is by bytes, not case-folded: 'B' (0x42) sorts before 'a' (0x61), so "B-dev" comes
  // first.
  EXPECT_EQ(ListedIds(service_.get()),
            (std::vector<std::string>{"B-dev", "a-dev", "b-dev"}));

  // Adding "0-new" and removing "b-dev" must both show in the next listing, so the list is read
  // afresh on each call; '0' sorts before any letter.
  Write(SmallSpec("0-new"));
  std::filesystem::remove_all(Devices() + "/b-dev");
  EXPECT_EQ(ListedIds(service_.get()),
            (std::vector<std::string>{"0-new", "B-dev", "a-dev"}));
}

TEST_F(DeviceServiceTest, MissingDevicesFolderListsNothing) {
  std::filesystem::remove_all(Devices());
  // Even with no devices folder at all, GetDeviceList must give an empty array rather than null.
  PlistPtr list(service_.get().GetDeviceList());
  ASSERT_TRUE(PlistReader::IsArray(list.get()));
  EXPECT_EQ(PlistReader::GetArraySize(list.get()), 0u);
}

TEST_F(DeviceServiceTest, RefusesIdsAndFoldersThatAreNoDevice) {
  Write(SmallSpec("good"));
  // Each refused id names a folder that holds a valid device.plist, so only
  // the id rule can refuse it.
  devgen::WriteFile(TestHome::Path() + "/device.plist", kValidInfo);
  devgen::WriteFile(Devices() + "/device.plist", kValidInfo);
  devgen::WriteFile(Devices() + "/good/sub/device.plist", kValidInfo);
  devgen::WriteFile(Devices() + "/back\\slash/device.plist", kValidInfo);
  // Each folder below holds a different kind of unreadable device.plist: none at all, not XML,
  // empty, an array root instead of a dict, half a document, a folder in its place, or nesting of
  // hostile_plist::kCrashingLevels levels.
  devgen::WriteFile(Devices() + "/no-info/music.plist", kValidInfo);
  devgen::WriteFile(Devices() + "/garbage/device.plist", "not a property list");
  devgen::WriteFile(Devices() + "/empty-info/device.plist", "");
  devgen::WriteFile(Devices() + "/array-info/device.plist",
                    "<?xml version=\"1.0\"?><plist version=\"1.0\"><array>"
                    "<string>a</string></array></plist>");
  devgen::WriteFile(Devices() + "/cut-info/device.plist",
                    kValidInfo.substr(0, kValidInfo.size() / 2));
  std::filesystem::create_directories(Devices() + "/dir-info/device.plist");
  devgen::WriteFile(Devices() + "/deep-info/device.plist",
                    hostile_plist::DeepDocument("<key>DeviceName</key><string>X</string>",
                                                hostile_plist::kCrashingLevels));

  // "missing" names no folder at all; the others either break the id rule or point at one of the
  // unreadable folders above.
  const char* refused[] = {"",        ".",          "..",         "good/sub",
                           "/good",   "back\\slash", "../devices", "missing",
                           "no-info", "garbage",    "empty-info", "array-info",
                           "cut-info", "dir-info",  "deep-info"};
  for (const char* id : refused) {
    Device* device = service_.get().CreateDevice(id);
    EXPECT_EQ(device, nullptr) << "'" << id << "'";
    // FreeDevice is called even on the null result of each refused id, so freeing null must be
    // harmless; the calls on NULL below check the same directly.
    service_.get().FreeDevice(device);
  }
  EXPECT_EQ(service_.get().CreateDevice(NULL), nullptr);
  DeviceHolder good(service_.get(), "good");
  EXPECT_NE(good.get(), nullptr);
  service_.get().FreeDevice(NULL);
}

TEST_F(DeviceServiceTest, InitReturnsTheConfiguredResultAndKeepsNothing) {
  struct Case {
    const char* id;
    uint64_t init_result;
    int expected;
  };
  // The "huge" case sets 1<<40 (1099511627776), which does not fit an int. The expected value is
  // INT_MAX, so the result is clamped; keeping only the low 32 bits would have given 0.
  const Case cases[] = {{"ready", 0, 0},
                        {"absent", 3, 3},
                        {"locked", 4, 4},
                        {"broken", 9, 9},
                        {"huge", 1ULL << 40, 2147483647}};
  for (const Case& c : cases) {
    devgen::DeviceSpec plan = SmallSpec(c.id);
    plan.init_result = c.init_result;
    Write(plan);
    // Each case gets a work folder of its own, and the folder must still be empty after Init,
    // whatever the result.
    const std::string work = TestHome::Path() + "/work/" + c.id + "/database";
    std::filesystem::create_directories(work);
    DeviceHolder device(service_.get(), c.id);
    ASSERT_NE(device.get(), nullptr) << c.id;
    EXPECT_EQ(device->Init(work.c_str()), c.expected) << c.id;
    EXPECT_TRUE(DirNames(work).empty()) << c.id;
  }
}

TEST_F(DeviceServiceTest, InfoIsTheDeviceDictionaryWithoutLayerKeys) {
  devgen::DeviceSpec plan = SmallSpec("phone");
  // A non-ASCII name checks that text survives the UTF-8 round trip through wxString::FromUTF8.
  plan.name = "Zoë's Phone";
  plan.type = "iPhone 12";
  plan.capacity = 1ULL << 36;
  // Non-default init_result and copy_rate are set, yet the exact key set below allows neither, so
  // such settings must not appear in the info dict.
  plan.init_result = 4;
  plan.copy_rate = 1 << 20;
  Write(plan);
  DeviceHolder device(service_.get(), "phone");
  ASSERT_NE(device.get(), nullptr);
  PlistPtr info(device->GetInfo());
  ASSERT_TRUE(PlistReader::IsDict(info.get()));

  std::set<std::string> keys;
  plist_dict_iter iter = NULL;
  plist_dict_new_iter(info.get(), &iter);
  for (;;) {
    char* key = NULL;
    plist_t value = NULL;
    // plist_dict_next_item leaves key NULL at the end of the dict; each key it hands out is a heap
    // copy, freed once the set has its own std::string.
    plist_dict_next_item(info.get(), iter, &key, &value);
    if (!key) break;
    keys.insert(key);
    free(key);
  }
  free(iter);
  EXPECT_EQ(keys, (std::set<std::string>{"DeviceName", "Type", "Catacity",
                                         "Version", "SerialNumber", "Audio",
                                         "Video", "Photos", "Others",
                                         "Available"}));
  EXPECT_EQ(PlistReader::GetString(info.get(), "DeviceName"),
            wxString::FromUTF8("Zoë's Phone"));
  EXPECT_EQ(PlistReader::GetString(info.get(), "Type"), "iPhone 12");
  EXPECT_EQ(PlistReader::GetUInt(info.get(), "Catacity"), 1ULL << 36);
  // Audio: 4 songs, 2 podcasts, 1 audiobook, 1 ringtone, 4 memos of 1000.
  EXPECT_EQ(PlistReader::GetUInt(info.get(), "Audio"), 12000u);

  // Every call hands out a tree of its own.
  PlistPtr again(device->GetInfo());
  // Each GetInfo call must give a separate tree: after the first one is freed, the second must
  // still read correctly.
  EXPECT_NE(again.get(), info.get());
  info.reset();
  EXPECT_EQ(PlistReader::GetString(again.get(), "Type"), "iPhone 12");
}

// One row per list getter: its file and the shape it returns.
struct ListCase {
  const char* file;
  // A pointer to a Device member taking two uint32_t arguments; every test here calls it with (0,
  // 0).
  plist_t (Device::*getter)(uint32_t, uint32_t);
  bool groups;      // array of groups, else a category list
  uint32_t count;   // items (category list) or groups
};

// These are the counts a SmallSpec device is expected to yield. Books and playlists return arrays
// of groups; every other getter returns a single category list.
const ListCase kLists[] = {
    {"music.plist", &Device::GetMusicList, false, 4},
    {"movies.plist", &Device::GetMovieList, false, 1},
    {"tv-shows.plist", &Device::GetTVShowList, false, 1},
    {"podcasts.plist", &Device::GetPodcastList, false, 2},
    {"audiobooks.plist", &Device::GetAudiobookList, false, 1},
    {"books.plist", &Device::GetBookList, true, 2},
    {"ringtones.plist", &Device::GetRingtoneList, false, 1},
    {"playlists.plist", &Device::GetPlaylistList, true, 2},
    {"voice-memos.plist", &Device::GetVoiceMemoList, false, 4},
    {"camera-roll.plist", &Device::GetCameraRollList, false, 2},
    {"photos.plist", &Device::GetPhotoList, false, 3},
};

TEST_F(DeviceServiceTest, EveryListGetterReturnsItsTreeShape) {
  Write(SmallSpec("dev"));
  DeviceHolder device(service_.get(), "dev");
  ASSERT_NE(device.get(), nullptr);
  for (const ListCase& c : kLists) {
    // The ->* operator calls the row's getter on the device.
    PlistPtr tree((device.get()->*c.getter)(0, 0));
    ASSERT_NE(tree.get(), nullptr) << c.file;
    if (c.groups) {
      ASSERT_EQ(PlistReader::GetArraySize(tree.get()), c.count) << c.file;
      const char* name_key =
          std::string(c.file) == "books.plist" ? "catalog" : "name";
      for (uint32_t g = 0; g < c.count; ++g) {
        plist_t group = PlistReader::GetArrayElement(tree.get(), g);
        EXPECT_FALSE(PlistReader::GetString(group, name_key).empty()) << c.file;
        // Each group's stored "number" must agree with its real item count, and no group may be
        // empty.
        EXPECT_EQ(PlistReader::GetUInt(group, "number"),
                  PlistReader::GetItemCount(group))
            << c.file;
        EXPECT_GT(PlistReader::GetItemCount(group), 0u) << c.file;
      }
    } else {
      // A category list's "number" and its item count must both equal the row's count, and the
      // first item must carry a path.
      EXPECT_EQ(PlistReader::GetUInt(tree.get(), "number"), c.count) << c.file;
      ASSERT_EQ(PlistReader::GetItemCount(tree.get()), c.count) << c.file;
      EXPECT_FALSE(
          PlistReader::GetString(PlistReader::GetItem(tree.get(), 0), "path")
              .empty())
          << c.file;
    }
  }
}

TEST_F(DeviceServiceTest, MissingOrBrokenListFileGivesNullForThatListOnly) {
  const char* breakages[] = {"missing", "garbage", "empty", "truncated", "deep"};
  for (const ListCase& broken : kLists) {
    for (const char* breakage : breakages) {
      // The device is rewritten on every round, so the file broken in the previous round is
      // restored before the next breakage is applied.
      Write(SmallSpec("dev"));
      const std::string path = Devices() + "/dev/" + broken.file;
      // The good text is read before breaking the file, so that "truncated" can cut it in half.
      const std::string good = ReadAll(path);
      const std::string how(breakage);
      if (how == "missing") std::filesystem::remove(path);
      if (how == "garbage") devgen::WriteFile(path, "<plist><dict><key>");
      if (how == "empty") devgen::WriteFile(path, "");
      if (how == "truncated") devgen::WriteFile(path, good.substr(0, good.size() / 2));
      if (how == "deep")
        devgen::WriteFile(path, hostile_plist::DeepDocument(
                                    "<key>number</key><integer>1</integer>",
                                    hostile_plist::kCrashingLevels));
      DeviceHolder device(service_.get(), "dev");
      ASSERT_NE(device.get(), nullptr);
      for (const ListCase& c : kLists) {
        PlistPtr tree((device.get()->*c.getter)(0, 0));
        // The rows are compared by address to pick out the broken file's own getter.
        if (&c == &broken)
          EXPECT_EQ(tree.get(), nullptr) << c.file << " " << breakage;
        else
          EXPECT_NE(tree.get(), nullptr) << c.file << " with " << broken.file
                                         << " " << breakage;
      }
      // A broken list file must not stop GetInfo, which reads only device.plist.
      PlistPtr info(device->GetInfo());
      EXPECT_TRUE(PlistReader::IsDict(info.get()));
    }
  }
}

TEST_F(DeviceServiceTest, InvalidUtf8InATreeReadsAsEmptyText) {
  Write(SmallSpec("dev"));
  // The title and the artist each hold bytes that are not valid UTF-8. The album holds the valid
  // two-byte form of "é", which the check on the album confirms.
  devgen::WriteFile(
      Devices() + "/dev/music.plist",
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
      "<key>number</key><integer>2</integer><key>item</key><array>"
      "<dict><key>title</key><string>bad \xff\xfe title</string>"
      "<key>artist</key><string>\xc3(</string>"
      "<key>album</key><string>Caf\xc3\xa9</string>"
      "<key>size</key><integer>7</integer></dict>"
      "<dict><key>title</key><string>fine</string></dict>"
      "</array></dict></plist>\n");
  DeviceHolder device(service_.get(), "dev");
  ASSERT_NE(device.get(), nullptr);
  PlistPtr music(device->GetMusicList(0, 0));
  ASSERT_EQ(PlistReader::GetItemCount(music.get()), 2u);
  plist_t bad = PlistReader::GetItem(music.get(), 0);
  // A string with any invalid byte reads as entirely empty, not partly kept. Valid strings and
  // numbers in the same item are unaffected.
  EXPECT_EQ(PlistReader::GetString(bad, "title"), "");
  EXPECT_EQ(PlistReader::GetString(bad, "artist"), "");
  EXPECT_EQ(PlistReader::GetString(bad, "album"), wxString::FromUTF8("Café"));
  EXPECT_EQ(PlistReader::GetUInt(bad, "size"), 7u);
  EXPECT_EQ(PlistReader::GetString(PlistReader::GetItem(music.get(), 1), "title"),
            "fine");
}

// A device.plist or list file in one of the disguises that hid a deep tree
// from the old guard: refused like any deep file. Each case runs in a child
// first, where a crash fails only the case.
TEST_F(DeviceServiceTest, DisguisedDeepFilesAreRefused) {
  Write(SmallSpec("dev"));
  const std::string dir = Devices() + "/dev";
  // The good files are kept so that each round can put both back.
  const std::string info = ReadAll(dir + "/device.plist");
  const std::string music = ReadAll(dir + "/music.plist");
  // What the child saw: 1 no device, 2 a device without its music, 3 both.
  auto open_device = [this] {
    DeviceHolder device(service_.get(), "dev");
    if (!device.get()) return 1;
    PlistPtr list(device->GetMusicList(0, 0));
    PlistPtr details(device->GetInfo());
    return list ? 3 : 2;
  };
  // The undisguised device must exit with 3 first, so a later 1 or 2 is caused by the shape
  // written.
  ASSERT_EQ(RunInChild(open_device), "exit 3");
  for (const hostile_plist::Shape& shape : hostile_plist::DisguisedDeepDocuments(
           "<key>DeviceName</key><string>X</string><key>number</key><integer>1</integer>",
           hostile_plist::kCrashingLevels)) {
    for (const bool as_info : {true, false}) {
      SCOPED_TRACE(shape.name + (as_info ? " as device.plist" : " as music.plist"));
      ASSERT_TRUE(devgen::WriteFile(dir + (as_info ? "/device.plist" : "/music.plist"),
                                    shape.text));
      // As device.plist the device must not open (exit 1). As music.plist the device opens, but
      // its music list is null (exit 2).
      EXPECT_EQ(RunInChild(open_device), as_info ? "exit 1" : "exit 2");
      // Both files are restored whichever one was replaced, so every round starts from the
      // baseline.
      ASSERT_TRUE(devgen::WriteFile(dir + "/device.plist", info));
      ASSERT_TRUE(devgen::WriteFile(dir + "/music.plist", music));
    }
  }
}

// Every number of a device's files that is no unsigned integer reads as 0,
// sizes, counts, capacities and times alike, through the reader every page
// and list uses: a capacity of -1 shows as the zero size, not as 2^64 - 1.
// The same holds for the device's own InitResult.
TEST_F(DeviceServiceTest, NumbersThatAreNoUnsignedIntegerReadAsZero) {
  struct Case {
    const char* what;
    std::string value;     // the element every number key holds
    uint64_t read;
    // 34359738368 bytes is 2^35, that is 2^35 / 2^30 = 32, shown as "32.00GB". UINT64_MAX over
    // 2^30 gives 17179869184.00GB. 4 bytes is 4/1024 KB, which is 0.00KB at two decimals. A zero
    // read shows as "0KB" without decimals.
    const char* capacity;  // the capacity text of the device information page
    // Values above INT_MAX come back as INT_MAX, as in the Init test. Negative numbers, and
    // anything that is not an integer, read as 0.
    int init;              // what Init returns with this InitResult
  } const cases[] = {
      {"an unsigned integer", "<integer>34359738368</integer>", 34359738368ULL, "32.00GB",
       INT_MAX},
      {"the largest unsigned integer", "<integer>18446744073709551615</integer>", UINT64_MAX,
       "17179869184.00GB", INT_MAX},
      {"a small one", "<integer>4</integer>", 4, "0.00KB", 4},
      {"minus one", "<integer>-1</integer>", 0, "0KB", 0},
      {"the most negative one", "<integer>-9223372036854775808</integer>", 0, "0KB", 0},
      {"a negative one among spaces", "<integer>\n  -34359738368 </integer>", 0, "0KB", 0},
      {"a real", "<real>34359738368</real>", 0, "0KB", 0},
      {"a negative real", "<real>-1.5</real>", 0, "0KB", 0},
      {"a text", "<string>34359738368</string>", 0, "0KB", 0},
      {"a boolean", "<true/>", 0, "0KB", 0},
  };
  const std::string head =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">";
  const char* const info_keys[] = {"Catacity", "Audio", "Video", "Photos", "Others",
                                   "Available"};
  Write(SmallSpec("dev"));
  const std::string dir = Devices() + "/dev/";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string info = head + "<dict><key>DeviceName</key><string>X</string>";
    // Every numeric key of the info page gets the same element, so each must read the same way.
    for (const char* key : info_keys) info += std::string("<key>") + key + "</key>" + c.value;
    ASSERT_TRUE(devgen::WriteFile(dir + "device.plist", info + "</dict></plist>"));
    // Both time and size hold the value. The same category goes into music and photos, and wrapped
    // in an array it becomes the only playlist group.
    const std::string item = "<dict><key>title</key><string>t</string><key>time</key>" +
                             c.value + "<key>size</key>" + c.value +
                             "<key>path</key><string>/Media/a.mp3</string></dict>";
    const std::string category =
        "<dict><key>number</key>" + c.value + "<key>item</key><array>" + item + "</array></dict>";
    ASSERT_TRUE(devgen::WriteFile(dir + "music.plist", head + category + "</plist>"));
    ASSERT_TRUE(devgen::WriteFile(dir + "photos.plist", head + category + "</plist>"));
    ASSERT_TRUE(devgen::WriteFile(dir + "playlists.plist",
                                  head + "<array>" + category + "</array></plist>"));

    DeviceHolder device(service_.get(), "dev");
    ASSERT_NE(device.get(), nullptr);
    PlistPtr details(device->GetInfo());
    for (const char* key : info_keys)
      EXPECT_EQ(PlistReader::GetUInt(details.get(), key), c.read) << key;
    EXPECT_EQ(TQStringHelper::GetCapacityFromBytes(PlistReader::GetUInt(details.get(), "Catacity")),
              c.capacity);
    PlistPtr music(device->GetMusicList(0, 0));
    PlistPtr photos(device->GetPhotoList(0, 0));
    PlistPtr playlists(device->GetPlaylistList(0, 0));
    plist_t playlist = PlistReader::GetArrayElement(playlists.get(), 0);
    // The first playlist group must read exactly like a plain category list.
    for (plist_t list : {music.get(), photos.get(), playlist}) {
      EXPECT_EQ(PlistReader::GetUInt(list, "number"), c.read);
      plist_t first = PlistReader::GetItem(list, 0);
      ASSERT_NE(first, nullptr);
      EXPECT_EQ(PlistReader::GetUInt(first, "time"), c.read);
      EXPECT_EQ(PlistReader::GetUInt(first, "size"), c.read);
    }

    // This device.plist has InitResult but no DeviceName, and the device must still open for Init.
    ASSERT_TRUE(devgen::WriteFile(dir + "device.plist",
                                  head + "<dict><key>InitResult</key>" + c.value + "</dict></plist>"));
    DeviceHolder configured(service_.get(), "dev");
    ASSERT_NE(configured.get(), nullptr);
    // All cases share one work folder, created once and reused.
    const std::string work = TestHome::Path() + "/work/dev/database";
    std::filesystem::create_directories(work);
    EXPECT_EQ(configured->Init(work.c_str()), c.init);
  }
}

// Replaces the first `<string>` after `key` in the file at `path` with
// `value`.
void ReplaceFirstString(const std::string& path, const std::string& key,
                        const std::string& value) {
  std::string text = ReadAll(path);
  const size_t at = text.find("<key>" + key + "</key>");
  ASSERT_NE(at, std::string::npos) << key;
  // The offset 8 is the length of "<string>", so only the text between the tags is replaced and
  // the tags stay. The key must be present, as the assertion checks.
  const size_t open = text.find("<string>", at) + 8;
  const size_t close = text.find("</string>", open);
  text.replace(open, close - open, value);
  ASSERT_TRUE(devgen::WriteFile(path, text));
}

// A NUL byte inside a device's name or a song's title: the text before it.
TEST_F(DeviceServiceTest, NulByteInANameOrTitleEndsItsText) {
  Write(SmallSpec("dev"));
  const std::string dir = Devices() + "/dev";
  // The NUL is built with the count constructor, since a string literal would end at it.
  const std::string nul(1, '\0');
  ReplaceFirstString(dir + "/device.plist", "DeviceName", "Anna" + nul + "'s phone");
  ReplaceFirstString(dir + "/music.plist", "title", "Song" + nul + " one");
  std::string name, title;
  auto read = [&] {
    DeviceHolder device(service_.get(), "dev");
    if (!device.get()) return 1;
    PlistPtr info(device->GetInfo());
    PlistPtr music(device->GetMusicList(0, 0));
    name = PlistReader::GetString(info.get(), "DeviceName").utf8_string();
    title = PlistReader::GetString(PlistReader::GetItem(music.get(), 0), "title").utf8_string();
    return 0;
  };
  // The first read runs in a child so that a crash fails only this test. The second runs in this
  // process, and it is this call that fills name and title here.
  ASSERT_EQ(RunInChild(read), "exit 0");
  ASSERT_EQ(read(), 0);
  EXPECT_EQ(name, "Anna");
  EXPECT_EQ(title, "Song");
}

// Something other than a regular file as device.plist or a list file: the
// device cannot be opened, or has nothing of that kind. A named pipe must
// not make the library wait for a writer.
TEST_F(DeviceServiceTest, FilesThatAreNoRegularFileAreUnreadable) {
  const char* const kinds[] = {"named pipe", "folder", "link to a character device"};
  for (const char* kind : kinds) {
    for (const bool as_info : {true, false}) {
      const std::string what = std::string(kind) + (as_info ? " as device.plist" : " as music.plist");
      SCOPED_TRACE(what);
      Write(SmallSpec("dev"));
      const std::string path = Devices() + (as_info ? "/dev/device.plist" : "/dev/music.plist");
      std::filesystem::remove(path);
      const bool pipe = std::string(kind) == "named pipe";
      // Only the named-pipe case passes its path to FifoWatch; the folder and the link are made
      // just below.
      FifoWatch watch(pipe ? std::vector<std::string>{path} : std::vector<std::string>{});
      ASSERT_TRUE(watch.ok());
      if (std::string(kind) == "folder") std::filesystem::create_directory(path);
      if (std::string(kind) == "link to a character device") {
        // /dev/zero is a character device whose reads never reach an end of file.
        ASSERT_EQ(symlink("/dev/zero", path.c_str()), 0);
      }
      {
        DeviceHolder device(service_.get(), "dev");
        // The device must open exactly when the odd file is music.plist, not device.plist.
        EXPECT_EQ(device.get() == nullptr, as_info);
        if (device.get()) {
          PlistPtr music(device->GetMusicList(0, 0));
          PlistPtr photos(device->GetPhotoList(0, 0));
          EXPECT_EQ(music.get(), nullptr);
          // Photos must still load, so only the odd file's own list is lost.
          EXPECT_NE(photos.get(), nullptr);
        }
      }
      watch.Done();
      // After Done, released must be false. A release would mean that a read had opened the pipe
      // and waited for a writer.
      EXPECT_FALSE(watch.released()) << "a read waited for a writer to the pipe";
    }
  }
}

}  // namespace

namespace {

TEST(DeviceGeneratorTest, WritesOnlyPlainDeviceFolders) {
  // Ids that are empty, dot, dot-dot, or that carry a slash or backslash must be refused by the
  // generator.
  for (const char* id : {"", ".", "..", "../escape", "a/b", "a\\b"}) {
    devgen::DeviceSpec plan;
    plan.id = id;
    EXPECT_FALSE(devgen::WriteDevice(TestHome::DevicesDir(), plan)) << id;
  }
  // Nothing may be written anywhere for a refused id: the devices folder stays empty, and
  // "../escape" leaves nothing in the test home.
  EXPECT_TRUE(DirNames(TestHome::DevicesDir()).empty());
  EXPECT_FALSE(Exists(TestHome::Path() + "/escape"));
  EXPECT_FALSE(Exists(TestHome::Path() + "/device.plist"));
}

}  // namespace
