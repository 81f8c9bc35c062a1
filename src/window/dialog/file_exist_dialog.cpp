#include "window/dialog/file_exist_dialog.h"

#include <wx/button.h>
#include <wx/arrstr.h>
#include <wx/tooltip.h>

#include "core/option_data.h"
#include "core/tq_string_helper.h"

namespace {
// The fixed layout: the message's place and the row of the check box and
// buttons below it. The message may use the width up to the dialog's edge,
// less a few pixels: the message is fitted before the dialog is shown, the
// window manager's frame then takes two or so from the client width, and a
// label is a pixel wider than its text.
const int kMargin = 20;
const int kEdgeSlack = 4;
const int kControlRow = 100;
const wxChar kEllipsis[] = wxT("\u2026");
}  // namespace

wxBEGIN_EVENT_TABLE(FileExistDialog, wxDialog)
  EVT_CLOSE(FileExistDialog::OnClose)
  EVT_CHAR_HOOK(FileExistDialog::OnCharHook)
  EVT_BUTTON(ID_SKIP_BUTTON, FileExistDialog::OnSkipButtonClicked)
  EVT_BUTTON(ID_REPLACE_BUTTON, FileExistDialog::OnReplaceButtonClicked)
  EVT_BUTTON(ID_RENAME_BUTTON, FileExistDialog::OnRenameButtonClicked)
wxEND_EVENT_TABLE()

FileExistDialog::FileExistDialog(wxWindow* parent, int id, const wxString& title,
                                 const wxPoint& pos, const wxSize& size)
    : wxDialog(parent, id, title, pos, size, wxCAPTION | wxCLOSE_BOX),
      message_text_(NULL),
      apply_to_all_check_box_(NULL) {
  // Placed absolutely: the layout is fixed and the message is pre-wrapped.
  message_text_ = new wxStaticText(this, -1, wxEmptyString, wxPoint(kMargin, kMargin),
                                   wxDefaultSize, 0);
  apply_to_all_check_box_ =
      new wxCheckBox(this, ID_APPLY_TO_ALL_CHECK_BOX, "Apply to all",
                     wxPoint(20, 100), wxDefaultSize, 0);
  new wxButton(this, ID_SKIP_BUTTON, "Skip", wxPoint(240, 100), wxSize(75, 25), 0);
  new wxButton(this, ID_REPLACE_BUTTON, "Replace", wxPoint(320, 100),
               wxSize(75, 25), 0);
  new wxButton(this, ID_RENAME_BUTTON, "Rename", wxPoint(400, 100),
               wxSize(75, 25), 0);
}

FileExistDialog::~FileExistDialog() {}

void FileExistDialog::TQSetMessage(wxString& message) {
  // As text: an "&" in a file name is no mnemonic.
  message_text_->SetLabelText(message);
}

wxRect FileExistDialog::MessageArea() const {
  const wxSize client = GetClientSize();
  return wxRect(wxPoint(kMargin, kMargin), wxSize(client.x - kMargin - kEdgeSlack, kControlRow - kMargin));
}

bool FileExistDialog::LinesFit(const wxString& lines, const wxSize& room) const {
  // Each line measured with its own characters: a line of ideographs is
  // taller than one of Latin letters.
  int height = 0;
  for (const wxString& line : wxSplit(lines, '\n', 0)) {
    const wxSize extent = message_text_->GetTextExtent(line.empty() ? wxString("Ag") : line);
    if (extent.x > room.x) return false;
    height += extent.y;
  }
  return height <= room.y;
}

wxString FileExistDialog::WrapToWidth(const wxString& text, int width) const {
  wxString lines;
  wxString line;
  for (wxString::const_iterator it = text.begin(); it != text.end(); ++it) {
    const wxString longer = line + *it;
    if (!line.empty() && message_text_->GetTextExtent(longer).x > width) {
      lines += line + "\n";
      line = wxString(*it);
    } else {
      line = longer;
    }
  }
  return lines + line;
}

wxString FileExistDialog::FitMessage(const wxString& message) {
  const wxSize room = MessageArea().GetSize();
  message_text_->UnsetToolTip();
  wxString text = message;
  const wxString by_count = TQStringHelper::MakeMultiLinesText(text, 70);
  if (LinesFit(by_count, room)) return by_count;
  const wxString by_width = WrapToWidth(message, room.x);
  if (LinesFit(by_width, room)) return by_width;

  // Keeps as much of both ends as fits: the folder and the file's name.
  message_text_->SetToolTip(message);
  size_t low = 0, high = message.length();
  wxString best = kEllipsis;
  while (low < high) {
    const size_t keep = (low + high + 1) / 2;
    const size_t head = (keep + 1) / 2;
    const wxString wrapped =
        WrapToWidth(message.Left(head) + kEllipsis + message.Right(keep - head), room.x);
    if (LinesFit(wrapped, room)) {
      low = keep;
      best = wrapped;
    } else {
      high = keep - 1;
    }
  }
  return best;
}

void FileExistDialog::OnClose(wxCloseEvent& event) {
  // The dialog's own close handling ends the modal loop with wxID_CANCEL;
  // the run's rule stays as it is.
  event.Skip();
}

void FileExistDialog::OnCharHook(wxKeyEvent& event) {
  // The toolkit's own Escape looks for a Cancel or OK button; this dialog
  // has neither.
  if (IsEscapeKey(event))
    Close();
  else
    event.Skip();
}

void FileExistDialog::OnSkipButtonClicked(wxCommandEvent& event) {
  Answer(COPY_RULE_SKIP);
}

void FileExistDialog::OnReplaceButtonClicked(wxCommandEvent& event) {
  Answer(COPY_RULE_REPLACE);
}

void FileExistDialog::OnRenameButtonClicked(wxCommandEvent& event) {
  Answer(COPY_RULE_RENAME);
}

void FileExistDialog::Answer(int rule) {
  if (apply_to_all_check_box_->IsChecked())
    OptionData::data_.apply_to_all_rule = rule;
  EndModal(rule);
}
