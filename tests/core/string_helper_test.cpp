/*
 * Checks the string helpers and the e-mail check against tables of cases, each row under
 * SCOPED_TRACE so a failing row names its input. Before any test runs, a global gtest environment
 * switches the process to the locale the environment variables name. Input is built from UTF-8
 * with U and read back with Utf8, so the expected bytes do not depend on that locale. Capacity
 * texts are also compared with a printf-based reference over long generated runs of sizes.
 */
#include <locale.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/string_util.h"
#include "core/tq_string_helper.h"
#include "trevanto_test.h"

namespace {
// Non-ASCII literals are spelled in UTF-8 and converted explicitly, so the
// test means the same under every locale.
wxString U(const char* utf8) { return wxString::FromUTF8(utf8); }
// Whole, NUL bytes included.
wxString U(const std::string& utf8) { return wxString::FromUTF8(utf8.data(), utf8.size()); }
// Gives the result as UTF-8 bytes so it can be compared with the UTF-8 literals in the tables;
// building from utf8_str stops at the first NUL byte.
std::string Utf8(const wxString& s) { return std::string(s.utf8_str()); }

// Runs every test in the locale the environment names (also LANG=C), as the
// program does once the toolkit has started.
class LocaleFromEnvironment : public ::testing::Environment {
 public:
  // An empty locale name makes setlocale take the locale from LC_ALL, LC_* or LANG.
  void SetUp() override { setlocale(LC_ALL, ""); }
};
// gtest owns the environment object; this constant exists so that registration runs during static
// initialization, before any test.
const ::testing::Environment* const kLocale =
    ::testing::AddGlobalTestEnvironment(new LocaleFromEnvironment);

class StringHelperTest : public TrevantoTest {};

TEST_F(StringHelperTest, CharacterClasses) {
  struct Case {
    const char* text;
    bool ascii;
    bool cjk;
  } const cases[] = {
      {"", true, true},
      {"Hello, World ~", true, false},
      {"tab\there", false, false},
      {"line\nfeed", false, false},
      {"ends in DEL\x7f", true, false},
      {"caf\xc3\xa9", false, false},                       // é
      {"\xe6\xbc\xa2\xe5\xad\x97", false, true},           // 漢字
      {"\xef\xbc\xa1\xef\xbc\xa2", false, true},           // full-width ＡＢ
      {"\xe6\xbc\xa2\xe5\xad\x97" "a", false, false},      // last one narrow
      {"a\xe6\xbc\xa2\xe5\xad\x97", false, false},         // first one narrow
      {"\xe6\xbc\xa2" "\xef\xbd\xb1", false, false},       // half-width kana
  };
  // By these rows, IsAscii rejects control bytes below space (tab, newline) but accepts DEL, and
  // IsCJK holds only when every character is wide, so one narrow character at either end, or
  // half-width kana, makes it false; the empty text passes both.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.ascii, TQStringHelper::IsAscii(c.text));
    EXPECT_EQ(c.cjk, TQStringHelper::IsCJK(c.text));
  }
}

TEST_F(StringHelperTest, GetCopy) {
  struct Case {
    const char* text;
    int length;
    const char* expected;
  } const cases[] = {
      {"abc", -1, "abc"}, {"abc", 2, "ab"},  {"abc", 0, ""},
      {"abc", 10, "abc"},  // stops at the source's terminator
      {"", -1, ""},        {"abc", -7, "abc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + "/" + std::to_string(c.length));
    // The copy is a new heap buffer released with free. A negative length copies the whole text,
    // and a length past the end stops at the terminator.
    char* copy = TQStringHelper::GetCopy(c.text, c.length);
    ASSERT_NE(nullptr, copy);
    EXPECT_NE(c.text, copy);
    EXPECT_STREQ(c.expected, copy);
    free(copy);
  }
}

TEST_F(StringHelperTest, CodePointConversions) {
  // The four points take one, two, three and four UTF-8 bytes; the last lies outside the BMP.
  const unsigned int points[] = {'A', 0xe9, 0x6f22, 0x1f600};
  EXPECT_EQ(U("A\xc3\xa9\xe6\xbc\xa2\xf0\x9f\x98\x80"),
            TQStringHelper::FromUnichar(points, 4));
  EXPECT_EQ("A", TQStringHelper::FromUnichar(points, 1));
  EXPECT_EQ("", TQStringHelper::FromUnichar(points, 0));
  // A count of zero or below gives an empty string rather than reading the array.
  EXPECT_EQ("", TQStringHelper::FromUnichar(points, -1));

  const char* mixed = "a\xc3\xa9" "b\xe6\xbc\xa2\t~\x7f";
  EXPECT_EQ(U(mixed), TQStringHelper::GetCJKAsciiFromUTF8(mixed, '?'));
  // Each character IsAscii would refuse, the tab included, becomes one '?': é, 漢 and the tab give
  // the three question marks, while DEL is kept.
  EXPECT_EQ("a?b??~\x7f", TQStringHelper::GetAsciiFromUTF8(mixed, '?'));
  EXPECT_EQ("", TQStringHelper::GetAsciiFromUTF8("", '?'));
}

TEST_F(StringHelperTest, MakeFileName) {
  struct Case {
    std::string name;
    std::string expected;
  } const cases[] = {
      {"AC/DC: Live?", "AC DC  Live "},
      {"a.b", "a.b"},
      {"//x\\\\", "  x  "},  // every occurrence, not only the first
      {"|><?*\":/\\", "         "},
      {"  trailing dots... ", "  trailing dots... "},  // nothing else changes
      {"caf\xc3\xa9/\xe6\xbc\xa2", "caf\xc3\xa9 \xe6\xbc\xa2"},
      // Control characters, as the refused ones: each becomes one space.
      {"line\nbreak\ttab", "line break tab"},
      {"\x01" "a\x1f" "b\x7f", " a b "},
      {"cr\r\n\x1b[0m", "cr   [0m"},
      {std::string("a\0b", 3), "a b"},
      // Neighbours of the control characters stay.
      {" ~\xc2\xa0" "\xc3\xbf", " ~\xc2\xa0" "\xc3\xbf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    wxString name = U(c.name);
    const wxString original = name;
    // The const overload returns a changed copy and leaves its argument alone; the non-const
    // overload edits in place and returns the same object.
    EXPECT_EQ(U(c.expected), TQStringHelper::MakeFileName(original));
    EXPECT_EQ(U(c.name), original);
    wxString& same = TQStringHelper::MakeFileName(name);
    EXPECT_EQ(&name, &same);
    EXPECT_EQ(U(c.expected), name);
    // Each refused character becomes exactly one space, so the length never changes.
    EXPECT_EQ(original.length(), name.length());
  }
}

TEST_F(StringHelperTest, GetTimeFromMilliseconds) {
  struct Case {
    unsigned long long ms;
    const char* expected;
  } const cases[] = {
      {0, "0:0:0"},
      {999, "0:0:0"},
      {(3 * 60 + 5) * 1000ULL, "0:3:5"},
      {(3600 + 2 * 60 + 3) * 1000ULL + 999, "1:2:3"},  // dropped, not rounded
      {(25 * 3600 + 60 + 1) * 1000ULL, "25:1:1"},      // no wrap at 24
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ms);
    // Hours, minutes and seconds are printed without zero padding, and leftover milliseconds are
    // dropped.
    EXPECT_EQ(c.expected, TQStringHelper::GetTimeFromMilliseconds(c.ms));
  }
}

TEST_F(StringHelperTest, MakeEllipsizedText) {
  // With 30 CJK characters and n of 25 the result is 22 characters plus "...", so the dots count
  // as three of n and wide characters count as one each; n of 2 or less cuts without dots, and n
  // of 3 leaves only the dots.
  std::string wide30, wide22;
  for (int i = 0; i < 30; ++i) wide30 += "\xe6\xbc\xa2";
  for (int i = 0; i < 22; ++i) wide22 += "\xe6\xbc\xa2";
  struct Case {
    std::string text;
    unsigned int n;
    std::string expected;
  } const cases[] = {
      {"abcde", 5, "abcde"},
      {"abcdef", 5, "ab..."},
      {"Abcdefg", 5, "Ab..."},
      {"abcdef", 3, "..."},
      {"abcdef", 2, "ab"},
      {"abcdef", 1, "a"},
      {"abcdef", 0, ""},
      {"", 0, ""},
      {wide30, 25, wide22 + "..."},
      {wide30, 30, wide30},
      // Counted by code points: an emoji outside the BMP is one.
      {"\xf0\x9f\x98\x80\xf0\x9f\x98\x80\xf0\x9f\x98\x80" "abc", 6,
       "\xf0\x9f\x98\x80\xf0\x9f\x98\x80\xf0\x9f\x98\x80" "abc"},
      {"\xf0\x9f\x98\x80\xf0\x9f\x98\x80\xf0\x9f\x98\x80" "abc", 5,
       "\xf0\x9f\x98\x80\xf0\x9f\x98\x80..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + "/" + std::to_string(c.n));
    wxString text = U(c.text.c_str());
    EXPECT_EQ(c.expected, Utf8(TQStringHelper::MakeEllipsizedText(text, c.n)));
    // The text passed in is left unchanged.
    EXPECT_EQ(U(c.text.c_str()), text);
  }
}

TEST_F(StringHelperTest, MakeMultiLinesText) {
  struct Case {
    const char* text;
    unsigned int n;
    const char* expected;
  } const cases[] = {
      {"abcdefg", 3, "abc\ndef\ng"},
      {"abcdef", 3, "abc\ndef\n"},
      {"abc", 3, "abc"},
      {"abcdefg", 0, "abcdefg"},
      {"a b c d", 2, "a \nb \nc \nd"},  // breaks ignore word boundaries
      {"", 3, ""},
  };
  // A newline follows every full run of n characters, the last run included ("abcdef", 3 ends in a
  // newline); an n of 0 leaves the text whole.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    wxString text = c.text;
    EXPECT_EQ(c.expected, TQStringHelper::MakeMultiLinesText(text, c.n));
    EXPECT_EQ(c.text, text);
  }
}

TEST_F(StringHelperTest, GetCapacityFromBytes) {
  struct Case {
    unsigned long long bytes;
    const char* expected;
  } const cases[] = {
      {0, "0KB"},
      {1, "0.00KB"},
      {512, "0.50KB"},
      {1048575, "1024.00KB"},
      {1048576, "1.00MB"},
      {1073741823, "1024.00MB"},  // rounded, never truncated to 1023.99
      {1073741824, "1.00GB"},
      {1610612736, "1.50GB"},
      {5497558138880ULL, "5120.00GB"},  // no terabyte row
  };
  // Zero prints "0KB" with no decimals; any other size gets two decimals in the largest of KB, MB
  // or GB whose threshold it reaches. 1048575 bytes is 1023.999 KB, which rounds to 1024.00KB
  // while still below the MB threshold.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(c.expected, TQStringHelper::GetCapacityFromBytes(c.bytes));
  }
}

// The sizes come in the digits printf makes of the size in KB, MB or GB,
// ties (a size of exactly x.xx5 units) included, over whole runs of sizes.
TEST_F(StringHelperTest, GetCapacityFromBytesGivesPrintfsDigits) {
  const auto printf_text = [](unsigned long long bytes) -> wxString {
    const double b = static_cast<double>(bytes);
    // The reciprocals of powers of two are exact in double, so multiplying gives the same quotient
    // as dividing would.
    if (bytes >= 1073741824ULL) return wxString::Format("%.2fGB", b * (1.0 / 1073741824.0));
    if (bytes >= 1048576ULL) return wxString::Format("%.2fMB", b * (1.0 / 1048576.0));
    if (bytes > 0) return wxString::Format("%.2fKB", b * (1.0 / 1024.0));
    return wxString::Format("%dKB", 0);
  };
  std::vector<unsigned long long> sizes;
  for (unsigned long long b = 0; b < 300000; ++b) sizes.push_back(b);
  // Exactly half a hundredth over: 2^(shift - 3) times an odd number.
  for (int shift : {10, 20, 30})
    for (unsigned long long odd = 1; odd < 20000; odd += 2) sizes.push_back(odd << (shift - 3));
  // Every size within 5000 bytes of the MB threshold, where the unit changes.
  for (unsigned long long b = 1048576ULL - 5000; b < 1048576ULL + 5000; ++b) sizes.push_back(b);
  for (unsigned long long b = 1073741824ULL - 5000; b < 1073741824ULL + 5000; ++b)
    sizes.push_back(b);
  // Each step roughly triples b, which covers every magnitude up to 2^62 with a few dozen sizes.
  for (unsigned long long b = 1; b < (1ULL << 62); b = b * 3 + 7) sizes.push_back(b);
  // From 2^53 on, not every integer has a double, so the conversion to double itself rounds.
  for (int up = -3; up <= 3; ++up) sizes.push_back((1ULL << 53) + up);
  sizes.push_back(~0ULL);
  int differ = 0;
  for (unsigned long long b : sizes) {
    if (TQStringHelper::GetCapacityFromBytes(b) == printf_text(b)) continue;
    // Only the first five mismatches are reported, so that a broad failure does not flood the
    // output.
    if (++differ <= 5)
      ADD_FAILURE() << b << ": " << TQStringHelper::GetCapacityFromBytes(b) << " for "
                    << printf_text(b);
  }
  EXPECT_EQ(differ, 0);
}

TEST_F(StringHelperTest, CheckEmail) {
  struct Case {
    const char* text;
    bool valid;
  } const cases[] = {
      {"user@example.com", true},
      {"first.last@mail.example.org", true},
      {"userexample.com", false},
      {"@example.com", false},
      {"user@example.", false},
      {"user@example", false},
      {"user@@example.com", true},  // only the name part excludes "@"
      {"", false},
  };
  // By these rows, a valid address needs a non-empty name before the '@' and a dot followed by at
  // least one character after it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.valid, StringUtil::CheckEmail(c.text));
  }
}
}  // namespace
