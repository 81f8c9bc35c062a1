#ifndef TREVANTO_CORE_OPTION_CONFIG_H_
#define TREVANTO_CORE_OPTION_CONFIG_H_

#include <wx/string.h>

// What to do when an export's target file exists.
enum CopyRule {
  COPY_RULE_ASK_ME = 0,
  COPY_RULE_RENAME = 1,
  COPY_RULE_REPLACE = 2,
  COPY_RULE_SKIP = 3,
};

// The user's options; folders use "/" separators.
// Its one live copy, OptionData::data_, is written on the GUI thread; a
// running export thread reads copy_rule and apply_to_all_rule only.
struct OptionConfig {
  bool select_folder = true;
  bool show_finished = false;
  int copy_rule = COPY_RULE_ASK_ME;
  // The "Apply to all" answer of the running export (0 = none); never stored.
  int apply_to_all_rule = COPY_RULE_ASK_ME;
  wxString music_path;
  wxString movie_path;
  wxString tv_show_path;
  wxString podcast_path;
  wxString audiobook_path;
  wxString book_path;
  wxString ringtone_path;
  wxString playlist_path;
  wxString voice_memo_path;
  wxString camera_roll_path;
  wxString photo_path;
};

#endif  // TREVANTO_CORE_OPTION_CONFIG_H_
