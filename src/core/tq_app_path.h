#ifndef TREVANTO_CORE_TQ_APP_PATH_H_
#define TREVANTO_CORE_TQ_APP_PATH_H_

#include <wx/string.h>

// Folders and files of the program, with "/" separators. Folders that must
// exist are created on each call.
// Any thread (the workers ask for the temporary directory), apart from
// OverrideUrlFilePath.
class TQAppPath {
 public:
  TQAppPath() = delete;

  static wxString GetCorporation();
  static wxString GetProductAlias();
  static wxString GetWholeProductAlias();
  static wxString GetDataDir();
  static wxString GetTemporaryDir();
  static wxString GetOptionsFilePath();
  // The name of the options folder in the temporary directory, which also
  // holds one working folder per device id: no device id may take it.
  static wxString GetOptionsFolderName();
  static wxString GetExecutionDir();
  static wxString GetAppDir();
  static wxString WinGetThemesDir();
  static wxString GetThemesDir();
  static wxString WinGetUrlFilePath();
  static wxString GetUrlFilePath();
  // Makes GetUrlFilePath() answer `path` (tests: a URL file of their own);
  // an empty path gives the install's file again. GUI thread only.
  static void OverrideUrlFilePath(const wxString& path);
  static wxString MacGetThemesDir();
  static wxString MacGetUrlFilePath();
};

#endif  // TREVANTO_CORE_TQ_APP_PATH_H_
