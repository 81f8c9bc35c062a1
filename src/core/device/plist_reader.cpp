#include "core/device/plist_reader.h"

#include <string.h>

#include <glib.h>

#include "platform/plist_guard/plist_number.h"

bool PlistReader::IsDict(plist_t node) {
  return node && plist_get_node_type(node) == PLIST_DICT;
}

bool PlistReader::IsArray(plist_t node) {
  return node && plist_get_node_type(node) == PLIST_ARRAY;
}

plist_t PlistReader::GetNode(plist_t dict, const char* key) {
  if (!IsDict(dict) || !key) return NULL;
  return plist_dict_get_item(dict, key);
}

wxString PlistReader::GetStringValue(plist_t node) {
  if (!node || plist_get_node_type(node) != PLIST_STRING) return wxString();
  // Read by its length: the library's copying getter aborts the process on
  // a string that holds a NUL byte. The text before the NUL is kept.
  uint64_t length = 0;
  const char* text = plist_get_string_ptr(node, &length);
  if (!text) return wxString();
  const size_t size = strnlen(text, static_cast<size_t>(length));
  // Malformed sequences (also overlong forms and surrogates) make the whole
  // text empty rather than a guess at what the device meant.
  if (!g_utf8_validate(text, static_cast<gssize>(size), NULL)) return wxString();
  return wxString::FromUTF8Unchecked(text, size);
}

wxString PlistReader::GetString(plist_t dict, const char* key) {
  return GetStringValue(GetNode(dict, key));
}

uint64_t PlistReader::GetUInt(plist_t dict, const char* key) {
  uint64_t value = 0;
  plist_guard::GetUnsigned(GetNode(dict, key), &value);
  return value;
}

uint32_t PlistReader::GetArraySize(plist_t array) {
  return IsArray(array) ? plist_array_get_size(array) : 0;
}

plist_t PlistReader::GetArrayElement(plist_t array, uint32_t index) {
  if (index >= GetArraySize(array)) return NULL;
  return plist_array_get_item(array, index);
}

plist_t PlistReader::GetItems(plist_t dict) {
  plist_t items = GetNode(dict, "item");
  return IsArray(items) ? items : NULL;
}

uint32_t PlistReader::GetItemCount(plist_t dict) {
  return GetArraySize(GetItems(dict));
}

plist_t PlistReader::GetItem(plist_t dict, uint32_t index) {
  return GetArrayElement(GetItems(dict), index);
}
