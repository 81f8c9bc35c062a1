#ifndef TREVANTO_TESTS_HARNESS_HOSTILE_PLIST_H_
#define TREVANTO_TESTS_HARNESS_HOSTILE_PLIST_H_

#include <string>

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

}  // namespace hostile_plist

#endif  // TREVANTO_TESTS_HARNESS_HOSTILE_PLIST_H_
