#ifndef TREVANTO_BENCH_BENCH_WORK_H_
#define TREVANTO_BENCH_BENCH_WORK_H_

#include <stdint.h>

#include <string>
#include <vector>

// What the benchmarks share. Main thread only; MakeBenchHome before the
// toolkit starts (it sets the process's environment).

// The smallest and the median of the figures (at least one).
double Min(const std::vector<double>& v);
double Median(std::vector<double> v);

// Makes a fresh work folder named for `name` (in /dev/shm where it can) and
// points HOME, the settings folder and the devices folder into it, so that
// everything a run writes stays there. The folder's path, or "" on failure.
std::string MakeBenchHome(const char* name);

// Runs `command` through the shell; its exit status.
int Shell(const std::string& command);
// Seconds that "cp -r" takes to copy `from` to a fresh `to` (after a sync,
// so that no dirty pages of an earlier step are written meanwhile); -1 when
// it fails.
double TimeCopy(const std::string& from, const std::string& to);

// "64K" is 64 KiB; "2" and "2M" are 2 MiB. 0 for anything else.
uint64_t ParseSize(const char* text);
// "2 MiB", "64 KiB".
std::string SizeText(uint64_t bytes);

#endif  // TREVANTO_BENCH_BENCH_WORK_H_
