#ifndef TREVANTO_WINDOW_DIALOG_OPTION_DIALOG_H_
#define TREVANTO_WINDOW_DIALOG_OPTION_DIALOG_H_

#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/event.h>
#include <wx/gdicmn.h>
#include <wx/radiobox.h>
#include <wx/string.h>
#include <wx/textctrl.h>

enum OptionDialogId {
  ID_SELECT_FOLDER_CHECK_BOX = 501,
  ID_SHOW_FINISHED_CHECK_BOX = 502,
  ID_COPY_RULE_RADIO_BOX = 503,
  // The "..." buttons of the eleven folder rows, in row order.
  ID_CHANGE_MUSIC_FOLDER_BUTTON = 504,
  ID_CHANGE_MOVIE_FOLDER_BUTTON = 505,
  ID_CHANGE_TV_SHOW_FOLDER_BUTTON = 506,
  ID_CHANGE_PODCAST_FOLDER_BUTTON = 507,
  ID_CHANGE_AUDIOBOOK_FOLDER_BUTTON = 508,
  ID_CHANGE_BOOK_FOLDER_BUTTON = 509,
  ID_CHANGE_RINGTONE_FOLDER_BUTTON = 510,
  ID_CHANGE_PLAYLIST_FOLDER_BUTTON = 511,
  ID_CHANGE_VOICE_MEMO_FOLDER_BUTTON = 512,
  ID_CHANGE_CAMERA_ROLL_FOLDER_BUTTON = 513,
  ID_CHANGE_PHOTO_FOLDER_BUTTON = 514,
  ID_OPTION_CANCEL_BUTTON = 515,
  ID_OPTION_OK_BUTTON = 516
};

// Edits the saved options of OptionData::data_: it reads the record when it
// is shown and writes it, and the options file, on "OK" only; an options
// file that cannot be written is told, and the record keeps the new values
// for the run. The export folders are read-only fields changed through their
// "..." buttons, shown and stored as native paths. GUI thread only.
class OptionDialog : public wxDialog {
 public:
  OptionDialog(wxWindow* parent, int id, const wxString& title,
               const wxPoint& pos, const wxSize& size);
  ~OptionDialog() override;

  void OnInitDialog(wxInitDialogEvent& event);
  void OnChangeFolderClicked(wxCommandEvent& event);
  void OnOKClicked(wxCommandEvent& event);
  void OnCancelClicked(wxCommandEvent& event);
  // Escape cancels, as the close box does.
  void OnCharHook(wxKeyEvent& event);

  // The number of folder rows.
  static const int kFolderRows = 11;

 private:
  // The folder field of `row` (0 music ... 10 photos), or NULL.
  wxTextCtrl* FolderText(int row) const;

  // Child windows, owned by the dialog.
  wxCheckBox* select_folder_check_box_;
  wxCheckBox* show_finished_check_box_;
  wxRadioBox* copy_rule_radio_box_;
  wxTextCtrl* music_path_text_;
  wxTextCtrl* movie_path_text_;
  wxTextCtrl* tv_show_path_text_;
  wxTextCtrl* podcast_path_text_;
  wxTextCtrl* audiobook_path_text_;
  wxTextCtrl* book_path_text_;
  wxTextCtrl* ringtone_path_text_;
  wxTextCtrl* playlist_path_text_;
  wxTextCtrl* voice_memo_path_text_;
  wxTextCtrl* camera_roll_path_text_;
  wxTextCtrl* photo_path_text_;

  wxDECLARE_EVENT_TABLE();
};

#endif  // TREVANTO_WINDOW_DIALOG_OPTION_DIALOG_H_
