#include "plist_guard.h"

#include <errno.h>
#include <fcntl.h>
#include <stdint.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace plist_guard {

namespace {

bool StartsWith(const char* at, const char* end, const char* prefix) {
  const size_t length = strlen(prefix);
  return static_cast<size_t>(end - at) >= length && memcmp(at, prefix, length) == 0;
}

// The first `terminator` at or after `at`, else `end`; past it when found.
const char* Past(const char* at, const char* end, const char* terminator) {
  const size_t length = strlen(terminator);
  for (; static_cast<size_t>(end - at) >= length; ++at)
    if (memcmp(at, terminator, length) == 0) return at + length;
  return end;
}

// The closing '>' of a tag, skipping quoted attribute values.
const char* TagEnd(const char* at, const char* end) {
  char quote = 0;
  for (; at < end; ++at) {
    if (quote) {
      if (*at == quote) quote = 0;
    } else if (*at == '"' || *at == '\'') {
      quote = *at;
    } else if (*at == '>') {
      return at;
    }
  }
  return end;
}

}  // namespace

bool NestsDeeperThan(const char* text, size_t length, int max_depth) {
  const char* at = text;
  const char* const end = text + length;
  int depth = 0;
  while (at < end) {
    const char* open = static_cast<const char*>(memchr(at, '<', end - at));
    if (!open) break;
    if (StartsWith(open, end, "<!--")) {
      at = Past(open + 4, end, "-->");
    } else if (StartsWith(open, end, "<![CDATA[")) {
      at = Past(open + 9, end, "]]>");
    } else if (StartsWith(open, end, "<?")) {
      at = Past(open + 2, end, "?>");
    } else if (StartsWith(open, end, "<!")) {
      at = TagEnd(open + 2, end);
    } else if (StartsWith(open, end, "</")) {
      // A stray closing tag must not make room for more opening ones.
      if (depth > 0) --depth;
      at = TagEnd(open + 2, end);
    } else {
      const char* close = TagEnd(open + 1, end);
      if (close == end || close[-1] != '/') {
        if (++depth > max_depth) return true;
      }
      at = close;
    }
  }
  return false;
}

plist_t ParseXml(const char* text, size_t length) {
  if (!text || length == 0 || length > UINT32_MAX) return NULL;
  // The library takes "bplist" for a binary list whatever its nesting.
  if (StartsWith(text, text + length, "bplist")) return NULL;
  if (NestsDeeperThan(text, length, kMaxDepth)) return NULL;
  plist_t tree = NULL;
  plist_from_xml(text, static_cast<uint32_t>(length), &tree);
  return tree;
}

plist_t ReadXmlFile(const char* path, size_t max_bytes) {
  if (!path) return NULL;
  const int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return NULL;
  struct stat info;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size <= 0 ||
      static_cast<uintmax_t>(info.st_size) > max_bytes) {
    close(fd);
    return NULL;
  }
  std::string data(static_cast<size_t>(info.st_size), '\0');
  size_t filled = 0;
  while (filled < data.size()) {
    const ssize_t got = read(fd, &data[filled], data.size() - filled);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    filled += static_cast<size_t>(got);
  }
  close(fd);
  data.resize(filled);
  return ParseXml(data.data(), data.size());
}

}  // namespace plist_guard
