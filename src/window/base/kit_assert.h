#ifndef TREVANTO_WINDOW_BASE_KIT_ASSERT_H_
#define TREVANTO_WINDOW_BASE_KIT_ASSERT_H_

#include <wx/debug.h>
#include <wx/string.h>

// The kit's consistency checks: report "Class::Method():condition failed"
// through the toolkit's assertion handler, then carry on.
// GUI thread only, like the kit that uses them.
#define TQ_KIT_CHECK(condition, where)                                  \
  do {                                                                  \
    if (!(condition))                                                   \
      wxFAIL_MSG(wxString(where) + ":" + wxString(#condition) + " failed"); \
  } while (0)

// The same, with the condition's text given by the caller (for conditions
// whose source form differs from the reported one).
#define TQ_KIT_CHECK_TEXT(condition, where, text)                        \
  do {                                                                  \
    if (!(condition)) wxFAIL_MSG(wxString(where) + ":" + (text) + " failed"); \
  } while (0)

#endif  // TREVANTO_WINDOW_BASE_KIT_ASSERT_H_
