#include "hostile_plist.h"

namespace hostile_plist {

std::string NestedArrays(int levels) {
  std::string text;
  text.reserve(static_cast<size_t>(levels) * 15);
  for (int i = 0; i < levels; ++i) text += "<array>";
  for (int i = 0; i < levels; ++i) text += "</array>";
  return text;
}

std::string DeepDocument(const std::string& entries, int levels) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<plist version=\"1.0\">\n<dict>\n" +
         entries + "<key>deep</key>" + NestedArrays(levels) + "</dict>\n</plist>\n";
}

}  // namespace hostile_plist
