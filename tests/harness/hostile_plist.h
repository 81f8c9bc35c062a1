#ifndef TREVANTO_TESTS_HARNESS_HOSTILE_PLIST_H_
#define TREVANTO_TESTS_HARNESS_HOSTILE_PLIST_H_

#include <string>
#include <vector>

// Property-list texts of the kind a broken or hostile device or options file
// holds. 200,000 levels (about 3 MB) overflow the stack of a recursive
// parser, copier or freer.
namespace hostile_plist {

const int kCrashingLevels = 200000;

// `levels` arrays, each holding the next, the innermost empty.
std::string NestedArrays(int levels);

// A whole document whose root dictionary holds `entries` (XML of key/value
// pairs) and then, under the key "deep", NestedArrays(levels).
std::string DeepDocument(const std::string& entries, int levels);

struct Shape {
  std::string name;
  std::string text;
};

// Documents that the property-list library reads as a root dictionary holding
// `entries` and, under "deep", NestedArrays(levels), each disguised in a shape
// that a reader with XML's own ideas of quoting and of where a declaration or
// a tag ends takes for markup to skip: single quotes, a "?>" inside a double-
// quoted value, a "]>" inside an internal subset.
std::vector<Shape> DisguisedDeepDocuments(const std::string& entries, int levels);

}  // namespace hostile_plist

#endif  // TREVANTO_TESTS_HARNESS_HOSTILE_PLIST_H_
