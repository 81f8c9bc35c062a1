#ifndef TREVANTO_CORE_DEVICE_PLIST_READER_H_
#define TREVANTO_CORE_DEVICE_PLIST_READER_H_

#include <stdint.h>

#include <plist/plist.h>
#include <wx/string.h>

// Reads values out of property-list trees that come from outside (the
// device's, the options file's). A missing node, a node of another type, or
// text that is not valid UTF-8 reads as empty (texts), 0 (numbers) or NULL
// (nodes); a text holding a NUL byte reads as the part before it. Nothing
// here changes or frees the tree it is given, and nothing aborts on what a
// tree holds.
//
// Thread rule: none needed; the caller keeps the tree alive and unchanged.
class PlistReader {
 public:
  // The text at `key` of the dictionary `dict`.
  static wxString GetString(plist_t dict, const char* key);
  // The text of the string node `node` itself.
  static wxString GetStringValue(plist_t node);
  // The unsigned integer at `key` of `dict`; 0 for a negative one too.
  static uint64_t GetUInt(plist_t dict, const char* key);
  // The node at `key` of `dict`, of any type; NULL when `dict` is no
  // dictionary or has no such key.
  static plist_t GetNode(plist_t dict, const char* key);

  // Number of elements of the array `array`; 0 when it is no array.
  static uint32_t GetArraySize(plist_t array);
  // Element `index` of `array`; NULL when out of range or no array.
  static plist_t GetArrayElement(plist_t array, uint32_t index);

  // The "item" array of a category list or group dictionary; NULL when it is
  // missing or no array.
  static plist_t GetItems(plist_t dict);
  // Number of elements of that "item" array (0 when there is none).
  static uint32_t GetItemCount(plist_t dict);
  // Element `index` of that "item" array.
  static plist_t GetItem(plist_t dict, uint32_t index);

  static bool IsDict(plist_t node);
  static bool IsArray(plist_t node);
};

#endif  // TREVANTO_CORE_DEVICE_PLIST_READER_H_
