#include "window/dialog/option_dialog.h"

#include <wx/button.h>
#include <wx/dirdlg.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "app/trevanto_app.h"
#include "core/option_config.h"
#include "core/option_data.h"
#include "core/tq_app_path.h"
#include "platform/desktop/chooser_placement.h"

wxBEGIN_EVENT_TABLE(OptionDialog, wxDialog)
  EVT_INIT_DIALOG(OptionDialog::OnInitDialog)
  EVT_BUTTON(ID_OPTION_OK_BUTTON, OptionDialog::OnOKClicked)
  EVT_BUTTON(ID_OPTION_CANCEL_BUTTON, OptionDialog::OnCancelClicked)
  EVT_CHAR_HOOK(OptionDialog::OnCharHook)
  EVT_BUTTON(ID_CHANGE_MUSIC_FOLDER_BUTTON, OptionDialog::OnChangeFolderClicked)
  EVT_BUTTON(ID_CHANGE_MOVIE_FOLDER_BUTTON, OptionDialog::OnChangeFolderClicked)
  EVT_BUTTON(ID_CHANGE_TV_SHOW_FOLDER_BUTTON, OptionDialog::OnChangeFolderClicked)
  EVT_BUTTON(ID_CHANGE_PODCAST_FOLDER_BUTTON, OptionDialog::OnChangeFolderClicked)
  EVT_BUTTON(ID_CHANGE_AUDIOBOOK_FOLDER_BUTTON, OptionDialog::OnChangeFolderClicked)
  EVT_BUTTON(ID_CHANGE_BOOK_FOLDER_BUTTON, OptionDialog::OnChangeFolderClicked)
  EVT_BUTTON(ID_CHANGE_RINGTONE_FOLDER_BUTTON, OptionDialog::OnChangeFolderClicked)
  EVT_BUTTON(ID_CHANGE_PLAYLIST_FOLDER_BUTTON, OptionDialog::OnChangeFolderClicked)
  EVT_BUTTON(ID_CHANGE_VOICE_MEMO_FOLDER_BUTTON, OptionDialog::OnChangeFolderClicked)
  EVT_BUTTON(ID_CHANGE_CAMERA_ROLL_FOLDER_BUTTON, OptionDialog::OnChangeFolderClicked)
  EVT_BUTTON(ID_CHANGE_PHOTO_FOLDER_BUTTON, OptionDialog::OnChangeFolderClicked)
wxEND_EVENT_TABLE()

namespace {

// The rows are the record's folders in its order.
static_assert(OptionDialog::kFolderRows == OptionData::kFolderCount, "one row per folder");

const char* const kFolderLabels[OptionDialog::kFolderRows] = {
    "Music:",     "Movies:",    "TV Shows:",   "Podcasts:",
    "Audiobooks:", "Books:",    "Ringtones:",  "Playlists:",
    "Voice Memos:", "Camera Roll:", "Photos:"};

// Shows `folder` in `field` scrolled to its end, where the category's own
// folder is, with the whole path as the field's tool tip: a long path does
// not fit the field.
void ShowFolder(wxTextCtrl* field, const wxString& folder) {
  field->ChangeValue(folder);
  field->SetInsertionPointEnd();
  if (folder.empty()) {
    field->UnsetToolTip();
  } else {
    field->SetToolTip(folder);
  }
}

}  // namespace

OptionDialog::OptionDialog(wxWindow* parent, int id, const wxString& title,
                           const wxPoint& pos, const wxSize& size)
    : wxDialog(parent, id, title, pos, size, wxDEFAULT_DIALOG_STYLE),
      select_folder_check_box_(NULL),
      show_finished_check_box_(NULL),
      copy_rule_radio_box_(NULL),
      music_path_text_(NULL),
      movie_path_text_(NULL),
      tv_show_path_text_(NULL),
      podcast_path_text_(NULL),
      audiobook_path_text_(NULL),
      book_path_text_(NULL),
      ringtone_path_text_(NULL),
      playlist_path_text_(NULL),
      voice_memo_path_text_(NULL),
      camera_roll_path_text_(NULL),
      photo_path_text_(NULL) {
  wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
  SetSizer(sizer);

  sizer->AddSpacer(20);
  select_folder_check_box_ =
      new wxCheckBox(this, ID_SELECT_FOLDER_CHECK_BOX,
                     "Show select export folder dialog box");
  sizer->Add(select_folder_check_box_, 0, wxLEFT | wxRIGHT, 20);
  sizer->AddSpacer(10);
  show_finished_check_box_ = new wxCheckBox(this, ID_SHOW_FINISHED_CHECK_BOX,
                                            "Show export finished message box");
  sizer->Add(show_finished_check_box_, 0, wxLEFT | wxRIGHT, 20);
  sizer->AddSpacer(20);

  const wxString rules[] = {"Ask me", "Rename", "Replace", "Skip"};
  copy_rule_radio_box_ =
      new wxRadioBox(this, ID_COPY_RULE_RADIO_BOX, "Copy Rule(if exist)",
                     wxDefaultPosition, wxDefaultSize, 4, rules, 4,
                     wxRA_SPECIFY_COLS);
  sizer->Add(copy_rule_radio_box_, 0, wxLEFT | wxRIGHT, 20);
  sizer->AddSpacer(20);

  sizer->Add(new wxStaticText(this, wxID_ANY, "Change export folder:"), 0,
             wxLEFT | wxRIGHT, 20);
  sizer->AddSpacer(10);

  wxTextCtrl** const fields[kFolderRows] = {
      &music_path_text_,      &movie_path_text_,    &tv_show_path_text_,
      &podcast_path_text_,    &audiobook_path_text_, &book_path_text_,
      &ringtone_path_text_,   &playlist_path_text_, &voice_memo_path_text_,
      &camera_roll_path_text_, &photo_path_text_};
  wxFlexGridSizer* folders = new wxFlexGridSizer(3, 0, 0);
  for (int row = 0; row < kFolderRows; ++row) {
    // At its own height and centred on the row: a label as tall as the
    // field draws its text at the top, above the field's text.
    folders->Add(new wxStaticText(this, wxID_ANY, kFolderLabels[row]), 0,
                 wxALIGN_CENTER_VERTICAL);
    *fields[row] = new wxTextCtrl(this, wxID_ANY, wxEmptyString,
                                  wxDefaultPosition, wxSize(220, 23),
                                  wxTE_READONLY);
    folders->Add(*fields[row], 0, wxLEFT | wxRIGHT, 5);
    folders->Add(new wxButton(this, ID_CHANGE_MUSIC_FOLDER_BUTTON + row, "...",
                              wxDefaultPosition, wxSize(30, 23),
                              wxBU_EXACTFIT));
  }
  sizer->Add(folders, 0, wxLEFT | wxRIGHT, 20);
  sizer->AddSpacer(20);

  wxGridSizer* buttons = new wxGridSizer(2, 0, 10);
  buttons->Add(new wxButton(this, ID_OPTION_CANCEL_BUTTON, "Cancel"));
  buttons->Add(new wxButton(this, ID_OPTION_OK_BUTTON, "OK"));
  sizer->Add(buttons, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT, 20);
  sizer->AddSpacer(20);

  sizer->Fit(this);
  sizer->SetSizeHints(this);
}

OptionDialog::~OptionDialog() {}

wxTextCtrl* OptionDialog::FolderText(int row) const {
  wxTextCtrl* const fields[kFolderRows] = {
      music_path_text_,      movie_path_text_,    tv_show_path_text_,
      podcast_path_text_,    audiobook_path_text_, book_path_text_,
      ringtone_path_text_,   playlist_path_text_, voice_memo_path_text_,
      camera_roll_path_text_, photo_path_text_};
  return row >= 0 && row < kFolderRows ? fields[row] : NULL;
}

void OptionDialog::OnInitDialog(wxInitDialogEvent& event) {
  const OptionConfig& options = OptionData::data_;
  select_folder_check_box_->SetValue(options.select_folder);
  show_finished_check_box_->SetValue(options.show_finished);
  // A rule from a hand-edited file that names no choice shows as "Ask me".
  copy_rule_radio_box_->SetSelection(
      OptionData::ValidCopyRule(static_cast<unsigned long long>(options.copy_rule)));
  // Native paths as they are: a backslash is an ordinary file-name character.
  for (int row = 0; row < kFolderRows; ++row)
    ShowFolder(FolderText(row), options.*OptionData::Folder(row));
}

void OptionDialog::OnChangeFolderClicked(wxCommandEvent& event) {
  wxTextCtrl* field = FolderText(event.GetId() - ID_CHANGE_MUSIC_FOLDER_BUTTON);
  if (field == NULL) return;
  wxString folder = field->GetValue();
  // The main frame: the dialog opens over it.
  wxWindow* frame = GetParent();
  wxDirDialog chooser(frame, "Select export folder", folder, 0, wxDefaultPosition,
                      wxDefaultSize);
  chooser.Centre(wxBOTH);
  // On the screen whatever the toolkit's own size for it.
  ChooserPlacement::FitOnDisplay(&chooser, frame);
  if (chooser.ShowModal() == wxID_OK) folder = chooser.GetPath();
  ShowFolder(field, folder);
}

void OptionDialog::OnOKClicked(wxCommandEvent& event) {
  OptionConfig& options = OptionData::data_;
  options.select_folder = select_folder_check_box_->GetValue();
  options.show_finished = show_finished_check_box_->GetValue();
  options.copy_rule = copy_rule_radio_box_->GetSelection();
  for (int row = 0; row < kFolderRows; ++row)
    options.*OptionData::Folder(row) = FolderText(row)->GetValue();
  // A file that could not be written would bring the old options back at the
  // next start without a word; the user hears it now, while the new ones
  // still hold.
  if (!OptionData::SaveOptionConfigToFile())
    wxMessageBox("The options could not be saved to \"" + TQAppPath::GetOptionsFilePath() +
                     "\". They apply until the program is closed.",
                 wxEmptyString, wxOK | wxICON_ERROR, this);
  Close(false);
}

void OptionDialog::OnCancelClicked(wxCommandEvent& event) { Close(false); }

void OptionDialog::OnCharHook(wxKeyEvent& event) {
  // The toolkit's own Escape clicks a Cancel button of the standard id
  // only. Naming this dialog's Cancel for it would not do: Cancel closes
  // the dialog, and the close handling clicks the named button again.
  if (IsEscapeKey(event))
    Close(false);
  else
    event.Skip();
}
