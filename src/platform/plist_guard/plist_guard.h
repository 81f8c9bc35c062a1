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

// True when the XML elements of `text` nest deeper than `max_depth`, read by
// the rules of XML (for a conforming parser such as the one behind
// wxXmlDocument): comments, processing instructions, declarations and CDATA
// do not count; self-closed elements ("<dict/>") do not nest.
bool NestsDeeperThan(const char* text, size_t length, int max_depth);

// True when the property-list library's XML reader (libplist 2.2) can build
// from `text` no tree deeper than `max_depth`. That reader has ideas of its
// own: only double quotes quote, a declaration ends at its first '>' and an
// internal subset at its first "]>". So the text is split the way it splits
// it, and every shape on which the two could differ is refused: anything
// before "<plist" but one XML declaration, comments and one DOCTYPE without
// internal subset; single quotes, '<' or an odd number of double quotes in a
// tag, declaration or DOCTYPE (so a '>' inside a value ends nothing); any
// other processing instruction or declaration; attributes on closing tags.
bool IsReadablePlist(const char* text, size_t length, int max_depth);

// The tree of an XML property list held in `text`; NULL when the text is
// empty, is not IsReadablePlist within kMaxDepth (a binary property list
// is refused too: its nesting is not seen in the text) or does not parse.
plist_t ParseXml(const char* text, size_t length);

// ParseXml on the contents of the regular file `path` (a file-system name,
// links followed); NULL as well when the file is missing, unreadable, no
// regular file (a named pipe, a device, a folder: never opened in a way that
// could block) or larger than `max_bytes`.
plist_t ReadXmlFile(const char* path, size_t max_bytes);

}  // namespace plist_guard

#endif  // TREVANTO_PLATFORM_PLIST_GUARD_H_
