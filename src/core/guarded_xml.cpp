#include "core/guarded_xml.h"

#include <wx/log.h>
#include <wx/mstream.h>

#include "platform/plist_guard/plist_guard.h"

namespace {

// An internal subset of the document type can declare entities, which
// would nest elements beyond what the text shows. Every "<!DOCTYPE" is
// looked at, so one inside a comment does not hide the real one.
bool HasInternalSubset(const std::string& text) {
  for (size_t doctype = text.find("<!DOCTYPE"); doctype != std::string::npos;
       doctype = text.find("<!DOCTYPE", doctype + 9)) {
    char quote = 0;
    for (size_t at = doctype + 9; at < text.size(); ++at) {
      const char c = text[at];
      if (quote) {
        if (c == quote) quote = 0;
      } else if (c == '"' || c == '\'') {
        quote = c;
      } else if (c == '[') {
        return true;
      } else if (c == '>') {
        break;
      }
    }
  }
  return false;
}

}  // namespace

bool GuardedXml::Load(const std::string& text, int max_depth, wxXmlDocument* document) {
  if (document == NULL) return false;
  // Nesting is counted on the text, so a document deep enough to exhaust
  // the stack of the tree code never reaches it.
  if (plist_guard::NestsDeeperThan(text.data(), text.size(), max_depth) ||
      HasInternalSubset(text))
    return false;
  wxMemoryInputStream memory(text.data(), text.size());
  wxLogNull quiet;
  return document->Load(memory, "UTF-8") && document->GetRoot() != NULL;
}
