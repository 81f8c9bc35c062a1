#ifndef TREVANTO_PLATFORM_PLIST_NUMBER_H_
#define TREVANTO_PLATFORM_PLIST_NUMBER_H_

// The one rule for numbers read from outside property lists (a device's
// information and lists): sizes, counts, capacities and times are unsigned,
// and a value that is no unsigned integer (a negative one, a real, a text, a
// boolean) is none of them.
//
// Thread rule: none needed; the caller keeps the tree alive and unchanged.

#include <stdint.h>

#include <plist/plist.h>

namespace plist_guard {

// True when `node` is an unsigned integer, its value then in `value`;
// false, with `value` untouched, for anything else: NULL, another type, or
// a negative integer, which the property-list library keeps in the same node
// type as an unsigned one.
bool GetUnsigned(plist_t node, uint64_t* value);

}  // namespace plist_guard

#endif  // TREVANTO_PLATFORM_PLIST_NUMBER_H_
