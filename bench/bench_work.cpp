/*
 * Shared benchmark helpers for summary statistics over rounds, a private work folder set as the
 * process's home, timed shell copies, and size arguments parsed and printed in KiB or MiB.
 */
#include "bench_work.h"

#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

double Min(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  // Sorts a copy. {3,1,2} gives 2; {4,1,3,2} sorts to 1 2 3 4 and gives (2+3)/2 = 2.5.
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

std::string MakeBenchHome(const char* name) {
  std::string pattern = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
  pattern += "/trevanto-";
  pattern += name;
  pattern += "-XXXXXX";
  // mkdtemp fills in the XXXXXX in place. On failure the environment is left unchanged.
  if (!mkdtemp(&pattern[0])) return std::string();
  setenv("HOME", pattern.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (pattern + "/.config").c_str(), 1);
  setenv("TREVANTO_DEVICES", (pattern + "/devices").c_str(), 1);
  return pattern;
}

int Shell(const std::string& command) { return system(command.c_str()); }

double TimeCopy(const std::string& from, const std::string& to) {
  // The target's removal and the sync are outside the timed span; only the cp itself is measured.
  Shell("rm -rf '" + to + "'");
  Shell("sync");
  const auto start = std::chrono::steady_clock::now();
  if (Shell("cp -r '" + from + "' '" + to + "'") != 0) return -1;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

uint64_t ParseSize(const char* text) {
  char* end = NULL;
  const unsigned long long value = strtoull(text, &end, 10);
  if (end == text) return 0;
  // Example: "64K" gives 64 << 10 = 65536, and "2" or "2M" gives 2 << 20 = 2097152. No leading
  // digits, or any other suffix, gives 0.
  if (*end == 'K' || *end == 'k') return value << 10;
  if (*end == '\0' || *end == 'M' || *end == 'm') return value << 20;
  return 0;
}

std::string SizeText(uint64_t bytes) {
  char text[32];
  // Whole MiB print in MiB. Anything else prints in whole KiB, rounded down, so 1536 bytes print
  // as "1 KiB".
  if (bytes % (1 << 20) == 0)
    snprintf(text, sizeof(text), "%llu MiB", static_cast<unsigned long long>(bytes >> 20));
  else
    snprintf(text, sizeof(text), "%llu KiB", static_cast<unsigned long long>(bytes >> 10));
  return text;
}
