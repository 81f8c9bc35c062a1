#ifndef TREVANTO_BENCH_BENCH_WORK_H_
#define TREVANTO_BENCH_BENCH_WORK_H_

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

#endif  // TREVANTO_BENCH_BENCH_WORK_H_
