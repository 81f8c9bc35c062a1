#include "platform/plist_guard/plist_guard.h"

#include <errno.h>
#include <fcntl.h>
#include <stdint.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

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

// The property-list library's XML reader, followed step by step without
// building anything. Its rules are its own, and only they decide what it
// nests: only double quotes quote, and only where it looks for the end of a
// processing instruction, a DOCTYPE, an internal subset or a tag's
// attributes (never inside comments, CDATA or text); a DOCTYPE ends at its
// first '>' and an internal subset at its first "]>" (outside double
// quotes), with nothing in between read; comments and CDATA end at their
// first terminator; tag names are C strings; a second <plist> after the
// root, or the root's own end, ends the reading. Wherever the reader gives
// up, the scan gives up too: the library then builds nothing.
class LibraryScan {
 public:
  LibraryScan(const char* text, size_t length, int max_depth)
      : at_(text), end_(text + length), max_depth_(static_cast<size_t>(max_depth)) {}

  // True when the reader never holds more than max_depth open elements
  // (<plist> included) nor builds a node deeper than that; false as well
  // where it gives up on the structure. What it refuses in a text (an
  // unknown entity, say) is left to it.
  bool Run() {
    for (;;) {
      SkipSpace();
      // At the end every element must be closed.
      if (at_ == end_) return open_.empty();
      if (*at_ != '<' || ++at_ == end_) return false;
      if (*at_ == '?') {
        if (!MoveTo("?>", true)) return false;
        at_ += 2;
      } else if (*at_ == '!') {
        if (!SkipDeclaration()) return false;
      } else {
        bool done = false;
        if (!Element(&done)) return false;
        if (done) return true;
      }
    }
  }

 private:
  size_t Left() const { return static_cast<size_t>(end_ - at_); }

  void SkipSpace() {
    while (at_ < end_ && IsSpace(*at_)) ++at_;
  }

  // To the first of `stops`, past double-quoted runs when `skip_quotes`; to
  // the end when there is none or a quote is never closed.
  void MoveToAny(const char* stops, bool skip_quotes) {
    const size_t count = strlen(stops);
    for (; at_ < end_; ++at_) {
      if (skip_quotes && *at_ == '"') {
        const void* close = memchr(at_ + 1, '"', Left() - 1);
        if (!close) {
          at_ = end_;
          return;
        }
        at_ = static_cast<const char*>(close);
      }
      if (memchr(stops, *at_, count)) return;
    }
  }

  // To the first `terminator`, past double-quoted runs when `skip_quotes`;
  // false when there is none.
  bool MoveTo(const char* terminator, bool skip_quotes) {
    const size_t length = strlen(terminator);
    for (; Left() > length; ++at_) {
      if (memcmp(at_, terminator, length) == 0) return true;
      if (skip_quotes && *at_ == '"') {
        const void* close = memchr(at_ + 1, '"', Left() - 1);
        if (!close) return false;
        at_ = static_cast<const char*>(close);
      }
    }
    return Left() == length && memcmp(at_, terminator, length) == 0;
  }

  // A comment or a DOCTYPE, from the '!'.
  bool SkipDeclaration() {
    if (Left() > 3 && memcmp(at_, "!--", 3) == 0) {
      at_ += 3;
      if (!MoveTo("-->", false)) return false;
      at_ += 3;
      return true;
    }
    if (Left() > 8 && memcmp(at_, "!DOCTYPE", 8) == 0) {
      at_ += 8;
      MoveToAny("[>", true);
      if (at_ == end_) return false;
      if (*at_ == '>') {
        ++at_;
        return true;
      }
      if (!MoveTo("]>", true)) return false;
      at_ += 2;
      return true;
    }
    return false;
  }

  // The content of a text element up to and past its closing tag: text,
  // comments and CDATA only.
  bool SkipText(const std::string& tag, size_t name_length) {
    for (;;) {
      const void* open = memchr(at_, '<', Left());
      if (!open) return false;
      at_ = static_cast<const char*>(open) + 1;
      if (at_ == end_) return false;
      if (*at_ == '/') break;
      if (*at_ != '!' || Left() <= 2) return false;
      ++at_;
      if (at_[0] == '-' && at_[1] == '-') {
        at_ += 2;
        if (!MoveTo("-->", false)) return false;
        at_ += 3;
      } else if (*at_ == '[') {
        ++at_;
        if (Left() <= 8 || memcmp(at_, "CDATA[", 6) != 0) return false;
        at_ += 6;
        if (!MoveTo("]]>", false)) return false;
        at_ += 3;
      } else {
        return false;
      }
    }
    ++at_;
    // The library compares the stored name over the length it had in the
    // text: as C strings, so a NUL byte ends both.
    if (Left() <= name_length || strncmp(at_, tag.c_str(), name_length) != 0) return false;
    at_ += name_length;
    SkipSpace();
    if (at_ == end_ || *at_ != '>') return false;
    ++at_;
    return true;
  }

  bool Open(char kind) {
    open_.push_back(kind);
    return open_.size() <= max_depth_;
  }

  // One tag, from just after its '<'; `done` once the reader stops.
  bool Element(bool* done) {
    const char* const name = at_;
    MoveToAny(" \r\n\t<>", false);
    if (at_ == end_) return false;
    const size_t name_length = static_cast<size_t>(at_ - name);
    if (*at_ != '>') MoveToAny("<>", true);
    if (at_ == end_ || *at_ != '>') return false;
    const bool empty = at_[-1] == '/';
    // The name as the library keeps it: up to a NUL byte, and without the
    // '/' that directly ends "<dict/>".
    size_t kept = strnlen(name, name_length);
    if (empty && at_ == name + name_length && kept == name_length) --kept;
    const std::string tag(name, kept);
    ++at_;

    if (tag == "plist") {
      // A second root is where the reader stops.
      if (open_.empty() && have_root_) {
        *done = true;
        return true;
      }
      return !empty && Open('p');
    }
    if (tag == "/plist") {
      if (open_.empty() || open_.back() != 'p') return false;
      open_.pop_back();
      return true;
    }
    if (tag == "/dict" || tag == "/array") {
      key_ = false;
      if (open_.empty() || open_.back() != tag[1]) return false;
      open_.pop_back();
      parents_.pop_back();
      // The root is complete: nothing after it is read.
      *done = parents_.empty();
      return true;
    }
    const bool container = tag == "dict" || tag == "array";
    if (!container) {
      static const char* const kTextElements[] = {"key",    "string", "integer", "real",
                                                  "true",   "false",  "data",    "date"};
      bool known = false;
      for (const char* text_element : kTextElements) known = known || tag == text_element;
      if (!known) return false;
      if (!empty && !SkipText(tag, name_length)) return false;
      // A key names the next entry of a dictionary; it is no node.
      if (tag == "key" && !empty && !key_ && !parents_.empty() && parents_.back() == 'd') {
        key_ = true;
        return true;
      }
    }
    key_ = false;
    if (parents_.size() + 1 > max_depth_) return false;
    if (!have_root_) {
      have_root_ = true;
      // A root that holds nothing ends the reading at once.
      if (!container) {
        *done = true;
        return true;
      }
      parents_.push_back(tag[0]);
      return empty || Open(tag[0]);
    }
    if (container && !empty) {
      parents_.push_back(tag[0]);
      return Open(tag[0]);
    }
    return true;
  }

  const char* at_;
  const char* const end_;
  const size_t max_depth_;
  // The reader's stack of open elements: 'p' <plist>, 'd' <dict>, 'a' <array>.
  std::vector<char> open_;
  // The containers from the root down to the one the next node goes into;
  // an empty root stays the parent of what follows it.
  std::vector<char> parents_;
  bool have_root_ = false;
  bool key_ = false;  // a key waits for its value
};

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
  if (!text || max_depth < 1) return false;
  return LibraryScan(text, length, max_depth).Run();
}

plist_t ParseXml(const char* text, size_t length) {
  if (!text || length == 0 || length > UINT32_MAX) return NULL;
  if (!IsReadablePlist(text, length, kMaxDepth)) return NULL;
  plist_t tree = NULL;
  plist_from_xml(text, static_cast<uint32_t>(length), &tree);
  return tree;
}

bool ReadRegularFile(const char* path, size_t max_bytes, std::string* text) {
  if (!path || !text) return false;
  // Judged before it is opened: opening a named pipe waits for a writer, and
  // opening a device node can do things of its own.
  struct stat info;
  if (stat(path, &info) != 0 || !IsWantedFile(info, max_bytes)) return false;
  // Without blocking all the same, for whatever replaces the file between
  // the two looks; the descriptor is judged again.
  const int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  if (fstat(fd, &info) != 0 || !IsWantedFile(info, max_bytes)) {
    close(fd);
    return false;
  }
  text->assign(static_cast<size_t>(info.st_size), '\0');
  size_t filled = 0;
  while (filled < text->size()) {
    const ssize_t got = read(fd, &(*text)[filled], text->size() - filled);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    filled += static_cast<size_t>(got);
  }
  close(fd);
  text->resize(filled);
  return filled > 0;
}

plist_t ReadXmlFile(const char* path, size_t max_bytes) {
  std::string data;
  if (!ReadRegularFile(path, max_bytes, &data)) return NULL;
  return ParseXml(data.data(), data.size());
}

}  // namespace plist_guard
