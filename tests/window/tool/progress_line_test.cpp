// The line that stands in for the progress dialog's own text: in its place
// and its parent's sizer, drawn as the dialog's label drew the same text,
// and a new text has it drawn again without the dialog being laid out.
#include <gtk/gtk.h>

#include <string>

#include <wx/control.h>
#include <wx/progdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "gui_probe.h"
#include "screen_probe.h"
#include "trevanto_test.h"
#include "window/tool/export_run.h"
#include "window/tool/progress_line.h"

namespace {

std::string Utf8(const wxString& text) { return std::string(text.utf8_str()); }

// Counts the emissions of one signal of `window`'s widget.
class SignalCount {
 public:
  SignalCount(wxWindow* window, const char* signal)
      : widget_(window->GetHandle()),
        id_(g_signal_connect_swapped(widget_, signal, G_CALLBACK(Count), &count_)) {}
  ~SignalCount() { g_signal_handler_disconnect(widget_, id_); }
  int count() const { return count_; }

 private:
  static gboolean Count(int* count) {
    ++*count;
    return FALSE;
  }
  GtkWidget* widget_;
  int count_ = 0;
  gulong id_;
};

class ProgressLineTest : public TrevantoTest {
 protected:
  void SetUp() override {
    TrevantoTest::SetUp();
    // As the export opens it.
    dialog_ = ExportRun::NewDialog(NULL);
    for (wxWindow* child : dialog_->GetChildren())
      if (wxStaticText* text = dynamic_cast<wxStaticText*>(child)) label_ = text;
  }
  void TearDown() override {
    dialog_->Destroy();
    EXPECT_TRUE(PumpUntil([] { return wxTopLevelWindows.empty(); }));
    TrevantoTest::TearDown();
  }

  // Sets `text` on `window` and waits until it has been drawn on screen.
  static bool ShowText(wxStaticTextBase* window, const wxString& text) {
    SignalCount drawn(window, "draw");
    window->SetLabel(text);
    return PumpUntil([&] { return drawn.count() > 0; });
  }

  wxProgressDialog* dialog_ = NULL;
  wxStaticText* label_ = NULL;
};

}  // namespace

TEST_F(ProgressLineTest, TakesTheLabelsPlaceFontAndColour) {
  ASSERT_NE(label_, nullptr);
  ASSERT_TRUE(WaitFramed(dialog_));
  const wxRect rect = label_->GetRect();
  const wxFont font = label_->GetFont();
  const wxColour colour = label_->GetForegroundColour();
  ProgressLine* line = ProgressLine::StandIn(label_, wxSize(400, rect.height));
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->GetParent(), dialog_);
  EXPECT_EQ(line->GetRect(), wxRect(rect.GetPosition(), wxSize(400, rect.height)));
  EXPECT_TRUE(line->GetFont() == font);
  EXPECT_EQ(line->GetForegroundColour(), colour);
  EXPECT_TRUE(line->IsShown());
  // The label stays, hidden, as the dialog refers to it; the sizer holds the
  // line in its place.
  EXPECT_EQ(label_->GetParent(), dialog_);
  EXPECT_FALSE(label_->IsShown());
  wxSizer* sizer = dialog_->GetSizer();
  ASSERT_NE(sizer, nullptr);
  EXPECT_NE(sizer->GetItem(line), nullptr);
  EXPECT_EQ(sizer->GetItem(label_), nullptr);
  EXPECT_EQ(line->GetContainingSizer(), sizer);
  EXPECT_EQ(label_->GetContainingSizer(), nullptr);
}

// What the line draws of a text is what the label drew of it in the same
// place, pixel for pixel: the same letters, font, colour, baseline and
// background.
TEST_F(ProgressLineTest, DrawsATextAsTheLabelDid) {
  ASSERT_NE(label_, nullptr);
  ASSERT_TRUE(WaitFramed(dialog_));
  const wxRect rect = label_->GetRect();
  ProgressLine* line = ProgressLine::StandIn(label_, wxSize(468, rect.height));
  ASSERT_NE(line, nullptr);
  const char* const cases[] = {
      "Exporting 1 of 3 files: Song 0001",
      "Exporting 2 of 3 files: Rock & Roll, gjpqy",
      "Exporting 3 of 3 files: \xc3\x84rger \xc3\xbc" "ber Stra\xc3\x9f" "en",
      "Exporting 4 of 9 files: \xe9\xbe\x8d\xe9\xbe\x8d\xe9\xbe\x8d...",
  };
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    const wxString label = wxControl::EscapeMnemonics(wxString::FromUTF8(text));
    ASSERT_TRUE(ShowText(line, label));
    EXPECT_EQ(Utf8(line->GetLabelText()), text);
    const wxRect screen = line->GetScreenRect();
    const wxImage drawn = GrabScreen(screen);

    // The dialog's own label in the line's place, with the same text.
    label_->SetSize(line->GetRect());
    line->Hide();
    label_->Show();
    ASSERT_TRUE(ShowText(label_, label));
    const wxImage native = GrabScreen(screen);
    label_->Hide();
    line->Show();

    ASSERT_TRUE(drawn.IsOk() && native.IsOk());
    ASSERT_EQ(drawn.GetSize(), native.GetSize());
    int differing = 0;
    int inked = 0;
    const unsigned char* a = drawn.GetData();
    const unsigned char* b = native.GetData();
    for (int i = 0; i < drawn.GetWidth() * drawn.GetHeight(); ++i) {
      differing += a[3 * i] != b[3 * i] || a[3 * i + 1] != b[3 * i + 1] ||
                   a[3 * i + 2] != b[3 * i + 2];
      inked += a[3 * i] != a[0] || a[3 * i + 1] != a[1] || a[3 * i + 2] != a[2];
    }
    EXPECT_GT(inked, 100) << "no text drawn";
    EXPECT_EQ(differing, 0) << "pixels unlike the label's";
  }
}

// A new text on the dialog's label has the whole dialog laid out again at
// the next frame; on the line it is only drawn.
TEST_F(ProgressLineTest, ANewTextLaysNothingOut) {
  ASSERT_NE(label_, nullptr);
  ASSERT_TRUE(WaitFramed(dialog_));
  const wxRect rect = label_->GetRect();
  label_->SetWindowStyleFlag(label_->GetWindowStyleFlag() | wxST_NO_AUTORESIZE);
  ProgressLine* line = NULL;
  for (bool stand_in : {false, true}) {
    SCOPED_TRACE(stand_in ? "line" : "label");
    if (stand_in) {
      line = ProgressLine::StandIn(label_, wxSize(468, rect.height));
      ASSERT_NE(line, nullptr);
      ASSERT_TRUE(ShowText(line, "Exporting 1 of 20 files: Song 0001"));
    }
    wxStaticTextBase* shown = stand_in ? static_cast<wxStaticTextBase*>(line) : label_;
    SignalCount layouts(dialog_, "size-allocate");
    for (int i = 2; i <= 20; ++i)
      ASSERT_TRUE(ShowText(shown, wxString::Format("Exporting %d of 20 files: Song %04d", i, i)));
    if (stand_in) {
      EXPECT_EQ(layouts.count(), 0);
    } else {
      // The probe sees what it looks for.
      EXPECT_GE(layouts.count(), 10);
    }
    EXPECT_EQ(shown->GetRect().GetPosition(), rect.GetPosition());
  }
}
