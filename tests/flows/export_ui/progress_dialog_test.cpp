// The export progress dialog of a real export on the real main window: its
// frame, as the display server has it, stays where and as large as it
// opened while the messages change, and its Cancel button stays where the
// user aims.
#include <stdlib.h>

#include <string>
#include <vector>

#include <gtk/gtk.h>

#include <wx/dcclient.h>
#include <wx/progdlg.h>
#include <wx/stattext.h>

#include "app_data.h"
#include "command_id.h"
#include "device_generator.h"
#include "frame_test_util.h"
#include "gui_probe.h"
#include "option_data.h"
#include "thread_event_id.h"
#include "tool_bar.h"
#include "trevanto_app.h"

namespace {

TrevantoApp& App() { return wxGetApp(); }

// The window manager's frame of `window`, from the display server.
wxRect ServerFrame(wxTopLevelWindow* window) {
  GdkRectangle frame = {0, 0, 0, 0};
  if (GdkWindow* native = gtk_widget_get_window(window->GetHandle()))
    gdk_window_get_frame_extents(native, &frame);
  return wxRect(frame.x, frame.y, frame.width, frame.height);
}

std::string Text(const wxRect& rect) {
  return std::string(wxString::Format("(%d, %d) %d x %d", rect.x, rect.y, rect.width,
                                      rect.height).utf8_str());
}

// Whether `inner` is centred on `outer`, within a pixel of rounding.
bool Centred(const wxRect& inner, const wxRect& outer) {
  return std::abs(2 * (inner.x - outer.x) + inner.width - outer.width) <= 2 &&
         std::abs(2 * (inner.y - outer.y) + inner.height - outer.height) <= 2;
}

// The dialog's message line: its only text.
wxStaticText* MessageLine(wxProgressDialog* dialog) {
  for (wxWindow* child : dialog->GetChildren())
    if (wxStaticText* text = dynamic_cast<wxStaticText*>(child)) return text;
  return NULL;
}

wxString Repeat(const wxString& piece, int times) {
  wxString text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

class ProgressDialogTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    OptionData::data_.select_folder = false;
    OptionData::data_.show_finished = true;
    OptionData::data_.music_path =
        wxString::FromUTF8((TestHome::DocumentsDir() + "/Out").c_str());
  }
  // Shows `text` as the export thread's current-file text does.
  void ShowMessage(const wxString& text) {
    wxThreadEvent current(wxEVT_THREAD, ID_UPDATE_CURRENT_EXPORT_FILE);
    current.SetString(text);
    App().tool_bar_->ProcessWindowEvent(current);
  }

};

}  // namespace

// One song copied slowly keeps the run, and its dialog, up; messages of
// every length go through the current-file handler meanwhile.
TEST_F(ProgressDialogTest, KeepsItsSizeAndPlaceWhileTheMessageChanges) {
  devgen::DeviceSpec plan;
  plan.id = "phone";
  plan.name = "Phone";
  plan.songs = 1;
  plan.song_bytes = 32 << 20;
  plan.copy_rate = 512 << 10;  // a minute, in steps of 2 s: the test cancels it
  ShowDevice(plan, {});
  ThreadEventCounter events;
  DialogAnswerer boxes;
  boxes.Add(wxID_NO);  // a completion question would take this

  wxCommandEvent command(wxEVT_MENU, ID_MENU_EXPORT_MUSIC);
  command.SetEventObject(App().tool_bar_);
  App().tool_bar_->ProcessWindowEvent(command);
  wxProgressDialog* dialog = App().progress_dialog_;
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(WaitFramed(dialog));
  // The thread's own first message and a step of the copy have been shown.
  ASSERT_TRUE(PumpUntil([&] {
    return App().progress_dialog_ == dialog && dialog->GetValue() > 0;
  }, 10000));
  // Centred on the main frame, once the window manager has framed it.
  const wxRect main = ServerFrame(frame_);
  EXPECT_TRUE(PumpUntil([&] { return Centred(ServerFrame(dialog), main); }))
      << Text(ServerFrame(dialog)) << " on " << Text(main);
  ASSERT_TRUE(WaitFramed(dialog));
  const wxRect opened = ServerFrame(dialog);
  EXPECT_NEAR(opened.width, 500, 2);

  wxStaticText* line = MessageLine(dialog);
  ASSERT_NE(line, nullptr);
  wxWindow* cancel = dialog->FindWindow(wxID_CANCEL);
  ASSERT_NE(cancel, nullptr);
  const wxRect cancel_opened = cancel->GetScreenRect();
  const wxString wide_cjk = Repeat(wxString::FromUTF8("\xe9\xbe\x8d"), 22) + "...";
  // What each message shows; empty: its start, shortened with "...".
  const struct {
    const char* name;
    wxString message;
    wxString shown;
  } cases[] = {
      {"short", "Exporting 1 of 12 files: A", "Exporting 1 of 12 files: A"},
      {"longer", "Exporting 10 of 12 files: Song 0010", "Exporting 10 of 12 files: Song 0010"},
      {"shorter again", "Exporting 2 of 12 files: B", "Exporting 2 of 12 files: B"},
      {"45 wide letters", "Exporting 11 of 12 files: " + Repeat("W", 45), ""},
      {"wide script", "Exporting 12 of 12 files: " + wide_cjk, ""},
      {"ampersand", "Exporting 3 of 12 files: Rock & Roll", "Exporting 3 of 12 files: Rock & Roll"},
      {"line breaks", "Exporting 4 of 12 files: one\ntwo\nthree",
       "Exporting 4 of 12 files: one two three"},
      {"very long", "Exporting 5 of 12 files: " + Repeat("Very long title ", 40), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ShowMessage(c.message);
    ASSERT_EQ(App().progress_dialog_, dialog);
    ASSERT_TRUE(WaitFramed(dialog));
    // Still up (the run goes on) while it is measured.
    ASSERT_EQ(App().progress_dialog_, dialog);
    wxClientDC dc(line);
    dc.SetFont(line->GetFont());
    EXPECT_EQ(Text(ServerFrame(dialog)), Text(opened));
    const wxString shown = line->GetLabelText();
    if (!c.shown.empty()) {
      EXPECT_EQ(shown, c.shown);
    } else {
      wxString start;
      EXPECT_TRUE(shown.EndsWith("...", &start)) << shown;
      EXPECT_TRUE(c.message.StartsWith(start)) << shown;
      EXPECT_TRUE(start.StartsWith(c.message.BeforeFirst(':') + ": ")) << shown;
    }
    // Whole letters inside the line, and the line inside the dialog.
    EXPECT_LE(dc.GetTextExtent(shown).x, line->GetSize().x) << shown;
    const wxRect inside = line->GetRect();
    EXPECT_GE(inside.x, 0);
    EXPECT_LE(inside.GetRight(), dialog->GetClientSize().x);
  }

  // Cancel is where it was, and the user's click there stops the run (the
  // dialog goes with it, so it is not read after the click).
  EXPECT_EQ(Text(cancel->GetScreenRect()), Text(cancel_opened));
  ASSERT_TRUE(ClickCentre(cancel));
  ASSERT_TRUE(PumpUntil([] { return Handshake::WaitForWorkers(0); }, 20000));
  EXPECT_TRUE(PumpUntil([] { return App().progress_dialog_ == NULL; }));
  EXPECT_TRUE(AppData::stop_export_device_file_);
  EXPECT_EQ(events.Count(ID_EXPORT_COMPLETE), 0);
  EXPECT_TRUE(boxes.seen().empty());
}
