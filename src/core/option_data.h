#ifndef TREVANTO_CORE_OPTION_DATA_H_
#define TREVANTO_CORE_OPTION_DATA_H_

#include "core/option_config.h"

// Owner of the options record and of the options file.
// data_ has no lock: the GUI thread writes it, the export thread only reads
// the two rules while it runs (see the file-exists handshake).
class OptionData {
 public:
  OptionData() = delete;

  // Defaults, then whatever the options file holds. Called once at start-up.
  static bool Init();
  // Default flags and rule; the default folders under the data directory,
  // created when missing.
  static void SetOptionConfigDefault();
  // Takes over the values of the options file, if there is a readable one.
  static void FillOptionConfigFromFile();
  // Writes the options file whole or not at all (a crash or a failed write
  // never leaves half a file); true once it is written. On false the old
  // file, if any, is as it was.
  static bool SaveOptionConfigToFile();

  // `rule` when it names a copy rule, else COPY_RULE_ASK_ME, so that a
  // hand-edited value can never select an unknown action.
  static int ValidCopyRule(unsigned long long rule);

  // The export folders of the record, in record, file, dialog and menu
  // order (music first, photos last); `index` from 0 to kFolderCount - 1.
  static const int kFolderCount = 11;
  static wxString OptionConfig::*Folder(int index);

  static OptionConfig data_;
};

#endif  // TREVANTO_CORE_OPTION_DATA_H_
