#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <wx/toplevel.h>

#include "app/trevanto_app.h"
#include "core/device/export_outcome.h"
#include "core/option_data.h"
#include "core/tq_app_path.h"
#include "frame_test_util.h"
#include "test_home.h"
#include "window/client/trevanto_frame.h"
#include "window/launch/launcher.h"
#include "window/tool/command_id.h"
#include "window/tool/tool_bar.h"

namespace {

std::vector<std::pair<std::string, int>> browsed;
bool RecordBrowser(const wxString& url, int flags) {
  browsed.push_back({Utf8(url), flags});
  return true;
}

std::vector<std::string> opened;
bool RecordFolder(const wxString& folder) {
  opened.push_back(Utf8(folder));
  return true;
}

// The commands under test, through the tool bar's event table as the menus
// send them.
void Command(int id) {
  ToolBar* bar = wxGetApp().tool_bar_;
  wxCommandEvent command(wxEVT_MENU, id);
  command.SetEventObject(bar);
  bar->GetEventHandler()->ProcessEvent(command);
}

class MiscCommandsTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    Launcher::SetBrowserLauncher(&RecordBrowser);
    Launcher::SetFolderLauncher(&RecordFolder);
    browsed.clear();
    opened.clear();
  }
  void TearDown() override {
    TQAppPath::OverrideUrlFilePath(wxEmptyString);
    FrameTest::TearDown();
  }
};

}  // namespace

// Help, Purchase and Support Center read the URL file anew at every use and
// hand its first three values to the browser launcher as they stand; an
// empty one goes nowhere, and the message names the page that has none.
TEST_F(MiscCommandsTest, WebLinksGoToTheBrowserUnchanged) {
  NewFrame();
  const std::string path = TestHome::Path() + "/option.cfg";
  struct Case {
    const char* name;
    const char* file;  // NULL: no URL file
    std::vector<std::string> links;  // for Help, Purchase, Support Center
  };
  const Case cases[] = {
      {"six positions",
       "<o><u><a>https://h.example/help?a=1&amp;b=2</a><a>https://p.example/k\xc3\xa4uf</a>"
       "<a>https://s.example/</a><a>4</a><a>https://u.example/stem</a><a>https://d.example/</a>"
       "</u></o>",
       {"https://h.example/help?a=1&b=2", "https://p.example/k\xc3\xa4uf", "https://s.example/"}},
      {"three positions fill the three links",
       "<o><u><a>h3</a><a>p3</a><a>s3</a></u></o>", {"h3", "p3", "s3"}},
      {"two positions leave Support Center empty", "<o><u><a>h2</a><a>p2</a></u></o>",
       {"h2", "p2", ""}},
      {"no URL file gives empty links", NULL, {"", "", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.file != NULL) {
      std::ofstream(path) << c.file;
      TQAppPath::OverrideUrlFilePath(wxString::FromUTF8(path));
    } else {
      TQAppPath::OverrideUrlFilePath(wxString::FromUTF8(TestHome::Path() + "/none.cfg"));
    }
    browsed.clear();
    const char* const pages[] = {"Help page", "Purchase page", "Support Center page"};
    std::vector<std::pair<std::string, int>> want;
    std::vector<std::string> told;
    DialogAnswerer boxes;
    for (int i = 0; i < 3; ++i) {
      if (c.links[i].empty()) {
        told.push_back(std::string("The ") + pages[i] +
                       " could not be opened: no web address is set for it.");
        boxes.Add(wxID_OK);
      } else {
        want.push_back({c.links[i], 0});
      }
    }
    for (int id : {ID_MENU_HELP, ID_MENU_PURCHASE, ID_MENU_SUPPORT_CENTER}) Command(id);
    EXPECT_EQ(browsed, want);
    std::vector<std::string> seen;
    for (const DialogAnswerer::Seen& box : boxes.seen()) seen.push_back(box.message);
    EXPECT_EQ(seen, told);
  }
}

// Each of the eleven Open Export Folder items hands its category's folder,
// exactly as the option holds it, to the file manager launcher; the
// folders need not exist and the options stay as they were.
TEST_F(MiscCommandsTest, OpenExportFolderOpensEachCategoryFolder) {
  NewFrame();
  struct Case {
    int id;
    wxString OptionConfig::*folder;
    const char* path;
  };
  const Case cases[] = {
      {ID_MENU_OPEN_MUSIC_FOLDER, &OptionConfig::music_path, "/media/My Music"},
      {ID_MENU_OPEN_MOVIE_FOLDER, &OptionConfig::movie_path, "/media/Movies"},
      {ID_MENU_OPEN_TV_SHOW_FOLDER, &OptionConfig::tv_show_path, "/media/TV Shows"},
      {ID_MENU_OPEN_PODCAST_FOLDER, &OptionConfig::podcast_path, "/media/Podcasts"},
      {ID_MENU_OPEN_AUDIOBOOK_FOLDER, &OptionConfig::audiobook_path, "/media/H\xc3\xb6rb\xc3\xbc" "cher"},
      {ID_MENU_OPEN_BOOK_FOLDER, &OptionConfig::book_path, "/media/Books"},
      {ID_MENU_OPEN_RINGTONE_FOLDER, &OptionConfig::ringtone_path, "/media/a\\b"},
      {ID_MENU_OPEN_PLAYLIST_FOLDER, &OptionConfig::playlist_path, "/media/Play;lists $HOME"},
      {ID_MENU_OPEN_VOICE_MEMO_FOLDER, &OptionConfig::voice_memo_path, "/media/Voice 'Memos'"},
      {ID_MENU_OPEN_CAMERA_ROLL_FOLDER, &OptionConfig::camera_roll_path, "/media/Camera Roll"},
      {ID_MENU_OPEN_PHOTO_FOLDER, &OptionConfig::photo_path, "/media/Photos"},
  };
  for (const Case& c : cases) OptionData::data_.*c.folder = wxString::FromUTF8(c.path);
  const OptionConfig before = OptionData::data_;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    opened.clear();
    Command(c.id);
    EXPECT_EQ(opened, std::vector<std::string>{c.path});
  }
  for (const Case& c : cases) EXPECT_EQ(OptionData::data_.*c.folder, before.*c.folder);
  EXPECT_TRUE(browsed.empty());
}

// An Open Export Folder item whose folder the options leave empty opens
// nothing and says that no export folder is set, in the words an export to
// that category says it with; the other categories' folders still open.
TEST_F(MiscCommandsTest, OpenExportFolderWithoutAFolderSaysNoneIsSet) {
  NewFrame();
  ExportOutcome unset;
  unset.items = unset.failed = 1;
  const std::string export_says = Utf8(ToolBar::ExportFailureText(unset));
  ASSERT_EQ(export_says, "1 item could not be exported: no export folder is set.");
  const std::string told = "The folder could not be opened: no export folder is set.";
  struct Case {
    const char* name;
    int id;
    wxString OptionConfig::*folder;
    int set_id;  // a category whose folder is set
    const char* set_folder;
  };
  const Case cases[] = {
      {"music", ID_MENU_OPEN_MUSIC_FOLDER, &OptionConfig::music_path,
       ID_MENU_OPEN_PHOTO_FOLDER, "/media/Photos"},
      {"photos", ID_MENU_OPEN_PHOTO_FOLDER, &OptionConfig::photo_path,
       ID_MENU_OPEN_MUSIC_FOLDER, "/media/Music"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OptionData::data_.music_path = "/media/Music";
    OptionData::data_.photo_path = "/media/Photos";
    OptionData::data_.*c.folder = wxEmptyString;
    opened.clear();
    DialogAnswerer boxes;
    boxes.Add(wxID_OK);
    Command(c.id);
    std::vector<std::string> seen;
    for (const DialogAnswerer::Seen& box : boxes.seen()) seen.push_back(box.message);
    EXPECT_EQ(seen, std::vector<std::string>{told});
    EXPECT_TRUE(opened.empty());
    // A category with its folder set opens as before, without a message.
    Command(c.set_id);
    EXPECT_EQ(opened, std::vector<std::string>{c.set_folder});
    EXPECT_EQ(boxes.seen().size(), 1u);
  }
  EXPECT_TRUE(browsed.empty());
}

// During a scan Quit is switched off; afterwards it asks the frame to close
// with an ordinary (vetoable) request, and the frame goes without a question.
TEST_F(MiscCommandsTest, QuitIsOffDuringAScanAndClosesTheFrameOtherwise) {
  AddDevice("a-locked", "Locked Pad", 4);
  NewFrame();
  ToolBar* bar = wxGetApp().tool_bar_;
  bool during = true;
  {
    DialogAnswerer boxes;
    // The locked device's message holds the scan open.
    boxes.Add([&](wxDialog*) {
      during = bar->file_menu()->IsEnabled(ID_MENU_QUIT);
      return wxID_OK;
    });
    frame_->Show();
    ASSERT_TRUE(PumpUntil([&] { return ScanEnded(); }, 10000));
    ASSERT_EQ(boxes.seen().size(), 1u);
  }
  EXPECT_FALSE(during);
  EXPECT_TRUE(bar->file_menu()->IsEnabled(ID_MENU_QUIT));

  int closes = 0;
  bool vetoable = false;
  frame_->Bind(wxEVT_CLOSE_WINDOW, [&](wxCloseEvent& event) {
    ++closes;
    vetoable = event.CanVeto();
    event.Skip();
  });
  DialogAnswerer boxes;
  Command(ID_MENU_QUIT);
  EXPECT_TRUE(PumpUntil([] { return wxTopLevelWindows.empty(); }));
  frame_ = NULL;
  wxGetApp().trevanto_frame_ = NULL;
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(vetoable);
  EXPECT_TRUE(boxes.seen().empty());
}
