#ifndef TREVANTO_CORE_STRING_UTIL_H_
#define TREVANTO_CORE_STRING_UTIL_H_

#include <wx/string.h>

// Any thread: no state.
class StringUtil {
 public:
  StringUtil() = default;
  virtual ~StringUtil() = default;

  // Whether the text has the shape of an e-mail address: name@host.domain.
  static bool CheckEmail(const wxString& text);
};

#endif  // TREVANTO_CORE_STRING_UTIL_H_
