// The options dialog's folder rows and folder chooser as the user sees
// them, opened by the Options command over the real main frame: each label
// on the line of its field's text, each field showing the end of its path
// with the whole path as tool tip, and the chooser on the screen, centred
// on the frame.
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtk/gtk.h>

#include <wx/dirdlg.h>
#include <wx/settings.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tooltip.h>

#include "app/trevanto_app.h"
#include "core/option_data.h"
#include "frame_test_util.h"
#include "gui_probe.h"
#include "modal_driver.h"
#include "window/dialog/option_dialog.h"
#include "window/tool/command_id.h"
#include "window/tool/tool_bar.h"

namespace {

TrevantoApp& App() { return wxGetApp(); }

OptionDialog* Options() { return ShownModal<OptionDialog>(); }

std::string Text(const wxRect& r) {
  return Utf8(wxString::Format("(%d, %d) %d x %d", r.x, r.y, r.width, r.height));
}

// One folder row as it is drawn, in the dialog's coordinates: the window
// manager may still be moving the dialog on the screen.
struct Row {
  std::string label;
  int label_centre = 0, field_centre = 0;      // of their rectangles
  int label_baseline = 0, field_baseline = 0;  // of their text lines
  int text_width = 0;                          // of the whole path
  int scroll = 0;                              // of the field's text
  int room = 0;                                // the field's text area
  std::string tip;
};

// The y of the baseline of a label's text in its parent.
int LabelBaseline(wxStaticText* label) {
  GtkLabel* gtk_label = GTK_LABEL(label->GetHandle());
  GtkAllocation allocation;
  gtk_widget_get_allocation(label->GetHandle(), &allocation);
  // In the coordinates of the window the label draws on, as its allocation.
  int x = 0, y = 0;
  gtk_label_get_layout_offsets(gtk_label, &x, &y);
  return label->GetPosition().y + y - allocation.y +
         pango_layout_get_baseline(gtk_label_get_layout(gtk_label)) / PANGO_SCALE;
}

// Whether the toolkit has given `window` the place the sizer chose for it.
bool Allocated(wxWindow* window) {
  GtkAllocation a;
  gtk_widget_get_allocation(window->GetHandle(), &a);
  return wxRect(a.x, a.y, a.width, a.height) == window->GetRect();
}

// Reads every folder row of the shown dialog; false while a row is not
// laid out yet.
bool ReadRows(OptionDialog* dialog, std::vector<Row>* rows) {
  rows->clear();
  wxStaticText* label = NULL;
  for (wxWindow* child : dialog->GetChildren()) {
    if (wxStaticText* text = dynamic_cast<wxStaticText*>(child)) label = text;
    wxTextCtrl* field = dynamic_cast<wxTextCtrl*>(child);
    if (!field || !label) continue;
    GtkEntry* entry = GTK_ENTRY(field->GetHandle());
    GdkRectangle area = {0, 0, 0, 0};
    gtk_entry_get_text_area(entry, &area);
    if (area.width <= 0 || !Allocated(label) || !Allocated(field)) return false;
    Row row;
    row.label = Utf8(label->GetLabel());
    const wxRect label_rect = label->GetRect(), field_rect = field->GetRect();
    row.label_centre = label_rect.y + label_rect.height / 2;
    row.field_centre = field_rect.y + field_rect.height / 2;
    row.label_baseline = LabelBaseline(label);
    // The entry's layout offsets are in its own coordinates.
    int x = 0, y = 0;
    gtk_entry_get_layout_offsets(entry, &x, &y);
    PangoLayout* layout = gtk_entry_get_layout(entry);
    row.field_baseline = field_rect.y + y + pango_layout_get_baseline(layout) / PANGO_SCALE;
    int height = 0;
    pango_layout_get_pixel_size(layout, &row.text_width, &height);
    g_object_get(entry, "scroll-offset", &row.scroll, NULL);
    row.room = area.width;
    row.tip = field->GetToolTip() ? Utf8(field->GetToolTipText()) : "";
    rows->push_back(row);
    label = NULL;
  }
  return rows->size() == static_cast<size_t>(OptionDialog::kFolderRows);
}

// Screen centre of the chooser's button of `response`; (-1, -1) if none.
wxPoint ChooserButton(wxDirDialog* chooser, int response) {
  if (!chooser) return wxPoint(-1, -1);
  GtkWidget* button = gtk_dialog_get_widget_for_response(GTK_DIALOG(chooser->GetHandle()),
                                                         response);
  GdkWindow* native = button ? gtk_widget_get_window(button) : NULL;
  if (!native || !gtk_widget_get_mapped(button)) return wxPoint(-1, -1);
  int x = 0, y = 0;
  gdk_window_get_origin(native, &x, &y);
  GtkAllocation a;
  gtk_widget_get_allocation(button, &a);
  return wxPoint(x + a.x + a.width / 2, y + a.y + a.height / 2);
}

wxPoint ButtonOf(int id) {
  OptionDialog* dialog = Options();
  return dialog ? ScreenCentre(dialog->FindWindow(id)) : wxPoint(-1, -1);
}

bool OptionsGone() { return Options() == NULL; }

class OptionDialogLayoutTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    NewFrame();
    frame_->Show();
    ASSERT_TRUE(WaitFramed(frame_));
    ASSERT_TRUE(PumpUntil([&] { return ScanEnded(); }));
  }
  void RunOptionsCommand(ModalDriver& driver) {
    driver.Run();
    wxCommandEvent command(wxEVT_MENU, ID_MENU_OPTION);
    App().tool_bar_->ProcessWindowEvent(command);
    EXPECT_TRUE(PumpUntil([&] { return driver.finished(); }));
    EXPECT_EQ(driver.failed(), "");
  }

};

}  // namespace

// Paths far longer than their fields, a short one and an empty one.
TEST_F(OptionDialogLayoutTest, LabelsOnTheLineOfTheirFieldsWhichShowTheirPathsEnd) {
  const std::string stem = TestHome::Path() + "/a folder whose name is longer than the field";
  const char* const ends[OptionDialog::kFolderRows] = {
      "/Velmora/Velmora Trevanto/Music", "/Velmora/Velmora Trevanto/Movies", "/Velmora/TV",
      "/Velmora/Velmora Trevanto/Podcasts", "/Velmora/Velmora Trevanto/Audiobooks",
      "/Velmora/Velmora Trevanto/B\xc3\xbc" "cher", "", "/Velmora/Velmora Trevanto/Playlists",
      "/Velmora/Velmora Trevanto/Voice Memos", "/Velmora/Velmora Trevanto/Camera Roll",
      "/Velmora/Velmora Trevanto/Photos"};
  std::vector<std::string> paths;
  for (int row = 0; row < OptionDialog::kFolderRows; ++row) {
    paths.push_back(row == 2 ? "/tmp/TV" : row == 6 ? "" : stem + ends[row]);
    OptionData::data_.*OptionData::Folder(row) = wxString::FromUTF8(paths.back().c_str());
  }

  std::vector<Row> rows;
  ModalDriver driver;
  driver.Wait("options shown and drawn", [&] {
    OptionDialog* dialog = Options();
    return dialog && dialog->IsShownOnScreen() && ReadRows(dialog, &rows);
  });
  driver.Click("Cancel", [] { return ButtonOf(ID_OPTION_CANCEL_BUTTON); }, &OptionsGone);
  RunOptionsCommand(driver);

  ASSERT_EQ(rows.size(), paths.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    const Row& row = rows[i];
    SCOPED_TRACE(row.label);
    EXPECT_LE(abs(row.label_centre - row.field_centre), 1);
    EXPECT_LE(abs(row.label_baseline - row.field_baseline), 1)
        << "label text at " << row.label_baseline << ", field text at " << row.field_baseline;
    // The end of the path in view, and the whole path in the tool tip.
    EXPECT_LE(row.text_width - row.scroll, row.room) << "scrolled " << row.scroll;
    EXPECT_GE(row.scroll, 0);
    if (row.text_width > row.room) {
      EXPECT_GT(row.scroll, 0);
    } else {
      EXPECT_EQ(row.scroll, 0);
    }
    EXPECT_EQ(row.tip, paths[i]);
  }
}

// The main frame low on the screen: the chooser of a "..." button comes up
// inside the screen, centred on the frame; the folder it returns shows its
// end in the field.
TEST_F(OptionDialogLayoutTest, TheFolderChooserFitsTheScreenCentredOnTheFrame) {
  const wxRect screen(0, 0, wxSystemSettings::GetMetric(wxSYS_SCREEN_X),
                      wxSystemSettings::GetMetric(wxSYS_SCREEN_Y));
  const wxPoint low(screen.width / 2 - frame_->GetSize().x / 2,
                    screen.height - frame_->GetSize().y - 40);
  frame_->Move(low);
  ASSERT_TRUE(PumpUntil([&] { return ServerFrame(frame_->GetHandle()).GetPosition() == low; }));
  const wxRect main = ServerFrame(frame_->GetHandle());
  const wxString chosen =
      wxString::FromUTF8(TestHome::Path() + "/another folder whose name is longer than its field/Photos");
  std::filesystem::create_directories(Utf8(chosen));
  OptionData::data_.photo_path = wxString::FromUTF8(TestHome::Path().c_str());

  wxRect chooser_frame;
  std::vector<Row> rows;
  ModalDriver driver;
  driver.Wait("options shown", [] { return Options() != NULL; });
  driver.Click("the photos row's ...", [] { return ButtonOf(ID_CHANGE_PHOTO_FOLDER_BUTTON); },
               [] {
                 return ChooserButton(ShownModal<wxDirDialog>(), GTK_RESPONSE_ACCEPT) !=
                        wxPoint(-1, -1);
               });
  // Waits out the window manager's placing: centred and inside, or the
  // step fails with the last place seen.
  driver.Wait("chooser centred on the frame inside the screen", [&] {
    wxDirDialog* chooser = ShownModal<wxDirDialog>();
    if (!chooser) return false;
    chooser_frame = ServerFrame(chooser->GetHandle());
    return screen.Contains(chooser_frame) &&
           abs(2 * (chooser_frame.x - main.x) + chooser_frame.width - main.width) <= 2 &&
           abs(2 * (chooser_frame.y - main.y) + chooser_frame.height - main.height) <= 2;
  }, [&] {
    gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(ShownModal<wxDirDialog>()->GetHandle()),
                                        chosen.utf8_str());
  });
  driver.Wait("chooser in the new folder",
              [&] { return ChooserFolder(ShownModal<wxDirDialog>()) == chosen; });
  driver.Click("the chooser's accept button",
               [] { return ChooserButton(ShownModal<wxDirDialog>(), GTK_RESPONSE_ACCEPT); },
               [] { return ShownModal<wxDirDialog>() == NULL; });
  driver.Wait("field shows the chosen folder", [&] {
    OptionDialog* dialog = Options();
    return dialog && ReadRows(dialog, &rows) && rows.back().tip == Utf8(chosen);
  });
  driver.Click("Cancel", [] { return ButtonOf(ID_OPTION_CANCEL_BUTTON); }, &OptionsGone);
  RunOptionsCommand(driver);

  EXPECT_TRUE(screen.Contains(chooser_frame)) << Text(chooser_frame);
  EXPECT_LE(abs(2 * (chooser_frame.y - main.y) + chooser_frame.height - main.height), 2)
      << Text(chooser_frame) << " on " << Text(main);
  EXPECT_LT(chooser_frame.height, screen.height);
  ASSERT_EQ(rows.size(), static_cast<size_t>(OptionDialog::kFolderRows));
  EXPECT_GT(rows.back().text_width, rows.back().room);
  EXPECT_LE(rows.back().text_width - rows.back().scroll, rows.back().room);
}
