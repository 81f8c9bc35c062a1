#ifndef TREVANTO_PLATFORM_PLIST_GUARD_H_
#define TREVANTO_PLATFORM_PLIST_GUARD_H_

// Reads property-list files that come from outside (a device's lists, the
// options file) without letting a hostile one bring the process down: the
// property-list library parses, copies and frees trees recursively, so a
// document nested a few hundred thousand levels deep overflows the stack.
// Such a document, one too large to hold, and anything that is no XML
// property list are refused before the library sees them.
//
// Thread rule: none needed; every function works on its arguments only.

#include <stddef.h>

#include <plist/plist.h>

namespace plist_guard {

// Element nesting allowed in a document: far above any real list (a list
// nests five levels, the options one or two).
const int kMaxDepth = 256;

// True when the XML elements of `text` nest deeper than `max_depth`.
// Comments, processing instructions, declarations and CDATA do not count;
// self-closed elements ("<dict/>") do not nest.
bool NestsDeeperThan(const char* text, size_t length, int max_depth);

// The tree of an XML property list held in `text`; NULL when the text is
// empty, nests deeper than kMaxDepth, is no XML (a binary property list is
// refused too: its nesting is not seen in the text) or does not parse.
plist_t ParseXml(const char* text, size_t length);

// ParseXml on the contents of the regular file `path` (a file-system name);
// NULL as well when the file is missing, unreadable or larger than
// `max_bytes`.
plist_t ReadXmlFile(const char* path, size_t max_bytes);

}  // namespace plist_guard

#endif  // TREVANTO_PLATFORM_PLIST_GUARD_H_
