// What the side-by-side benchmarks time with: this thread's CPU clock, so that two pieces of work
// timed in turn meet the same load on a busy machine, and the median of their ratios.
#pragma once

#include <algorithm>
#include <ctime>
#include <vector>

namespace bench {

inline double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

inline double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace bench
