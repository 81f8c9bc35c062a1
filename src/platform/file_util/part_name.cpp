#include "platform/file_util/part_name.h"

#include <errno.h>
#include <limits.h>
#include <signal.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include <atomic>
#include <random>

namespace part_name {

namespace {

const char kPrefix[] = ".trevanto-part-";
const size_t kMarkDigits = 16;
const size_t kTagDigits = 8;

std::atomic<unsigned> counter(0);

// The first line of a small system file, or empty.
std::string FirstLine(const char* path) {
  std::string line;
  if (FILE* file = fopen(path, "re")) {
    char buffer[256];
    if (fgets(buffer, sizeof(buffer), file)) line = buffer;
    fclose(file);
  }
  const size_t end = line.find_first_of("\r\n");
  if (end != std::string::npos) line.erase(end);
  return line;
}

// 64-bit FNV-1a, as 16 hex digits: a fixed-length mark of any text.
std::string Digest(const std::string& text) {
  uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  char digits[kMarkDigits + 1];
  snprintf(digits, sizeof(digits), "%016llx", static_cast<unsigned long long>(hash));
  return digits;
}

Marks FindMarks() {
  std::string machine = FirstLine("/etc/machine-id");
  if (machine.empty()) machine = FirstLine("/var/lib/dbus/machine-id");
  if (machine.empty()) {
    char host[HOST_NAME_MAX + 1] = {};
    if (gethostname(host, sizeof(host) - 1) == 0) machine = host;
  }
  // The namespace's inode number: that of the first namespace never
  // changes, so parts of a machine's own processes are known after a reboot.
  char space[64] = {};
  const ssize_t length = readlink("/proc/self/ns/pid", space, sizeof(space) - 1);
  if (length > 0) machine += std::string("\n") + std::string(space, length);
  Marks marks;
  marks.machine = Digest(machine);
  marks.boot = Digest(FirstLine("/proc/sys/kernel/random/boot_id"));
  return marks;
}

// Against a name left by a dead process that had the same pid; one source
// per thread, seeded once.
unsigned RandomTag() {
  thread_local std::minstd_rand source(std::random_device{}());
  return static_cast<unsigned>(source());
}

// Reads exactly `count` lower-case hex digits.
bool Hex(const char** p, size_t count, std::string* digits) {
  for (size_t i = 0; i < count; ++i) {
    const char c = (*p)[i];
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  digits->assign(*p, count);
  *p += count;
  return true;
}

// Reads a decimal number as Make prints it: no sign, no leading zero.
bool Decimal(const char** p, unsigned long long limit, unsigned long long* value) {
  const char* start = *p;
  unsigned long long number = 0;
  while (**p >= '0' && **p <= '9') {
    number = number * 10 + static_cast<unsigned>(**p - '0');
    if (number > limit) return false;
    ++*p;
  }
  if (*p == start || (*start == '0' && *p - start > 1)) return false;
  *value = number;
  return true;
}

bool Skip(const char** p, char c) {
  if (**p != c) return false;
  ++*p;
  return true;
}

bool Alive(long pid) {
  return kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

}  // namespace

const Marks& Own() {
  static const Marks marks = FindMarks();
  return marks;
}

std::string Make(const Marks& marks, long pid, unsigned number, unsigned tag) {
  char tail[64];
  snprintf(tail, sizeof(tail), "-%ld-%u-%08x", pid, number, tag);
  return kPrefix + marks.machine + "-" + marks.boot + tail;
}

std::string Next() {
  return Make(Own(), static_cast<long>(getpid()), counter.fetch_add(1), RandomTag());
}

// Reads a name of the shape; false for any other.
static bool Parse(const char* name, Marks* marks, unsigned long long* pid) {
  const size_t prefix_length = sizeof(kPrefix) - 1;
  if (strncmp(name, kPrefix, prefix_length) != 0) return false;
  const char* p = name + prefix_length;
  std::string tag;
  unsigned long long number = 0;
  return Hex(&p, kMarkDigits, &marks->machine) && Skip(&p, '-') &&
         Hex(&p, kMarkDigits, &marks->boot) && Skip(&p, '-') &&
         Decimal(&p, INT_MAX, pid) && *pid != 0 && Skip(&p, '-') &&
         Decimal(&p, UINT_MAX, &number) && Skip(&p, '-') &&
         Hex(&p, kTagDigits, &tag) && *p == '\0';
}

Writer WriterOf(const char* name) {
  Marks marks;
  unsigned long long pid = 0;
  if (!Parse(name, &marks, &pid)) return NOT_OURS;
  const Marks& own = Own();
  if (marks.machine != own.machine) return NOT_OURS;
  if (marks.boot != own.boot) return GONE;
  return Alive(static_cast<long>(pid)) ? RUNNING : GONE;
}

bool IsOwn(const char* name) {
  Marks marks;
  unsigned long long pid = 0;
  if (!Parse(name, &marks, &pid)) return false;
  const Marks& own = Own();
  return marks.machine == own.machine && marks.boot == own.boot &&
         pid == static_cast<unsigned long long>(getpid());
}

}  // namespace part_name
