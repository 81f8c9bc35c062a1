// The export progress dialog of a real export on the real main window: its
// frame, as the display server has it, stays where and as large as it
// opened while the messages change, and its Cancel button stays where the
// user aims. What the toolkit draws of its line and bar follows the run
// while it goes and ends on the run's last state, though no handshake waits
// for a repaint.
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtk/gtk.h>

#include <wx/dcclient.h>
#include <wx/eventfilter.h>
#include <wx/gauge.h>
#include <wx/progdlg.h>
#include <wx/stattext.h>
#include <wx/weakref.h>

#include "app/trevanto_app.h"
#include "core/app_data.h"
#include "core/handshake.h"
#include "core/option_data.h"
#include "core/thread_event_id.h"
#include "device_generator.h"
#include "frame_test_util.h"
#include "gui_probe.h"
#include "window/tool/command_id.h"
#include "window/tool/export_run.h"
#include "window/tool/tool_bar.h"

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

// The dialog's message line: its shown text (the dialog's own, or a line
// that stands in for it).
wxStaticTextBase* MessageLine(wxProgressDialog* dialog) {
  for (wxWindow* child : dialog->GetChildren())
    if (wxStaticTextBase* text = dynamic_cast<wxStaticTextBase*>(child))
      if (text->IsShown()) return text;
  return NULL;
}

wxString Repeat(const wxString& piece, int times) {
  wxString text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

// What the dialog's line and bar showed each time the toolkit drew them.
// The line is whichever shows the message when it is drawn: every drawing
// the toolkit emits is looked at, as a line may take the place of the
// dialog's own text during the run.
class DrawnStates {
 public:
  struct Drawn {
    bool bar;  // else the line
    int value;
    std::string text;
    bool completed;  // drawn once the completion event had come
  };
  // `events`, when given, tells whether the completion has come.
  DrawnStates(wxProgressDialog* dialog, const ThreadEventCounter* events)
      : dialog_(dialog), events_(events) {
    for (wxWindow* child : dialog->GetChildren()) {
      if (wxGauge* gauge = dynamic_cast<wxGauge*>(child)) bar_ = gauge;
      if (wxStaticText* text = dynamic_cast<wxStaticText*>(child)) label_ = text;
    }
    // The toolkit emits no drawing of a widget without a handler of it.
    if (bar_) bar_id_ = g_signal_connect(bar_->GetHandle(), "draw", G_CALLBACK(Pass), NULL);
    if (label_)
      label_id_ = g_signal_connect(label_->GetHandle(), "draw", G_CALLBACK(Pass), NULL);
    draw_ = g_signal_lookup("draw", GTK_TYPE_WIDGET);
    hook_ = g_signal_add_emission_hook(draw_, 0, AnyDrawn, this, NULL);
  }
  ~DrawnStates() {
    g_signal_remove_emission_hook(draw_, hook_);
    if (bar_) g_signal_handler_disconnect(bar_->GetHandle(), bar_id_);
    if (label_) g_signal_handler_disconnect(label_->GetHandle(), label_id_);
  }
  bool ok() const { return bar_ && label_ && hook_ != 0; }
  const std::vector<Drawn>& all() const { return drawn_; }
  // The last drawing of the bar (`bar`) or of the line; NULL before one.
  const Drawn* Last(bool bar) const {
    for (auto it = drawn_.rbegin(); it != drawn_.rend(); ++it)
      if (it->bar == bar) return &*it;
    return NULL;
  }

 private:
  static gboolean Pass(GtkWidget*, cairo_t*, gpointer) { return FALSE; }
  static gboolean AnyDrawn(GSignalInvocationHint*, guint count, const GValue* values,
                           gpointer self) {
    if (count > 0 && G_VALUE_HOLDS_OBJECT(&values[0]))
      static_cast<DrawnStates*>(self)->Add(static_cast<GtkWidget*>(g_value_get_object(&values[0])));
    return TRUE;
  }
  void Add(GtkWidget* widget) {
    if (!dialog_ || !bar_) return;
    wxStaticTextBase* line = MessageLine(dialog_);
    const bool bar = widget == bar_->GetHandle();
    if (!bar && (line == NULL || widget != line->GetHandle())) return;
    drawn_.push_back(Drawn{bar, bar_->GetValue(), line ? Utf8(line->GetLabelText()) : "",
                           events_ && events_->Count(ID_EXPORT_COMPLETE) > 0});
  }

  wxWeakRef<wxProgressDialog> dialog_;
  const ThreadEventCounter* events_;
  wxWeakRef<wxGauge> bar_;
  wxWeakRef<wxStaticText> label_;
  gulong bar_id_ = 0;
  gulong label_id_ = 0;
  guint draw_ = 0;
  gulong hook_ = 0;
  std::vector<Drawn> drawn_;
};

// The size allocations of a top-level window: each is one pass of laying
// out the whole window, which also looks up its place on the screen.
class Allocations {
 public:
  explicit Allocations(wxTopLevelWindow* window)
      : widget_(window->GetHandle()),
        id_(g_signal_connect(widget_, "size-allocate", G_CALLBACK(Count), &count_)) {}
  ~Allocations() { g_signal_handler_disconnect(widget_, id_); }
  int count() const { return count_; }

 private:
  static void Count(GtkWidget*, GdkRectangle*, gpointer count) { ++*static_cast<int*>(count); }
  GtkWidget* widget_;
  int count_ = 0;
  gulong id_;
};

class ProgressDialogTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    OptionData::data_.select_folder = false;
    OptionData::data_.show_finished = true;
    OptionData::data_.music_path =
        wxString::FromUTF8((TestHome::DocumentsDir() + "/Out").c_str());
  }
  // A shown main frame and, over it, the progress dialog as an export opens
  // it, in the registry, with no run behind it; NULL when the frame was not
  // framed in time.
  wxProgressDialog* BareDialog() {
    NewFrame();
    frame_->Show();
    if (!WaitFramed(frame_)) return NULL;
    wxProgressDialog* dialog = ExportRun::NewDialog(frame_);
    App().progress_dialog_ = dialog;
    return dialog;
  }
  // File > Export > Music, as the menu sends it; the run's dialog, NULL when
  // none opened.
  static wxProgressDialog* StartMusicExport() {
    wxCommandEvent command(wxEVT_MENU, ID_MENU_EXPORT_MUSIC);
    command.SetEventObject(App().tool_bar_);
    App().tool_bar_->ProcessWindowEvent(command);
    return App().progress_dialog_;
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

  wxProgressDialog* dialog = StartMusicExport();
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

  wxStaticTextBase* line = MessageLine(dialog);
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
  // At the edge of the room: as many wide letters as fit stay whole, one
  // more is cut.
  const wxString prefix = "Exporting 6 of 12 files: ";
  int fitting = 0;
  while (line->GetTextExtent(prefix + Repeat("W", fitting + 1)).x <= line->GetMinSize().x)
    ++fitting;
  ShowMessage(prefix + Repeat("W", fitting));
  EXPECT_EQ(line->GetLabelText(), prefix + Repeat("W", fitting));
  ShowMessage(prefix + Repeat("W", fitting + 1));
  EXPECT_TRUE(line->GetLabelText().EndsWith("...")) << line->GetLabelText();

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

// A run of three songs of half a second each and a last one that takes no
// time: while it runs the toolkit draws the bar moving and the texts of the
// songs that take long; the last song's text, its bar and the completion
// come at once, and still the dialog goes only once it has drawn them.
TEST_F(ProgressDialogTest, ShowsALongRunWhileItGoesAndItsLastStateAtTheEnd) {
  devgen::DeviceSpec plan;
  plan.id = "phone";
  plan.name = "Phone";
  plan.songs = 4;
  plan.song_bytes = 3 << 20;  // three chunks
  plan.copy_rate = 6 << 20;   // of a sixth of a second each
  ShowDevice(plan, {});
  ASSERT_TRUE(devgen::WriteFile(
      devgen::DeviceFilePath(TestHome::DevicesDir(), "phone", "/Media/Music/F03/S0004.mp3"),
      "short"));
  ThreadEventCounter events;
  DialogAnswerer boxes;
  boxes.Add(wxID_NO);  // the completion question

  wxProgressDialog* dialog = StartMusicExport();
  ASSERT_NE(dialog, nullptr);
  DrawnStates drawn(dialog, &events);
  ASSERT_TRUE(drawn.ok());
  ASSERT_TRUE(PumpUntil([] { return Handshake::WaitForWorkers(0); }, 60000));
  ASSERT_TRUE(PumpUntil([] { return App().progress_dialog_ == NULL; }));
  EXPECT_EQ(events.Count(ID_EXPORT_COMPLETE), 1);
  ASSERT_EQ(boxes.seen().size(), 1u);

  std::set<int> bar_while;
  std::set<std::string> texts_while;
  for (const DrawnStates::Drawn& d : drawn.all()) {
    if (d.completed) continue;
    if (d.bar && d.value > 0) bar_while.insert(d.value);
    if (!d.bar && d.text.rfind("Exporting ", 0) == 0) texts_while.insert(d.text);
  }
  // Each long song's bar steps through 3333, 6666 and its end.
  EXPECT_GE(bar_while.size(), 2u) << "the bar was not drawn moving while the run went";
  EXPECT_GE(texts_while.size(), 2u) << "the texts were not drawn while the run went";
  const DrawnStates::Drawn* bar = drawn.Last(true);
  const DrawnStates::Drawn* line = drawn.Last(false);
  ASSERT_TRUE(bar && line);
  EXPECT_EQ(bar->value, 9999);
  EXPECT_EQ(line->text, "Exporting 4 of 4 files: Song 0004");
}

// Per progress report that reached the window, whether the dialog's Cancel
// had been pressed by then.
class CancelProbe : public wxEventFilter {
 public:
  CancelProbe() { wxEvtHandler::AddFilter(this); }
  ~CancelProbe() override { wxEvtHandler::RemoveFilter(this); }
  int FilterEvent(wxEvent& event) override {
    if (event.GetEventType() == wxEVT_THREAD &&
        (event.GetId() == ID_UPDATE_CURRENT_EXPORT_FILE ||
         event.GetId() == ID_UPDATE_CURRENT_PROGRESS_STEP)) {
      wxProgressDialog* dialog = App().progress_dialog_;
      ++reports;
      if (dialog && dialog->WasCancelled()) ++after_cancel;
    }
    return Event_Skip;
  }
  int reports = 0;
  int after_cancel = 0;
};

// A thousand small songs of 2 ms each go faster than the dialog paints:
// the reports reach the window at most twice a frame (the text and the
// step), and the last drawing is still the run's last state. Cancel,
// pressed by the user, is taken by the very next report that reaches the
// window, a frame later at most: the run ends there.
TEST_F(ProgressDialogTest, AFastRunOfSmallFilesShowsItsEndAndStopsAtACancel) {
  const int kSongs = 1000;
  devgen::DeviceSpec plan;
  plan.id = "phone";
  plan.name = "Phone";
  plan.songs = kSongs;
  plan.song_bytes = 2048;
  plan.copy_rate = 1 << 20;  // so that the run is still going at the click
  ShowDevice(plan, {});
  DialogAnswerer boxes;
  boxes.Add(wxID_NO);  // the completion question
  const std::string out = TestHome::DocumentsDir() + "/Out";
  for (bool cancel : {false, true}) {
    SCOPED_TRACE(cancel ? "Cancel" : "to the end");
    std::filesystem::remove_all(out);
    ThreadEventCounter events;
    CancelProbe probe;
    const auto start = std::chrono::steady_clock::now();
    wxProgressDialog* dialog = StartMusicExport();
    ASSERT_NE(dialog, nullptr);
    DrawnStates drawn(dialog, &events);
    ASSERT_TRUE(drawn.ok());
    if (cancel) {
      ASSERT_TRUE(PumpUntil([&] { return probe.reports > 2; }, 20000));
      wxWindow* button = dialog->FindWindow(wxID_CANCEL);
      ASSERT_NE(button, nullptr);
      ASSERT_TRUE(ClickCentre(button));
    }
    ASSERT_TRUE(PumpUntil([] { return Handshake::WaitForWorkers(0); }, 60000));
    const long frames = static_cast<long>(
        (std::chrono::steady_clock::now() - start) / ExportRun::kProgressFrame);
    ASSERT_TRUE(PumpUntil([] { return App().progress_dialog_ == NULL; }));
    // A round trip for the text and one for the step in each frame of the
    // run's time at most, the first and the last one besides: far fewer
    // than the run's 2,000 reports.
    EXPECT_LE(probe.reports, 2 * frames + 4);
    if (!cancel) {
      EXPECT_EQ(events.Count(ID_EXPORT_COMPLETE), 1);
      const DrawnStates::Drawn* bar = drawn.Last(true);
      const DrawnStates::Drawn* line = drawn.Last(false);
      ASSERT_TRUE(bar && line);
      EXPECT_EQ(bar->value, 9999);
      EXPECT_EQ(line->text, "Exporting 1000 of 1000 files: Song 1000");
      continue;
    }
    EXPECT_EQ(probe.after_cancel, 1);
    EXPECT_EQ(events.Count(ID_EXPORT_COMPLETE), 0);
    EXPECT_TRUE(AppData::stop_export_device_file_);
    std::error_code error;
    size_t written = 0;
    for (std::filesystem::recursive_directory_iterator it(out, error), end;
         !error && it != end; it.increment(error))
      written += it->is_regular_file();
    EXPECT_LT(written, static_cast<size_t>(kSongs)) << "the run went to its end";
  }
  EXPECT_EQ(boxes.seen().size(), 1u);
}

// A handshake's answer does not wait for a repaint: the handler only sets
// the line or the bar, and the toolkit draws it with its next frame. The
// run's first text alone is drawn at once.
TEST_F(ProgressDialogTest, AnswersWithoutWaitingForARepaint) {
  wxProgressDialog* dialog = BareDialog();
  ASSERT_NE(dialog, nullptr);
  DrawnStates drawn(dialog, NULL);
  ASSERT_TRUE(drawn.ok());
  // Until the toolkit has taken the size the window manager gave the
  // dialog, it holds back every drawing of it.
  ASSERT_TRUE(WaitFramed(dialog));
  ASSERT_TRUE(PumpUntil([&] { return drawn.Last(false) != NULL; }));
  const size_t opened = drawn.all().size();
  ShowMessage("Exporting 1 of 3 files: Song 0001");
  ASSERT_GT(drawn.all().size(), opened) << "the first text was not drawn at once";
  EXPECT_EQ(drawn.Last(false)->text, "Exporting 1 of 3 files: Song 0001");

  const struct {
    int id;
    int value;         // posted by a step
    int shown;         // the bar's position for it
    const char* text;  // posted for an item
  } steps[] = {
      {ID_UPDATE_CURRENT_PROGRESS_STEP, 2500, 2500, NULL},
      {ID_UPDATE_CURRENT_EXPORT_FILE, 0, 0, "Exporting 2 of 3 files: Song 0002"},
      {ID_UPDATE_CURRENT_PROGRESS_STEP, 10000, 9999, NULL},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.text ? step.text : std::to_string(step.value));
    wxThreadEvent event(wxEVT_THREAD, step.id);
    if (step.text) event.SetString(step.text);
    event.SetInt(step.value);
    const size_t before = drawn.all().size();
    App().tool_bar_->ProcessWindowEvent(event);
    EXPECT_EQ(drawn.all().size(), before) << "the answer waited for a repaint";
    // Drawn by the loop, without anything else happening.
    EXPECT_TRUE(PumpUntil([&] {
      const DrawnStates::Drawn* last = drawn.Last(step.text == NULL);
      return last && (step.text ? last->text == step.text : last->value == step.shown);
    }));
  }
  EXPECT_EQ(dialog->GetValue(), 9999);
  dialog->Destroy();
  App().progress_dialog_ = NULL;
}

// A new text only has the line drawn again: nothing of the dialog is laid
// out anew, at no frame, however many texts come; each is drawn, and the
// dialog keeps its size and place.
TEST_F(ProgressDialogTest, NewTextsLayNothingOut) {
  wxProgressDialog* dialog = BareDialog();
  ASSERT_NE(dialog, nullptr);
  DrawnStates drawn(dialog, NULL);
  ASSERT_TRUE(drawn.ok());
  ASSERT_TRUE(WaitFramed(dialog));
  // The run's first text puts its line in place, which the frame after it
  // (the one that draws the second) finishes laying out.
  for (const char* text :
       {"Exporting 1 of 30 files: Song 0001", "Exporting 2 of 30 files: Song 0002"}) {
    ShowMessage(text);
    ASSERT_TRUE(PumpUntil([&] {
      const DrawnStates::Drawn* line = drawn.Last(false);
      return line && line->text == text;
    }));
  }
  const wxRect opened = ServerFrame(dialog);

  Allocations allocations(dialog);
  for (int i = 3; i <= 30; ++i) {
    // Long and short ones, and one cut: a text that does not fit is no
    // reason to lay anything out either.
    const wxString text = wxString::Format("Exporting %d of 30 files: Song %04d", i, i) +
                          (i % 3 == 0 ? Repeat(" and more", i) : wxString());
    SCOPED_TRACE(Utf8(text));
    ShowMessage(text);
    const std::string shown = Utf8(MessageLine(dialog)->GetLabelText());
    ASSERT_TRUE(PumpUntil([&] {
      const DrawnStates::Drawn* line = drawn.Last(false);
      return line && line->text == shown;
    })) << "not drawn";
  }
  EXPECT_EQ(allocations.count(), 0) << "the dialog was laid out while its texts changed";
  EXPECT_EQ(Text(ServerFrame(dialog)), Text(opened));
  dialog->Destroy();
  App().progress_dialog_ = NULL;
}
