#ifndef TREVANTO_CORE_GUARDED_XML_H_
#define TREVANTO_CORE_GUARDED_XML_H_

#include <string>

#include <wx/xml/xml.h>

// Loads XML documents that come from outside (the update document, the link
// file) into a wxXmlDocument. The toolkit frees its node trees recursively,
// so a document nested a few hundred thousand levels deep would overflow the
// stack: one that nests deeper than allowed is refused before the parser
// sees it, and so is one with an internal subset, whose entities could nest
// elements the text does not show.
//
// Thread rule: none needed; works on its arguments only.
class GuardedXml {
 public:
  GuardedXml() = delete;

  // Loads the UTF-8 document `text` into `document`; false when it nests
  // deeper than `max_depth`, declares an internal subset, does not load or
  // has no root element. The parser's complaints are not shown.
  static bool Load(const std::string& text, int max_depth, wxXmlDocument* document);
};

#endif  // TREVANTO_CORE_GUARDED_XML_H_
