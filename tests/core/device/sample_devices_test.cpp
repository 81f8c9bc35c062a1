/*
 * Checks the sample devices the build installs, against the files that stand behind them. The
 * fixture finds the devices folder two levels above the running executable, opens each device
 * through the device service, and compares its info and category lists with what is on disk.
 * LocalOf turns a path a list reports into the file under devices_, which the tests read or decode
 * to check sizes, picture formats, EPUB folders and playlists. TREVANTO_DEVICES is unset and the
 * JPEG and PNG handlers are registered before each test, so wxImage::LoadFile can decode the
 * pictures.
 */
#include <stdlib.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include <wx/image.h>

#include "core/device/plist_reader.h"
#include "device_test_util.h"
#include "trevanto_test.h"

namespace {

// The sample devices written into the build tree's devices folder, found the
// way the program finds them: beside the executable's folder.
class SampleDevicesTest : public TrevantoTest {
 protected:
  void SetUp() override {
    unsetenv("TREVANTO_DEVICES");
    char exe[4096];
    // readlink adds no terminating NUL and returns the byte count (or -1 on failure), so the
    // string is built from that count; one byte of the buffer is held spare.
    const ssize_t length = readlink("/proc/self/exe", exe, sizeof(exe) - 1);
    ASSERT_GT(length, 0);
    std::string path(exe, length);
    // Two cuts at the last '/': an executable at /x/out/bin/app gives /x/out/bin, then devices_
    // becomes /x/out/devices.
    path = path.substr(0, path.find_last_of('/'));
    devices_ = path.substr(0, path.find_last_of('/')) + "/devices";
    // A handler is added only when none is registered yet, so running SetUp for each test adds no
    // duplicates.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_JPEG)) wxImage::AddHandler(new wxJPEGHandler);
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  }
  std::string LocalOf(const std::string& id, const wxString& device_path) {
    // The device path is converted to UTF-8 so non-ASCII names map to the same bytes as the file
    // names on disk.
    return devgen::DeviceFilePath(devices_, id, device_path.utf8_string());
  }
  ServiceHolder service_;
  std::string devices_;
};

TEST_F(SampleDevicesTest, InstallFolderHoldsThreeDeviceTypes) {
  // Exactly these three ids, in this order.
  ASSERT_EQ(ListedIds(service_.get()),
            (std::vector<std::string>{"demo-phone", "demo-player", "demo-tablet"}));
  const std::map<std::string, std::string> type_word = {
      {"demo-phone", "iPhone"}, {"demo-player", "iPod"}, {"demo-tablet", "iPad"}};
  for (const auto& [id, word] : type_word) {
    DeviceHolder device(service_.get(), id.c_str());
    ASSERT_NE(device.get(), nullptr) << id;
    EXPECT_EQ(device->Init("/nonexistent"), 0);
    PlistPtr info(device->GetInfo());
    EXPECT_TRUE(PlistReader::GetString(info.get(), "Type").Contains(word)) << id;
    EXPECT_FALSE(PlistReader::GetString(info.get(), "DeviceName").empty());
    // The key "Catacity" is read as it stands; the check also fails when both keys are missing,
    // since each would read as 0.
    EXPECT_GT(PlistReader::GetUInt(info.get(), "Catacity"),
              PlistReader::GetUInt(info.get(), "Available"));
  }
  // The player has no pictures or books: those lists are absent.
  DeviceHolder player(service_.get(), "demo-player");
  // A category the device lacks gives a null list, not an empty one.
  PlistPtr camera_roll(player->GetCameraRollList(0, 0));
  PlistPtr books(player->GetBookList(0, 0));
  EXPECT_EQ(camera_roll.get(), nullptr);
  EXPECT_EQ(books.get(), nullptr);
}

TEST_F(SampleDevicesTest, PhoneFillsEveryCategoryWithRealFiles) {
  DeviceHolder device(service_.get(), "demo-phone");
  ASSERT_NE(device.get(), nullptr);
  // Member-function pointers with one shared signature let one loop walk all nine categories, each
  // asked with the same (0, 0) arguments.
  plist_t (Device::*category_lists[])(uint32_t, uint32_t) = {
      &Device::GetMusicList,     &Device::GetMovieList,     &Device::GetTVShowList,
      &Device::GetPodcastList,   &Device::GetAudiobookList, &Device::GetRingtoneList,
      &Device::GetVoiceMemoList, &Device::GetCameraRollList, &Device::GetPhotoList};
  std::set<wxString> titles;
  for (auto getter : category_lists) {
    PlistPtr list((device.get()->*getter)(0, 0));
    ASSERT_GT(PlistReader::GetItemCount(list.get()), 0u);
    for (uint32_t i = 0; i < PlistReader::GetItemCount(list.get()); ++i) {
      plist_t item = PlistReader::GetItem(list.get(), i);
      const std::string local = LocalOf("demo-phone", PlistReader::GetString(item, "path"));
      // The size each list entry records must equal the byte count of the real file.
      EXPECT_EQ(ReadAll(local).size(), PlistReader::GetUInt(item, "size")) << local;
      titles.insert(PlistReader::GetString(item, "title"));
    }
  }
  bool awkward_title = false;
  // At least one title across all categories must be non-ASCII and hold both ':' and '/'.
  for (const wxString& title : titles)
    awkward_title = awkward_title || (!title.IsAscii() && title.Contains(":") &&
                                      title.Contains("/"));
  EXPECT_TRUE(awkward_title);

  PlistPtr memos(device->GetVoiceMemoList(0, 0));
  int with_name = 0, without_name = 0;
  for (uint32_t i = 0; i < PlistReader::GetItemCount(memos.get()); ++i) {
    plist_t memo = PlistReader::GetItem(memos.get(), i);
    (PlistReader::GetString(memo, "name").empty() ? without_name : with_name)++;
    EXPECT_FALSE(PlistReader::GetString(memo, "title").empty());
  }
  EXPECT_GT(with_name, 0);
  EXPECT_GT(without_name, 0);
}

TEST_F(SampleDevicesTest, PhonePicturesDecodeInSeveralSizesAndFormats) {
  DeviceHolder device(service_.get(), "demo-phone");
  std::set<std::pair<int, int>> sizes;
  std::set<wxBitmapType> types;
  for (auto getter : {&Device::GetCameraRollList, &Device::GetPhotoList}) {
    PlistPtr list((device.get()->*getter)(0, 0));
    for (uint32_t i = 0; i < PlistReader::GetItemCount(list.get()); ++i) {
      plist_t item = PlistReader::GetItem(list.get(), i);
      const wxString path = PlistReader::GetString(item, "path");
      // The format comes from the extension, matched case-insensitively against ".PNG"; every
      // other picture is decoded as JPEG, so a file whose content does not match its name fails to
      // load.
      const wxBitmapType type =
          path.Upper().EndsWith(".PNG") ? wxBITMAP_TYPE_PNG : wxBITMAP_TYPE_JPEG;
      wxImage image;
      ASSERT_TRUE(image.LoadFile(wxString::FromUTF8(LocalOf("demo-phone", path)), type))
          << path;
      sizes.insert({image.GetWidth(), image.GetHeight()});
      types.insert(type);
      EXPECT_FALSE(PlistReader::GetString(item, "time").empty());
    }
  }
  // At least four distinct width-height pairs, and both formats.
  EXPECT_GE(sizes.size(), 4u);
  EXPECT_EQ(types.size(), 2u);
}

TEST_F(SampleDevicesTest, PhoneBooksAreEpubFoldersAndPlaylistsShareSongs) {
  DeviceHolder device(service_.get(), "demo-phone");
  PlistPtr books(device->GetBookList(0, 0));
  // The book list is an array of groups, each with its own "catalog" name and "item" list, so it
  // is walked with GetArraySize and GetArrayElement, then GetItemCount and GetItem.
  ASSERT_GE(PlistReader::GetArraySize(books.get()), 2u);
  int book_count = 0;
  for (uint32_t g = 0; g < PlistReader::GetArraySize(books.get()); ++g) {
    plist_t group = PlistReader::GetArrayElement(books.get(), g);
    EXPECT_FALSE(PlistReader::GetString(group, "catalog").empty());
    for (uint32_t i = 0; i < PlistReader::GetItemCount(group); ++i) {
      const wxString path = PlistReader::GetString(PlistReader::GetItem(group, i), "path");
      EXPECT_TRUE(path.Lower().EndsWith(".epub")) << path;
      // Each book path names a folder holding an unpacked EPUB whose mimetype, container, package
      // and first chapter are each checked by their content.
      const std::string dir = LocalOf("demo-phone", path);
      EXPECT_EQ(ReadAll(dir + "/mimetype"), "application/epub+zip") << dir;
      EXPECT_NE(ReadAll(dir + "/META-INF/container.xml").find("OEBPS/content.opf"),
                std::string::npos);
      EXPECT_NE(ReadAll(dir + "/OEBPS/content.opf").find("<spine>"), std::string::npos);
      EXPECT_NE(ReadAll(dir + "/OEBPS/chapter1.xhtml").find("<body>"), std::string::npos);
      ++book_count;
    }
  }
  EXPECT_GE(book_count, 4);

  PlistPtr playlists(device->GetPlaylistList(0, 0));
  std::map<wxString, int> listed;
  int empty_playlists = 0;
  for (uint32_t g = 0; g < PlistReader::GetArraySize(playlists.get()); ++g) {
    plist_t group = PlistReader::GetArrayElement(playlists.get(), g);
    if (PlistReader::GetItemCount(group) == 0) ++empty_playlists;
    for (uint32_t i = 0; i < PlistReader::GetItemCount(group); ++i)
      ++listed[PlistReader::GetString(PlistReader::GetItem(group, i), "path")];
  }
  int shared = 0;
  // A path counts as shared when it is listed more than once; exactly one playlist must have no
  // items.
  for (const auto& [path, count] : listed) shared += count > 1;
  EXPECT_GT(shared, 0);
  EXPECT_EQ(empty_playlists, 1);
}

}  // namespace
