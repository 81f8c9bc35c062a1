// The file-exists question, shown for real and answered with the pointer.
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/stattext.h>
#include <wx/tooltip.h>

#include "core/option_data.h"
#include "dialog_driver.h"
#include "gui_probe.h"
#include "trevanto_test.h"
#include "window/dialog/file_exist_dialog.h"

namespace {

std::string Utf8(const wxString& text) { return std::string(text.utf8_str()); }

class FileExistDialogTest : public TrevantoTest {
 protected:
  void SetUp() override {
    dialog_ = new FileExistDialog(NULL, ID_FILE_EXIST_DIALOG, "File exist",
                                  wxDefaultPosition, wxSize(500, 170));
    dialog_->Centre(wxBOTH);
  }
  void TearDown() override {
    dialog_->Destroy();
    PumpUntil([] { return wxTopLevelWindows.empty(); });
    OptionData::data_.apply_to_all_rule = COPY_RULE_ASK_ME;
    TrevantoTest::TearDown();
  }

  FileExistDialog* dialog_ = NULL;
};

TEST_F(FileExistDialogTest, ControlsTextsAndPlaces) {
  EXPECT_EQ(dialog_->GetId(), ID_FILE_EXIST_DIALOG);
  EXPECT_EQ(Utf8(dialog_->GetTitle()), "File exist");
  EXPECT_TRUE(dialog_->HasFlag(wxCAPTION));
  EXPECT_TRUE(dialog_->HasFlag(wxCLOSE_BOX));
  EXPECT_FALSE(dialog_->HasFlag(wxRESIZE_BORDER));
  EXPECT_EQ(dialog_->GetDefaultItem(), nullptr);

  struct Control {
    int id;  // -1: the message
    const char* label;
    wxPoint position;
    wxSize size;  // wxDefaultSize: not fixed
  };
  const std::vector<Control> expected = {
      {-1, "", wxPoint(20, 20), wxDefaultSize},
      {ID_APPLY_TO_ALL_CHECK_BOX, "Apply to all", wxPoint(20, 100), wxDefaultSize},
      {ID_SKIP_BUTTON, "Skip", wxPoint(240, 100), wxSize(75, 25)},
      {ID_REPLACE_BUTTON, "Replace", wxPoint(320, 100), wxSize(75, 25)},
      {ID_RENAME_BUTTON, "Rename", wxPoint(400, 100), wxSize(75, 25)},
  };
  // Creation order is the keyboard order.
  const wxWindowList& children = dialog_->GetChildren();
  ASSERT_EQ(children.size(), expected.size());
  size_t i = 0;
  for (wxWindow* child : children) {
    const Control& c = expected[i++];
    SCOPED_TRACE(c.label);
    if (c.id == -1) {
      EXPECT_NE(dynamic_cast<wxStaticText*>(child), nullptr);
    } else {
      EXPECT_EQ(child->GetId(), c.id);
      EXPECT_EQ(Utf8(child->GetLabel()), c.label);
    }
    EXPECT_EQ(child->GetPosition(), c.position);
    if (c.size != wxDefaultSize) {
      EXPECT_EQ(child->GetSize(), c.size);
    }
  }
  wxCheckBox* box = dynamic_cast<wxCheckBox*>(dialog_->FindWindow(ID_APPLY_TO_ALL_CHECK_BOX));
  ASSERT_NE(box, nullptr);
  EXPECT_FALSE(box->IsChecked());
}

// The caller has broken the lines; the dialog shows them, and any "&" of a
// path, as they are.
TEST_F(FileExistDialogTest, MessageShownUnchanged) {
  wxString message = "This file or directory \"/home/a/Rock & Roll.mp3\"\n already exists.";
  dialog_->TQSetMessage(message);
  wxStaticText* text = dynamic_cast<wxStaticText*>(dialog_->GetChildren().front());
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(Utf8(text->GetLabelText()), Utf8(message));
}

// However wide its letters, the whole path shows inside the message area;
// one too long even for that keeps both ends around an ellipsis and shows
// whole in the tool tip.
TEST_F(FileExistDialogTest, LongPathsFitTheMessageArea) {
  const wxString wide = wxString::FromUTF8("\xef\xbc\xb7");       // fullwidth W
  const wxString cjk = wxString::FromUTF8("\xe9\x9f\xb3\xe6\xa5\xbd");  // two ideographs
  struct Case {
    const char* what;
    wxString path;
    bool whole;  // every character shown
  } const cases[] = {
      {"short", "/tmp/x.mp3", true},
      {"100 ASCII characters", "/home/user/" + wxString('a', 89), true},
      {"70 wide letters", "/" + wxString(wide[0], 69), true},
      {"70 ideographs", "/" + wxString(cjk[0], 34) + wxString(cjk[1], 35), true},
      {"70 capital Ws", wxString('W', 70), true},
      {"300 ideographs", "/" + wxString(cjk[0], 150) + wxString(cjk[1], 149) + ".mp3", false},
  };
  ASSERT_TRUE(dialog_->Show());
  wxStaticText* text = dynamic_cast<wxStaticText*>(dialog_->GetChildren().front());
  ASSERT_NE(text, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // While the window manager frames a new window, the toolkit's client size
    // passes through a few pixels; each case fits a framed dialog.
    ASSERT_TRUE(WaitFramed(dialog_)) << dialog_->GetClientSize().x;
    const wxRect area = dialog_->MessageArea();
    EXPECT_EQ(area.GetPosition(), wxPoint(20, 20));
    // Above the check box and buttons, left of the dialog's edge.
    EXPECT_LT(area.GetBottom(), 100);
    EXPECT_LE(area.GetRight(), dialog_->GetClientSize().x);
    const wxString message = "This file or directory \"" + c.path + "\" already exists.";
    wxString lines = dialog_->FitMessage(message);
    dialog_->TQSetMessage(lines);
    // The label takes the size of its new lines.
    PumpUntil([&] { return text->GetSize() == text->GetBestSize(); });
    for (const wxString& line : wxSplit(text->GetLabelText(), '\n', 0))
      EXPECT_LE(text->GetTextExtent(line).x, area.width) << Utf8(line);
    // The label, drawn, lies inside the window.
    const wxRect shown = text->GetRect();
    EXPECT_LT(shown.GetRight(), dialog_->GetClientSize().x);
    EXPECT_LE(shown.GetBottom(), area.GetBottom());
    wxString joined = text->GetLabelText();
    joined.Replace("\n", "");
    if (c.whole) {
      EXPECT_EQ(Utf8(joined), Utf8(message));
      EXPECT_EQ(text->GetToolTip(), nullptr);
    } else {
      EXPECT_NE(joined.Find(wxString::FromUTF8("\xe2\x80\xa6")), wxNOT_FOUND);
      EXPECT_TRUE(joined.StartsWith("This file or directory \"/"));
      EXPECT_TRUE(joined.EndsWith(".mp3\" already exists."));
      ASSERT_NE(text->GetToolTip(), nullptr);
      EXPECT_EQ(Utf8(text->GetToolTip()->GetTip()), Utf8(message));
    }
  }
  // An ordinary path keeps its lines of 70 characters.
  const wxString message = "This file or directory \"/tmp/x.mp3\" already exists.";
  EXPECT_EQ(Utf8(dialog_->FitMessage(message)), Utf8(message));
}

// Every button answers its rule; "Apply to all" makes it the run's rule, the
// close box never does.
TEST_F(FileExistDialogTest, AnswersByPointerAndApplyToAll) {
  struct Case {
    const char* name;
    bool apply_to_all;
    int button;  // 0: the window manager's close
    int answer;
    int rule_after;  // the run's rule was COPY_RULE_REPLACE before
  } cases[] = {
      {"rename, apply to all", true, ID_RENAME_BUTTON, COPY_RULE_RENAME, COPY_RULE_RENAME},
      {"skip, apply to all", true, ID_SKIP_BUTTON, COPY_RULE_SKIP, COPY_RULE_SKIP},
      {"replace, box clear", false, ID_REPLACE_BUTTON, COPY_RULE_REPLACE, COPY_RULE_REPLACE},
      {"skip, box clear", false, ID_SKIP_BUTTON, COPY_RULE_SKIP, COPY_RULE_REPLACE},
      {"rename, box clear", false, ID_RENAME_BUTTON, COPY_RULE_RENAME, COPY_RULE_REPLACE},
      {"close box, box checked", true, 0, wxID_CANCEL, COPY_RULE_REPLACE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OptionData::data_.apply_to_all_rule = COPY_RULE_REPLACE;
    FileExistDialog dialog(NULL, ID_FILE_EXIST_DIALOG, "File exist", wxDefaultPosition,
                           wxSize(500, 170));
    dialog.Centre(wxBOTH);
    wxString message = "This file or directory \"/tmp/x.mp3\" already exists.";
    dialog.TQSetMessage(message);
    DialogDriver driver;
    driver.Start(&dialog, c.apply_to_all ? ID_APPLY_TO_ALL_CHECK_BOX : 0, c.button);
    const int answer = dialog.ShowModal();
    EXPECT_EQ(driver.failed(), "");
    EXPECT_EQ(driver.checked(), c.apply_to_all);
    EXPECT_EQ(answer, c.answer);
    EXPECT_EQ(OptionData::data_.apply_to_all_rule, c.rule_after);
  }
}

}  // namespace
