#include "bench_work.h"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>

double Min(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

std::string MakeBenchHome(const char* name) {
  std::string pattern = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
  pattern += "/trevanto-";
  pattern += name;
  pattern += "-XXXXXX";
  if (!mkdtemp(&pattern[0])) return std::string();
  setenv("HOME", pattern.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (pattern + "/.config").c_str(), 1);
  setenv("TREVANTO_DEVICES", (pattern + "/devices").c_str(), 1);
  return pattern;
}
