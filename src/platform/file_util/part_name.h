#ifndef TREVANTO_PLATFORM_FILE_UTIL_PART_NAME_H_
#define TREVANTO_PLATFORM_FILE_UTIL_PART_NAME_H_

#include <string>

// The hidden names the program's copies are written under before they take
// their own name:
//
//   ".trevanto-part-<machine>-<boot>-<pid>-<number>-<tag>"
//
// <machine> and <boot> are 16 lower-case hex digits each, <pid> the writing
// process, <number> a count of the names that process made, <tag> 8 hex
// digits of chance. A pid means something only where it was given out: on
// one machine, in one pid namespace, during one boot. <machine> stands for
// the first two (the machine id, else the host name, and the pid
// namespace), <boot> for the boot (the kernel's boot id), so a part left
// before a reboot is still known as this machine's and dead, and one of
// another machine sharing the folder is never judged by pids of ours.
//
// Names of any other shape, however alike, are not ours.
// Any thread: the marks are found once, the counter is atomic.
namespace part_name {

// The two marks beside the pid.
struct Marks {
  std::string machine;
  std::string boot;
};

// This process's marks.
const Marks& Own();

// The name of the shape for the given parts.
std::string Make(const Marks& marks, long pid, unsigned number, unsigned tag);

// A name for this process that it has not made before.
std::string Next();

// Who wrote the entry `name`.
enum Writer {
  NOT_OURS,  // another shape, or another machine or pid namespace
  RUNNING,   // a process of this boot that still runs
  GONE       // a process that no longer runs: of this boot, or an earlier one
};
Writer WriterOf(const char* name);

// Whether `name` is one this very process makes: a file of that name is
// hidden, and no other process writes, takes or clears it.
bool IsOwn(const char* name);

}  // namespace part_name

#endif  // TREVANTO_PLATFORM_FILE_UTIL_PART_NAME_H_
