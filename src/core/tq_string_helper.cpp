#include "core/tq_string_helper.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <vector>

#include <glib.h>
#include <wx/strconv.h>

namespace {
// A missing text reads as the empty one, so callers never crash on NULL.
const char* OrEmpty(const char* text) { return text ? text : ""; }

// Calls `visit` on each code point in order until it returns false; the
// result is whether every code point was visited.
template <typename Visit>
bool ForEachCodePoint(const char* text, Visit visit) {
  const char* p = OrEmpty(text);
  const glong count = g_utf8_strlen(p, -1);
  for (glong i = 0; i < count && p; ++i) {
    if (!visit(g_utf8_get_char(p))) return false;
    p = g_utf8_find_next_char(p, nullptr);
  }
  return true;
}

std::vector<unsigned int> CodePoints(const char* text) {
  std::vector<unsigned int> points;
  points.reserve(static_cast<size_t>(g_utf8_strlen(OrEmpty(text), -1)));
  ForEachCodePoint(text, [&points](gunichar c) {
    points.push_back(c);
    return true;
  });
  return points;
}

bool InAsciiRange(gunichar c) { return c >= 32 && c <= 127; }
}  // namespace

bool TQStringHelper::IsAscii(const char* text) {
  return ForEachCodePoint(text, InAsciiRange);
}

bool TQStringHelper::IsCJK(const char* text) {
  return ForEachCodePoint(text,
                          [](gunichar c) { return g_unichar_iswide(c) != 0; });
}

char* TQStringHelper::GetCopy(const char* text, int length) {
  text = OrEmpty(text);
  // Any negative length means the whole text; length + 1 must stay positive.
  if (length < 0) {
    const size_t size = strlen(text) + 1;
    char* copy = static_cast<char*>(malloc(size));
    if (copy) memcpy(copy, text, size);
    return copy;
  }
  const size_t size = static_cast<size_t>(length) + 1;
  char* copy = static_cast<char*>(calloc(size, 1));
  if (copy) strncpy(copy, text, static_cast<size_t>(length));
  return copy;
}

wxString TQStringHelper::FromUnichar(const unsigned int* code_points,
                                     int count) {
  if (count <= 0 || !code_points) return wxString();
  gchar* buffer =
      static_cast<gchar*>(g_malloc0(static_cast<gsize>(count) * 6 + 1));
  gchar* end = buffer;
  for (int i = 0; i < count; ++i) end += g_unichar_to_utf8(code_points[i], end);
  const wxString result(buffer, wxMBConvUTF8(), end - buffer);
  g_free(buffer);
  return result;
}

wxString TQStringHelper::GetCJKAsciiFromUTF8(const char* text, char) {
  const std::vector<unsigned int> points = CodePoints(text);
  return FromUnichar(points.data(), static_cast<int>(points.size()));
}

wxString TQStringHelper::GetAsciiFromUTF8(const char* text, char replacement) {
  const std::vector<unsigned int> points = CodePoints(text);
  gchar* buffer = static_cast<gchar*>(g_malloc0(points.size() + 1));
  for (size_t i = 0; i < points.size(); ++i)
    buffer[i] = InAsciiRange(points[i]) ? static_cast<char>(points[i])
                                        : replacement;
  // The multibyte form is UTF-8 under every locale here (also LANG=C).
  const wxString result = wxString::FromUTF8(buffer, points.size());
  g_free(buffer);
  return result;
}

wxString& TQStringHelper::MakeFileName(wxString& name) {
  // One pass over the text: each refused character becomes a space, which
  // is none of them, so the order of the replacements does not matter. The
  // control characters are refused too: a line break or a tab in a name
  // breaks listings and scripts, and a NUL would end the name early.
  static const wxString kForbidden = "/\\|><?*\":";
  for (wxString::iterator it = name.begin(); it != name.end(); ++it) {
    const wxUint32 point = (*it).GetValue();
    if (point < 32 || point == 127 || kForbidden.find(*it) != wxString::npos) *it = ' ';
  }
  return name;
}

wxString TQStringHelper::MakeFileName(const wxString& name) {
  wxString copy(name);
  return MakeFileName(copy);
}

wxString TQStringHelper::GetTimeFromMilliseconds(
    unsigned long long milliseconds) {
  const unsigned long long s = milliseconds / 1000;
  return wxString::Format("%u:%u:%u", static_cast<unsigned int>(s / 3600),
                          static_cast<unsigned int>((s % 3600) / 60),
                          static_cast<unsigned int>(s % 60));
}

wxString TQStringHelper::MakeEllipsizedText(wxString& text, unsigned int n) {
  const wxScopedCharBuffer utf8 = text.utf8_str();
  const std::vector<unsigned int> points = CodePoints(utf8.data());
  if (points.size() <= n) return text;
  // Too short for dots: just the first n code points.
  if (n < 3) return FromUnichar(points.data(), static_cast<int>(n));
  std::vector<unsigned int> shortened(points.begin(),
                                      points.begin() + (n - 3));
  shortened.insert(shortened.end(), 3, '.');
  return FromUnichar(shortened.data(), static_cast<int>(n));
}

wxString TQStringHelper::MakeMultiLinesText(wxString& text, unsigned int n) {
  const size_t len = text.length();
  if (n == 0 || len <= n) return text;
  wxString result;
  for (size_t k = 0; k < len / n; ++k) {
    result += text.Mid(k * n, n);
    result += "\n";
  }
  if (len % n != 0) result += text.Mid((len / n) * n, len % n);
  return result;
}

namespace {

// "%.2f" of bytes / 2^shift, then `unit`, in the very digits printf gives
// (the quotient is exact in binary, and printf rounds an exact tie to the
// even digit) at a fraction of the wide printf's cost: the picture and
// public lists format one size per row, thousands at a time.
wxString CapacityText(unsigned long long bytes, int shift, const char* unit) {
  const unsigned long long scaled = bytes * 100;  // bytes < 2^53
  unsigned long long hundredths = scaled >> shift;
  const unsigned long long rest = scaled & ((1ULL << shift) - 1);
  const unsigned long long half = 1ULL << (shift - 1);
  if (rest > half || (rest == half && (hundredths & 1))) ++hundredths;
  char text[40];
  snprintf(text, sizeof(text), "%llu.%02llu%s", hundredths / 100, hundredths % 100, unit);
  return wxString::FromAscii(text);
}

}  // namespace

wxString TQStringHelper::GetCapacityFromBytes(unsigned long long bytes) {
  if (bytes == 0) return "0KB";
  // Only from 2^53 on does the double printf is given differ from bytes.
  if (bytes < (1ULL << 53)) {
    if (bytes >= 1073741824ULL) return CapacityText(bytes, 30, "GB");
    if (bytes >= 1048576ULL) return CapacityText(bytes, 20, "MB");
    return CapacityText(bytes, 10, "KB");
  }
  return wxString::Format("%.2fGB", static_cast<double>(bytes) * (1.0 / 1073741824.0));
}
