#ifndef TREVANTO_PLATFORM_PLIST_GUARD_H_
#define TREVANTO_PLATFORM_PLIST_GUARD_H_

// Reads files that come from outside (a device's lists, the options file,
// the link file) without letting a hostile one bring the process down: the
// property-list library parses, copies and frees trees recursively, so a
// document nested a few hundred thousand levels deep overflows the stack.
// Such a document and one too large to hold are refused before the library
// sees them, however the nesting is disguised; every other shape the
// library reads is left to it.
//
// Thread rule: none needed; every function works on its arguments only.

#include <stddef.h>

#include <string>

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

// True when the property-list library's XML reader (libplist 2.2), reading
// `text`, never holds more than `max_depth` elements open (<plist>
// included) and builds no node deeper than that. The text is split exactly
// the way that reader splits it, whatever an XML reader would make of it:
// only double quotes quote, and only inside the markup where it looks for an
// end (processing instructions, a DOCTYPE and its internal subset, tags);
// comments and CDATA end at their first terminator; it stops at the end of
// the root. So any prolog, processing instructions, comments, DOCTYPEs with
// or without an internal subset and attributes in either quotes are judged
// by the nesting that reader will really build. False as well where the
// reader gives up on the structure (it then builds nothing); a text it
// refuses later (an unknown entity, say) may still be true.
bool IsReadablePlist(const char* text, size_t length, int max_depth);

// The tree of an XML property list held in `text`; NULL when the text is
// empty, is not IsReadablePlist within kMaxDepth (a binary property list
// is refused too: its nesting is not seen in the text) or does not parse.
plist_t ParseXml(const char* text, size_t length);

// Reads the whole regular file `path` (a file-system name, links followed)
// into `text`; false when it is missing, unreadable, empty, no regular file
// (a named pipe, a device, a folder: never opened in a way that could block)
// or larger than `max_bytes` (then nothing of it is read). The one way
// outside files are read.
bool ReadRegularFile(const char* path, size_t max_bytes, std::string* text);

// ParseXml on what ReadRegularFile reads from `path`; NULL when that fails.
plist_t ReadXmlFile(const char* path, size_t max_bytes);

}  // namespace plist_guard

#endif  // TREVANTO_PLATFORM_PLIST_GUARD_H_
