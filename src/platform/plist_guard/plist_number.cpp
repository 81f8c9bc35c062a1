#include "platform/plist_guard/plist_number.h"

#include <string.h>

namespace plist_guard {

namespace {

// libplist 2.2 reads "<integer>-n</integer>" as 2^64 - n, into the same
// node type and value as the unsigned integer 2^64 - n; only its writer
// tells the two apart, writing the negative one with its sign.
bool IsNegative(plist_t node) {
  char* xml = NULL;
  uint32_t length = 0;
  plist_to_xml(node, &xml, &length);
  if (!xml) return false;
  static const char kNegative[] = "<integer>-";
  const bool negative = memmem(xml, length, kNegative, sizeof(kNegative) - 1) != NULL;
  plist_to_xml_free(xml);
  return negative;
}

}  // namespace

bool GetUnsigned(plist_t node, uint64_t* value) {
  if (!node || !value || plist_get_node_type(node) != PLIST_UINT) return false;
  uint64_t number = 0;
  plist_get_uint_val(node, &number);
  // Below 2^63 a number cannot be a wrapped negative one.
  if (number > static_cast<uint64_t>(INT64_MAX) && IsNegative(node)) return false;
  *value = number;
  return true;
}

}  // namespace plist_guard
