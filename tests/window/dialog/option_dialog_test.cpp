// The options dialog opened by its command over the real main frame: shown
// from the record, OK stores and writes the file, Cancel leaves both alone,
// and the folder chooser of a "..." button comes up above the dialog and
// takes the user's click.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/stat.h>

#include <gtk/gtk.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobox.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "app/trevanto_app.h"
#include "core/option_data.h"
#include "core/tq_app_path.h"
#include "frame_test_util.h"
#include "modal_driver.h"
#include "screen_probe.h"
#include "unprivileged_files.h"
#include "window/dialog/option_dialog.h"
#include "window/tool/command_id.h"
#include "window/tool/tool_bar.h"

namespace {

TrevantoApp& App() { return wxGetApp(); }

std::string OptionsFile() { return Utf8(TQAppPath::GetOptionsFilePath()); }

// The whole options file; "(none)" when there is none.
std::string FileBytes() {
  std::ifstream in(OptionsFile(), std::ios::binary);
  if (!in) return "(none)";
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

wxString OptionConfig::* const kFolders[] = {
    &OptionConfig::music_path,      &OptionConfig::movie_path,
    &OptionConfig::tv_show_path,    &OptionConfig::podcast_path,
    &OptionConfig::audiobook_path,  &OptionConfig::book_path,
    &OptionConfig::ringtone_path,   &OptionConfig::playlist_path,
    &OptionConfig::voice_memo_path, &OptionConfig::camera_roll_path,
    &OptionConfig::photo_path};

// Every value of the record, the one the dialog never touches included.
std::vector<std::string> Values(const OptionConfig& options) {
  std::vector<std::string> values = {
      options.select_folder ? "select" : "no select",
      options.show_finished ? "finished" : "no finished",
      "rule " + std::to_string(options.copy_rule),
      "apply " + std::to_string(options.apply_to_all_rule)};
  for (wxString OptionConfig::*folder : kFolders) values.push_back(Utf8(options.*folder));
  return values;
}

// What the options dialog shows, read while it is up.
struct Shown {
  bool seen = false;
  wxString title;
  wxWindow* parent = NULL;
  bool select_folder = false;
  bool show_finished = false;
  int copy_rule = -1;
  std::vector<std::string> folders;
  bool all_read_only = true;
  wxSize client;
  wxSize sizer_min;
  wxSize min_size;
  wxSize size;
};

// The folder fields in row order (the dialog's only text fields).
std::vector<wxTextCtrl*> FolderFields(wxWindow* dialog) {
  std::vector<wxTextCtrl*> fields;
  for (wxWindow* child : dialog->GetChildren())
    if (wxTextCtrl* text = dynamic_cast<wxTextCtrl*>(child)) fields.push_back(text);
  return fields;
}

Shown Read(OptionDialog* dialog) {
  Shown shown;
  shown.seen = true;
  shown.title = dialog->GetTitle();
  shown.parent = dialog->GetParent();
  shown.select_folder =
      static_cast<wxCheckBox*>(dialog->FindWindow(ID_SELECT_FOLDER_CHECK_BOX))->GetValue();
  shown.show_finished =
      static_cast<wxCheckBox*>(dialog->FindWindow(ID_SHOW_FINISHED_CHECK_BOX))->GetValue();
  shown.copy_rule =
      static_cast<wxRadioBox*>(dialog->FindWindow(ID_COPY_RULE_RADIO_BOX))->GetSelection();
  for (wxTextCtrl* field : FolderFields(dialog)) {
    shown.folders.push_back(Utf8(field->GetValue()));
    shown.all_read_only = shown.all_read_only && !field->IsEditable();
  }
  shown.client = dialog->GetClientSize();
  shown.sizer_min = dialog->GetSizer()->GetMinSize();
  shown.min_size = dialog->GetMinSize();
  shown.size = dialog->GetSize();
  return shown;
}

OptionDialog* Options() { return ShownModal<OptionDialog>(); }

// Screen centre of the copy rule choice `index` of the shown dialog.
wxPoint RuleChoice(int index) {
  OptionDialog* dialog = Options();
  if (!dialog) return wxPoint(-1, -1);
  wxRadioBox* box = static_cast<wxRadioBox*>(dialog->FindWindow(ID_COPY_RULE_RADIO_BOX));
  const wxRect rect = box->GetScreenRect();
  wxRect found;
  for (int y = rect.y; y < rect.GetBottom(); y += 2)
    for (int x = rect.x; x < rect.GetRight(); x += 2)
      if (box->GetItemFromPoint(wxPoint(x, y)) == index)
        found = found.IsEmpty() ? wxRect(x, y, 1, 1) : found.Union(wxRect(x, y, 1, 1));
  if (found.IsEmpty()) return wxPoint(-1, -1);
  return wxPoint(found.x + found.width / 2, found.y + found.height / 2);
}

wxPoint ButtonOf(int id) {
  OptionDialog* dialog = Options();
  return dialog ? ScreenCentre(dialog->FindWindow(id)) : wxPoint(-1, -1);
}

bool OptionsGone() { return Options() == NULL; }

// True when every "..." button of the shown dialog shows its label: some
// pixel inside its border is as dark as text.
bool FolderButtonLabelsDrawn() {
  OptionDialog* dialog = Options();
  if (!dialog) return false;
  for (int id = ID_CHANGE_MUSIC_FOLDER_BUTTON; id <= ID_CHANGE_PHOTO_FOLDER_BUTTON; ++id) {
    wxRect face = dialog->FindWindow(id)->GetScreenRect();
    face.Deflate(3);
    const wxImage shot = GrabScreen(face);
    bool dark = false;
    for (int y = 0; shot.IsOk() && y < shot.GetHeight() && !dark; ++y)
      for (int x = 0; x < shot.GetWidth() && !dark; ++x)
        dark = std::max({shot.GetRed(x, y), shot.GetGreen(x, y), shot.GetBlue(x, y)}) < 110;
    if (!dark) return false;
  }
  return true;
}

class OptionDialogTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    // A frame on the screen, as the command's dialogs have it for parent.
    NewFrame();
    frame_->Show();
    ASSERT_TRUE(PumpUntil([&] { return ScanEnded(); }));

    OptionConfig& options = OptionData::data_;
    options.select_folder = false;
    options.show_finished = true;
    options.copy_rule = COPY_RULE_SKIP;
    options.apply_to_all_rule = COPY_RULE_RENAME;
    // Native paths, shown and kept as they are: a backslash is part of a
    // name here, and names need not be ASCII.
    const char* const names[] = {"Music", "Mov\\ies", "TV Shows", "Podcasts",
                                 "Audiobooks", "Bücher", "Ringtones", "Playlists",
                                 "Voice Memos", "Camera Roll", "Photos"};
    for (size_t i = 0; i < std::size(kFolders); ++i)
      options.*kFolders[i] = wxString::FromUTF8(TestHome::Path() + "/exports/" + names[i]);
    // The chooser starts in the book row's folder: it has to exist.
    std::filesystem::create_directories(Utf8(options.book_path));
  }

  // Runs the Options command; `driver` answers the dialogs it shows.
  void RunOptionsCommand(ModalDriver& driver) {
    driver.Run();
    wxCommandEvent command(wxEVT_MENU, ID_MENU_OPTION);
    App().tool_bar_->ProcessWindowEvent(command);
    // The last step sees the dialog gone on the next tick.
    EXPECT_TRUE(PumpUntil([&] { return driver.finished(); }));
    EXPECT_EQ(driver.failed(), "");
  }

};

// Shown from the record; an edit ended by Cancel or by the close box
// leaves the record and the file as they were.
TEST_F(OptionDialogTest, ShowsTheRecordAndCancelOrCloseBoxKeepsRecordAndFile) {
  struct Case {
    const char* how;
    bool close_box;
  };
  const Case cases[] = {{"Cancel", false}, {"the close box", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    OptionData::SaveOptionConfigToFile();
    const std::string file = FileBytes();
    // The dialog reads the record, not the file.
    OptionData::data_.music_path = wxString::FromUTF8(TestHome::Path() + "/elsewhere/Müsic");
    const std::vector<std::string> record = Values(OptionData::data_);

    Shown shown;
    ModalDriver driver;
    driver.Wait("options shown", [] { return Options() != NULL; },
                [&] { shown = Read(Options()); });
    driver.Wait("every ... shows its label", &FolderButtonLabelsDrawn);
    driver.Click("show finished", [] { return ButtonOf(ID_SHOW_FINISHED_CHECK_BOX); }, [] {
      return !static_cast<wxCheckBox*>(Options()->FindWindow(ID_SHOW_FINISHED_CHECK_BOX))
                  ->GetValue();
    });
    // The driver's step counts in it while the command runs, after the
    // branch below has ended.
    int ticks = 0;
    if (c.close_box) {
      driver.Wait("options focused",
                  [] {
                    wxWindow* focus = wxWindow::FindFocus();
                    return focus && wxGetTopLevelParent(focus) == Options();
                  },
                  [] { wxUIActionSimulator().Char(WXK_F4, wxMOD_ALT); });
      // A busy window manager can lose the keys: sent again now and then
      // while the dialog stays up (it closes once, so none counts twice).
      driver.Wait("options closed", [&ticks] {
        if (OptionsGone()) return true;
        if (++ticks % 100 == 0) wxUIActionSimulator().Char(WXK_F4, wxMOD_ALT);
        return false;
      });
    } else {
      driver.Click("Cancel", [] { return ButtonOf(ID_OPTION_CANCEL_BUTTON); }, &OptionsGone);
    }
    RunOptionsCommand(driver);

    ASSERT_TRUE(shown.seen);
    EXPECT_EQ(shown.title, "Option");
    EXPECT_EQ(shown.parent, frame_);
    EXPECT_FALSE(shown.select_folder);
    EXPECT_TRUE(shown.show_finished);
    EXPECT_EQ(shown.copy_rule, COPY_RULE_SKIP);
    EXPECT_EQ(shown.folders, std::vector<std::string>(record.begin() + 4, record.end()));
    EXPECT_TRUE(shown.all_read_only);
    // Exactly as large as its sizer needs, and no smaller.
    EXPECT_EQ(shown.client, shown.sizer_min);
    EXPECT_EQ(shown.min_size, shown.size);

    EXPECT_EQ(Values(OptionData::data_), record);
    EXPECT_EQ(FileBytes(), file);
  }
}

TEST_F(OptionDialogTest, OkWithoutChangesRewritesTheSameValues) {
  OptionData::SaveOptionConfigToFile();
  const std::string file = FileBytes();
  ASSERT_NE(file, "(none)");
  std::filesystem::remove(OptionsFile());
  const std::vector<std::string> record = Values(OptionData::data_);

  ModalDriver driver;
  driver.Wait("options shown", [] { return Options() != NULL; });
  driver.Click("OK", [] { return ButtonOf(ID_OPTION_OK_BUTTON); }, &OptionsGone);
  RunOptionsCommand(driver);

  EXPECT_EQ(Values(OptionData::data_), record);
  EXPECT_EQ(FileBytes(), file);
}

// OK when the options file cannot be written: the user is told so, with the
// file's name, over the dialog, which then closes; the record keeps the new
// values for the run, and what stands where the file or its folder belongs
// is left as it was.
TEST_F(OptionDialogTest, OkTellsThatTheOptionsCouldNotBeSaved) {
  const std::string options_dir = Utf8(TQAppPath::GetTemporaryDir()) + "/options";
  struct Case {
    const char* name;
    bool read_only;  // else a file stands where the folder belongs
  };
  const Case cases[] = {{"a read-only options folder", true},
                        {"a file where the options folder belongs", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(options_dir);
    OptionData::data_.copy_rule = COPY_RULE_SKIP;
    std::string standing;  // the path of what stands there
    if (c.read_only) {
      ASSERT_TRUE(OptionData::SaveOptionConfigToFile());
      standing = OptionsFile();
    } else {
      standing = options_dir;
      std::ofstream(standing, std::ios::binary) << "not a folder";
    }
    std::ifstream in(standing, std::ios::binary);
    const std::string old_bytes{std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>()};
    in.close();
    if (c.read_only) chmod(options_dir.c_str(), 0555);
    OptionConfig changed = OptionData::data_;
    changed.copy_rule = COPY_RULE_REPLACE;
    const std::vector<std::string> record = Values(changed);
    const std::string told = "The options could not be saved to \"" + OptionsFile() +
                             "\". They apply until the program is closed.";

    ModalDriver driver;
    driver.Wait("options shown", [] { return Options() != NULL; });
    driver.Click("Replace", [] { return RuleChoice(COPY_RULE_REPLACE); }, [] {
      return static_cast<wxRadioBox*>(Options()->FindWindow(ID_COPY_RULE_RADIO_BOX))
                 ->GetSelection() == COPY_RULE_REPLACE;
    });
    driver.Click("OK", [] { return ButtonOf(ID_OPTION_OK_BUTTON); }, &OptionsGone);
    // Registered after the driver, so asked first: the options dialog
    // shows, the message is answered and recorded.
    DialogAnswerer boxes;
    boxes.Add([](wxDialog*) { return static_cast<int>(wxID_NONE); });
    bool over_dialog = false;
    boxes.Add([&over_dialog](wxDialog* box) {
      over_dialog = dynamic_cast<OptionDialog*>(box->GetParent()) != NULL;
      return static_cast<int>(wxID_OK);
    });
    {
      UnprivilegedFiles unprivileged;
      ASSERT_FALSE(UnprivilegedFiles::CanCreateIn(options_dir))
          << "the folder takes new files: the case tests nothing";
      RunOptionsCommand(driver);
    }
    if (c.read_only) chmod(options_dir.c_str(), 0755);

    ASSERT_EQ(boxes.seen().size(), 2u);
    EXPECT_EQ(boxes.seen()[0].title, "Option");
    EXPECT_EQ(boxes.seen()[1].message, told);
    EXPECT_TRUE(over_dialog) << "the message opens over the options dialog";
    EXPECT_EQ(Values(OptionData::data_), record);
    std::ifstream after(standing, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(after),
                          std::istreambuf_iterator<char>()),
              old_bytes);
    if (c.read_only) {
      std::vector<std::string> names;
      for (const auto& entry : std::filesystem::directory_iterator(options_dir))
        names.push_back(entry.path().filename().string());
      EXPECT_EQ(names, std::vector<std::string>{"options.xml"});
    }
  }
  std::filesystem::remove_all(options_dir);
}

TEST_F(OptionDialogTest, TheChosenCopyRuleIsStored) {
  struct Case {
    const char* label;
    int index;
  };
  const Case cases[] = {{"Replace", COPY_RULE_REPLACE}, {"Ask me", COPY_RULE_ASK_ME}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    OptionData::data_.copy_rule = COPY_RULE_RENAME;
    std::string label;
    ModalDriver driver;
    driver.Wait("options shown", [] { return Options() != NULL; });
    driver.Click(
        c.label, [&] { return RuleChoice(c.index); },
        [&] {
          wxRadioBox* box =
              static_cast<wxRadioBox*>(Options()->FindWindow(ID_COPY_RULE_RADIO_BOX));
          label = Utf8(box->GetStringSelection());
          return box->GetSelection() == c.index;
        });
    driver.Click("OK", [] { return ButtonOf(ID_OPTION_OK_BUTTON); }, &OptionsGone);
    RunOptionsCommand(driver);

    EXPECT_EQ(label, c.label);
    EXPECT_EQ(OptionData::data_.copy_rule, c.index);
    // And so in the file.
    OptionData::data_.copy_rule = COPY_RULE_SKIP;
    OptionData::FillOptionConfigFromFile();
    EXPECT_EQ(OptionData::data_.copy_rule, c.index);
  }
}

// "..." opens the folder chooser over the main frame; it comes up above the
// options dialog and takes a real click where it covers the dialog. The
// field shows the chosen folder; only OK stores it.
TEST_F(OptionDialogTest, AFolderChosenWithTheChooserIsStoredOnlyByOk) {
  struct Case {
    const char* button;
    int id;
    bool stored;
  };
  const Case cases[] = {{"Cancel", ID_OPTION_CANCEL_BUTTON, false},
                        {"OK", ID_OPTION_OK_BUTTON, true}};
  const wxString chosen = wxString::FromUTF8(TestHome::Path() + "/chosen ü");
  std::filesystem::create_directories(Utf8(chosen));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    OptionData::SaveOptionConfigToFile();
    const std::string file = FileBytes();
    const std::vector<std::string> record = Values(OptionData::data_);
    const wxString old_folder = OptionData::data_.book_path;

    wxWindow* chooser_parent = NULL;
    wxString start_folder;
    std::string field_after;
    bool covered = false;
    int chooser_level = -1;
    int options_level = -1;
    wxPoint home;  // where the options dialog was before it was moved
    ModalDriver driver;
    driver.Wait("options shown", [] { return Options() != NULL; });
    driver.Click("the books row's ...", [] { return ButtonOf(ID_CHANGE_BOOK_FOLDER_BUTTON); },
                 [] {
                   wxDirDialog* chooser = ShownModal<wxDirDialog>();
                   return chooser && ChooserAcceptButton(chooser) != wxPoint(-1, -1);
                 });
    driver.Wait("chooser in the row's folder",
                [&] {
                  wxDirDialog* chooser = ShownModal<wxDirDialog>();
                  start_folder = ChooserFolder(chooser);
                  return start_folder == old_folder;
                },
                [&] {
                  wxDirDialog* chooser = ShownModal<wxDirDialog>();
                  chooser_parent = chooser->GetParent();
                  gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(chooser->GetHandle()),
                                                      chosen.utf8_str());
                });
    // The dialog goes under the chooser's button, so that only a chooser
    // above it can take the click there.
    driver.Wait("chooser in the new folder",
                [&] { return ChooserFolder(ShownModal<wxDirDialog>()) == chosen; },
                [&] {
                  const wxPoint accept = ChooserAcceptButton(ShownModal<wxDirDialog>());
                  OptionDialog* options = Options();
                  home = options->GetPosition();
                  const wxSize size = options->GetSize();
                  options->Move(accept - wxPoint(size.x / 2, size.y / 2));
                });
    driver.Wait("options dialog under the button", [&] {
      wxDirDialog* chooser = ShownModal<wxDirDialog>();
      covered = Options()->GetScreenRect().Contains(ChooserAcceptButton(chooser));
      chooser_level = StackingIndex(chooser->GetHandle());
      options_level = StackingIndex(Options()->GetHandle());
      // Read once the window manager lists both: a loaded one may not have
      // taken the chooser in yet.
      return covered && chooser_level >= 0 && options_level >= 0;
    });
    driver.Click("the chooser's accept button",
                 [] {
                   wxDirDialog* chooser = ShownModal<wxDirDialog>();
                   return chooser ? ChooserAcceptButton(chooser) : wxPoint(-1, -1);
                 },
                 [] { return ShownModal<wxDirDialog>() == NULL; });
    driver.Wait("field shows the chosen folder",
                [&] {
                  OptionDialog* options = Options();
                  if (!options) return false;
                  field_after = Utf8(FolderFields(options)[5]->GetValue());
                  return field_after == Utf8(chosen);
                },
                [&] { Options()->Move(home); });
    driver.Wait("options dialog back in place",
                [&] { return Options()->GetPosition() == home; });
    driver.Click(c.button, [&] { return ButtonOf(c.id); }, &OptionsGone);
    RunOptionsCommand(driver);

    EXPECT_TRUE(covered);
    EXPECT_GE(options_level, 0);
    EXPECT_GT(chooser_level, options_level);
    EXPECT_EQ(chooser_parent, frame_);
    EXPECT_EQ(Utf8(start_folder), Utf8(old_folder));
    EXPECT_EQ(field_after, Utf8(chosen));
    if (c.stored) {
      EXPECT_EQ(Utf8(OptionData::data_.book_path), Utf8(chosen));
      OptionData::data_.book_path = old_folder;
      EXPECT_EQ(Values(OptionData::data_), record);
      OptionData::data_.book_path.clear();
      OptionData::FillOptionConfigFromFile();
      EXPECT_EQ(Utf8(OptionData::data_.book_path), Utf8(chosen));
      OptionData::data_.book_path = old_folder;
    } else {
      EXPECT_EQ(Values(OptionData::data_), record);
      EXPECT_EQ(FileBytes(), file);
    }
  }
}

}  // namespace
