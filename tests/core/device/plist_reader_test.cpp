/*
 * Tests PlistReader's getters on property-list trees built in memory or parsed from XML snippets
 * with the plist library: text keys, unsigned numbers, and the "item" array with its elements.
 * Each test works in a fresh dictionary that the fixture creates before the test and frees after
 * it. Wrong node types, missing keys, NULL trees and bad UTF-8 must come back as an empty string,
 * zero or null rather than fail. The NUL-byte cases run each read in a child process first, so an
 * abort fails one case instead of the whole run.
 */
#include <stdint.h>

#include <string>

#include <plist/plist.h>

#include "child_run.h"
#include "core/device/plist_reader.h"
#include "trevanto_test.h"

namespace {

class PlistReaderTest : public TrevantoTest {
 protected:
  // Values set into dict_ belong to it from then on, so the one plist_free in TearDown releases
  // all of them; a node the test never adds, like the arrays below, the test frees itself.
  void SetUp() override { dict_ = plist_new_dict(); }
  void TearDown() override {
    plist_free(dict_);
    TrevantoTest::TearDown();
  }
  plist_t dict_;
};

TEST_F(PlistReaderTest, TextKeysReadAsUtf8OrEmpty) {
  struct Case {
    const char* what;
    plist_t value;  // NULL: key left out
    const char* expected_utf8;
  };
  // Well-formed UTF-8 reads back exactly as written; a missing key, a node that is no string, or
  // bytes that are not well-formed UTF-8 all read as empty text, never as a partly decoded string.
  const Case cases[] = {
      {"ascii", plist_new_string("Song 1"), "Song 1"},
      {"non-ascii", plist_new_string("Caf\xc3\xa9: \xe6\x9d\xb1/x"), "Café: 東/x"},
      {"empty", plist_new_string(""), ""},
      {"missing", NULL, ""},
      {"integer", plist_new_uint(5), ""},
      {"array", plist_new_array(), ""},
      {"invalid byte", plist_new_string("ab\xff" "cd"), ""},
      {"truncated sequence", plist_new_string("\xe6\x9d"), ""},
      {"overlong slash", plist_new_string("\xc0\xaf"), ""},
      {"surrogate", plist_new_string("\xed\xa0\x80"), ""},
  };
  for (const Case& c : cases) {
    // The "k-" prefix plus the case name gives each case its own key, so no case overwrites or
    // reads another's value.
    const std::string key = std::string("k-") + c.what;
    // A missing case sets nothing, so the lookup below finds no such key.
    if (c.value) plist_dict_set_item(dict_, key.c_str(), c.value);
    EXPECT_EQ(PlistReader::GetString(dict_, key.c_str()),
              wxString::FromUTF8(c.expected_utf8))
        << c.what;
  }
  // A NULL tree and a tree that is an array instead of a dictionary both give empty text.
  EXPECT_EQ(PlistReader::GetString(NULL, "k-ascii"), "");
  plist_t array = plist_new_array();
  EXPECT_EQ(PlistReader::GetString(array, "k-ascii"), "");
  plist_free(array);
}

// The property-list library keeps a NUL byte of a <string> in the text it
// hands out (its copying getter then aborts the process); the reader keeps
// what stands before it.
TEST_F(PlistReaderTest, TextHoldingANulByteReadsAsThePartBeforeIt) {
  struct Case {
    const char* what;
    std::string content;  // of the <string> element
    const char* expected_utf8;
  };
  const Case cases[] = {
      {"in the middle", std::string("Anna\0's phone", 13), "Anna"},
      {"first", std::string("\0Anna", 5), ""},
      {"last", std::string("Anna\0", 5), "Anna"},
      {"two", std::string("a\0b\0c", 5), "a"},
      {"after non-ASCII text", std::string("Caf\xc3\xa9\0x", 7), "Café"},
      {"before bytes that are no UTF-8", std::string("ok\0\xff\xfe", 5), "ok"},
      {"after bytes that are no UTF-8", std::string("\xff\0ok", 4), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The text goes through the library's XML parser, because only that path yields a <string>
    // node holding the NUL byte.
    const std::string xml = "<string>" + c.content + "</string>";
    plist_t node = NULL;
    // The length is passed explicitly so the NUL inside the content does not cut the input short;
    // a parse failure leaves node NULL, which the next line stops on.
    plist_from_xml(xml.data(), static_cast<uint32_t>(xml.size()), &node);
    ASSERT_NE(node, nullptr);
    // Every case uses the key "name", so setting it again replaces the previous case's node inside
    // dict_.
    plist_dict_set_item(dict_, "name", node);
    // First where an abort takes only a child down.
    const std::string ended = RunInChild([this] {
      // The read's result is thrown away; only whether the child returns normally, reported as
      // "exit 0", matters here.
      PlistReader::GetString(dict_, "name");
      return 0;
    });
    EXPECT_EQ(ended, "exit 0");
    // The values are compared in this process only after the child survived, so an abort can never
    // end the test run itself.
    if (ended == "exit 0") {
      EXPECT_EQ(PlistReader::GetString(dict_, "name"), wxString::FromUTF8(c.expected_utf8));
      // The node-level getter must cut the text at the same NUL as the keyed getter.
      EXPECT_EQ(PlistReader::GetStringValue(PlistReader::GetNode(dict_, "name")),
                wxString::FromUTF8(c.expected_utf8));
    }
  }
}

// The integer node the library reads from `text`, as it reads a device's.
plist_t Integer(const std::string& text) {
  // The XML route matters for values from 2^63 up, which a node built in memory would hold as
  // negative; a failed parse returns NULL.
  const std::string xml = "<integer>" + text + "</integer>";
  plist_t node = NULL;
  plist_from_xml(xml.data(), static_cast<uint32_t>(xml.size()), &node);
  return node;
}

TEST_F(PlistReaderTest, NumberKeysReadAsUnsignedOrZero) {
  plist_dict_set_item(dict_, "size", plist_new_uint(1048576));
  // Large values as a file holds them: the library keeps a number built in
  // memory from 2^63 on as a negative one.
  plist_dict_set_item(dict_, "big", Integer("18446744073709551615"));
  plist_dict_set_item(dict_, "negative", Integer("-1"));
  plist_dict_set_item(dict_, "text", plist_new_string("12"));
  plist_dict_set_item(dict_, "real", plist_new_real(3.5));
  plist_dict_set_item(dict_, "flag", plist_new_bool(1));
  EXPECT_EQ(PlistReader::GetUInt(dict_, "size"), 1048576u);
  // The largest 64-bit value must come back whole, not as zero or wrapped round.
  EXPECT_EQ(PlistReader::GetUInt(dict_, "big"), UINT64_MAX);
  // Every node that is not a non-negative integer, and a missing key, reads as 0.
  for (const char* key : {"negative", "text", "real", "flag", "missing"})
    EXPECT_EQ(PlistReader::GetUInt(dict_, key), 0u) << key;
  EXPECT_EQ(PlistReader::GetUInt(NULL, "size"), 0u);
}

TEST_F(PlistReaderTest, ItemArraysAndElements) {
  plist_t items = plist_new_array();
  plist_t first = plist_new_dict();
  plist_dict_set_item(first, "title", plist_new_string("one"));
  plist_array_append_item(items, first);
  // The second element is a plain string, so index 1 stands for an array element that is no
  // dictionary.
  plist_array_append_item(items, plist_new_string("not a dict"));
  plist_dict_set_item(dict_, "item", items);

  // GetItems hands back the very node stored under "item", compared here by pointer.
  EXPECT_EQ(PlistReader::GetItems(dict_), items);
  EXPECT_EQ(PlistReader::GetItemCount(dict_), 2u);
  EXPECT_EQ(PlistReader::GetString(PlistReader::GetItem(dict_, 0), "title"), "one");
  // An element that is no dictionary reads as empty, not as a crash.
  EXPECT_EQ(PlistReader::GetString(PlistReader::GetItem(dict_, 1), "title"), "");
  // Index 2 is one past the end of the two-element array.
  EXPECT_EQ(PlistReader::GetItem(dict_, 2), nullptr);
  EXPECT_EQ(PlistReader::GetStringValue(PlistReader::GetItem(dict_, 1)),
            "not a dict");
  // GetStringValue reads a string node directly and gives empty text for a dictionary.
  EXPECT_EQ(PlistReader::GetStringValue(first), "");
  EXPECT_EQ(PlistReader::GetArrayElement(items, UINT32_MAX), nullptr);

  plist_t odd = plist_new_dict();
  plist_dict_set_item(odd, "item", plist_new_string("no array"));
  plist_t not_a_dict = plist_new_array();
  // Three trees with no usable "item" array: one where "item" is a string, one that is an array at
  // the top, and NULL.
  for (plist_t tree : {odd, not_a_dict, static_cast<plist_t>(NULL)}) {
    EXPECT_EQ(PlistReader::GetItems(tree), nullptr);
    EXPECT_EQ(PlistReader::GetItemCount(tree), 0u);
    EXPECT_EQ(PlistReader::GetItem(tree, 0), nullptr);
  }
  EXPECT_EQ(PlistReader::GetArraySize(dict_), 0u);
  EXPECT_EQ(PlistReader::GetArraySize(NULL), 0u);
  // A dictionary and NULL give 0 elements; not_a_dict is an array with no elements, so it gives 0
  // as well.
  EXPECT_EQ(PlistReader::GetArraySize(not_a_dict), 0u);
  plist_free(odd);
  plist_free(not_a_dict);
}

}  // namespace
