#ifndef TREVANTO_CORE_TQ_STRING_HELPER_H_
#define TREVANTO_CORE_TQ_STRING_HELPER_H_

#include <wx/string.h>

// Character tests, file-name cleaning, shortening and size/duration texts.
// Every `const char*` argument is UTF-8; counting is by code points.
// Any thread: no state; the export thread uses it for names and texts.
class TQStringHelper {
 public:
  TQStringHelper() = delete;

  // Every code point in 32..127 (true for the empty text).
  static bool IsAscii(const char* text);
  // Every code point East-Asian wide or full-width (true for the empty text).
  static bool IsCJK(const char* text);
  // A malloc'ed, terminated copy of the whole text (length -1) or of at most
  // `length` bytes of it; the caller frees it with free().
  static char* GetCopy(const char* text, int length = -1);
  static wxString FromUnichar(const unsigned int* code_points, int count);
  static wxString GetCJKAsciiFromUTF8(const char* text, char c);
  // Code points 32..127 kept, every other one replaced by `replacement`
  // (an ASCII character; the result is read as UTF-8).
  static wxString GetAsciiFromUTF8(const char* text, char replacement);
  // Replaces each of / \ | > < ? * " : and each control character (0-31
  // and 127) by one space.
  static wxString& MakeFileName(wxString& name);
  static wxString MakeFileName(const wxString& name);
  // "h:m:s" without padding; hours are not wrapped at 24.
  static wxString GetTimeFromMilliseconds(unsigned long long milliseconds);
  // At most n code points; a longer text keeps n-3 and ends with three dots.
  static wxString MakeEllipsizedText(wxString& text, unsigned int n);
  // A line break after every n characters.
  static wxString MakeMultiLinesText(wxString& text, unsigned int n);
  // "1.50GB", "1.00MB", "0.50KB", "0KB".
  static wxString GetCapacityFromBytes(unsigned long long bytes);
};

#endif  // TREVANTO_CORE_TQ_STRING_HELPER_H_
