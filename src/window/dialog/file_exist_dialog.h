#ifndef TREVANTO_WINDOW_DIALOG_FILE_EXIST_DIALOG_H_
#define TREVANTO_WINDOW_DIALOG_FILE_EXIST_DIALOG_H_

#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/event.h>
#include <wx/gdicmn.h>
#include <wx/stattext.h>
#include <wx/string.h>

enum FileExistDialogId {
  ID_FILE_EXIST_DIALOG = 401,
  ID_APPLY_TO_ALL_CHECK_BOX = 402,
  ID_SKIP_BUTTON = 403,
  ID_REPLACE_BUTTON = 404,
  ID_RENAME_BUTTON = 405
};

// The question asked when an export's destination already exists and no
// rule decides. ShowModal() returns the chosen CopyRule (1 rename, 2
// replace, 3 skip), or wxID_CANCEL for the close box. With "Apply to all"
// checked a button's rule also becomes the running export's rule.
// GUI thread only: shown from the tool bar's answer to
// ID_SHOW_FILE_EXIST_DIALOG while the export thread waits for it.
class FileExistDialog : public wxDialog {
 public:
  FileExistDialog(wxWindow* parent, int id, const wxString& title,
                  const wxPoint& pos, const wxSize& size);
  ~FileExistDialog() override;

  // Shown as given: the caller breaks the lines.
  void TQSetMessage(wxString& message);

  // `message` broken into lines that fit the message area (from the
  // message's place to the dialog's right edge, above the check box and the
  // buttons): lines of 70
  // characters when those fit, else as many characters as fit on each
  // line. A message too long even then loses its middle to an ellipsis, and
  // the whole of it becomes the message's tool tip.
  wxString FitMessage(const wxString& message);
  // The room of the message, in client coordinates.
  wxRect MessageArea() const;

  void OnClose(wxCloseEvent& event);
  // Escape answers as the close box does.
  void OnCharHook(wxKeyEvent& event);
  void OnSkipButtonClicked(wxCommandEvent& event);
  void OnReplaceButtonClicked(wxCommandEvent& event);
  void OnRenameButtonClicked(wxCommandEvent& event);

 private:
  void Answer(int rule);
  // `text` broken by width alone, as many characters on each line as fit.
  wxString WrapToWidth(const wxString& text, int width) const;
  // Whether the lines, as the message shows them, fit `room`.
  bool LinesFit(const wxString& lines, const wxSize& room) const;

  // Child windows, owned by the dialog.
  wxStaticText* message_text_;
  wxCheckBox* apply_to_all_check_box_;

  wxDECLARE_EVENT_TABLE();
};

#endif  // TREVANTO_WINDOW_DIALOG_FILE_EXIST_DIALOG_H_
