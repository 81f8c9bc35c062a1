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

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

const char* SkipSpace(const char* at, const char* end) {
  while (at < end && IsSpace(*at)) ++at;
  return at;
}

// The first `terminator` at or after `at`, else NULL.
const char* Find(const char* at, const char* end, const char* terminator) {
  const size_t length = strlen(terminator);
  for (; static_cast<size_t>(end - at) >= length; ++at)
    if (memcmp(at, terminator, length) == 0) return at;
  return NULL;
}

const char* FindChar(const char* at, const char* end, char c) {
  return static_cast<const char*>(memchr(at, c, end - at));
}

// Markup from `at` up to `close` that the property-list library and an XML
// reader split alike: the library skips double-quoted text while it looks for
// the end and knows no other quote, so single quotes, unpaired double quotes
// and markup characters are refused, and so is a NUL byte (the library
// compares names as C strings).
bool IsPlainMarkup(const char* at, const char* close) {
  bool quoted = false;
  for (; at < close; ++at) {
    if (*at == '"') {
      quoted = !quoted;
    } else if (*at == '\'' || *at == '<' || *at == '>' || *at == '\0') {
      return false;
    }
  }
  return !quoted;
}

// `name` at `at`, followed by whitespace or one of `next`.
bool StartsWithWord(const char* at, const char* end, const char* name, const char* next) {
  const size_t length = strlen(name);
  return StartsWith(at, end, name) && static_cast<size_t>(end - at) > length &&
         (IsSpace(at[length]) || strchr(next, at[length]) != NULL);
}

// Past the XML declaration, comments and DOCTYPE before the root tag; NULL
// when anything else stands there.
const char* SkipProlog(const char* at, const char* end) {
  at = SkipSpace(at, end);
  if (StartsWithWord(at, end, "<?xml", "?")) {
    const char* close = Find(at + 5, end, "?>");
    if (!close || !IsPlainMarkup(at + 5, close)) return NULL;
    at = close + 2;
  }
  bool doctype = false;
  for (;;) {
    at = SkipSpace(at, end);
    if (StartsWith(at, end, "<!--")) {
      const char* close = Find(at + 4, end, "-->");
      if (!close) return NULL;
      at = close + 3;
    } else if (!doctype && StartsWithWord(at, end, "<!DOCTYPE", "")) {
      // No internal subset: it could declare entities, and the library ends
      // it at its first "]>" wherever that stands.
      const char* close = FindChar(at + 9, end, '>');
      if (!close || !IsPlainMarkup(at + 9, close) || FindChar(at + 9, close, '[')) return NULL;
      doctype = true;
      at = close + 1;
    } else if (StartsWithWord(at, end, "<plist", ">/")) {
      return at;
    } else {
      return NULL;
    }
  }
}

// A regular file, not empty, within the size limit.
bool IsWantedFile(const struct stat& info, size_t max_bytes) {
  return S_ISREG(info.st_mode) && info.st_size > 0 &&
         static_cast<uintmax_t>(info.st_size) <= max_bytes;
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

bool IsReadablePlist(const char* text, size_t length, int max_depth) {
  if (!text) return false;
  const char* const end = text + length;
  const char* at = SkipProlog(text, end);
  if (!at) return false;
  int depth = 0;
  while (at < end) {
    const char* open = FindChar(at, end, '<');
    if (!open) break;
    // Comments and CDATA end at their first terminator, for the library too.
    const char* terminator = NULL;
    if (StartsWith(open, end, "<!--")) {
      terminator = Find(open + 4, end, "-->");
    } else if (StartsWith(open, end, "<![CDATA[")) {
      terminator = Find(open + 9, end, "]]>");
    }
    if (terminator) {
      at = terminator + 3;
      continue;
    }
    const bool closing = open + 1 < end && open[1] == '/';
    const char* const name = open + (closing ? 2 : 1);
    // The library's own idea of a tag name.
    const char* name_end = name;
    while (name_end < end && !IsSpace(*name_end) && *name_end != '<' && *name_end != '>')
      ++name_end;
    // Also refused: an unclosed comment or CDATA, any other declaration or
    // processing instruction.
    if (name_end == name || name_end == end || *name_end == '<' ||
        FindChar(name, name_end, '\0') || *name == '!' || *name == '?')
      return false;
    const char* close = FindChar(name_end, end, '>');
    if (!close || !IsPlainMarkup(name_end, close)) return false;
    if (closing) {
      // A stray closing tag must not make room for more opening ones.
      if (SkipSpace(name_end, close) != close || depth == 0) return false;
      --depth;
    } else if (close[-1] != '/' && ++depth > max_depth) {
      return false;
    }
    at = close + 1;
  }
  return true;
}

plist_t ParseXml(const char* text, size_t length) {
  if (!text || length == 0 || length > UINT32_MAX) return NULL;
  if (!IsReadablePlist(text, length, kMaxDepth)) return NULL;
  plist_t tree = NULL;
  plist_from_xml(text, static_cast<uint32_t>(length), &tree);
  return tree;
}

plist_t ReadXmlFile(const char* path, size_t max_bytes) {
  if (!path) return NULL;
  // Judged before it is opened: opening a named pipe waits for a writer, and
  // opening a device node can do things of its own.
  struct stat info;
  if (stat(path, &info) != 0 || !IsWantedFile(info, max_bytes)) return NULL;
  // Without blocking all the same, for whatever replaces the file between
  // the two looks; the descriptor is judged again.
  const int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return NULL;
  if (fstat(fd, &info) != 0 || !IsWantedFile(info, max_bytes)) {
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
