/*
 * Keeps every frame's draw time and sums them up in one line, with CPU use measured from
 * construction.
 */
#include "app/frame_stats.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace hideaway {

double processCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double wallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

FrameStats::FrameStats(double budgetSeconds)
    : budget_(budgetSeconds), wallStart_(wallSeconds()), cpuStart_(processCpuSeconds()) {
  draws_.reserve(1 << 16);
}

double FrameStats::ratio(double q) const {
  if (draws_.empty()) return 0;
  std::vector<double> sorted(draws_);
  std::sort(sorted.begin(), sorted.end());
  // The rank is rounded up, then made an index: for 5 frames and q = 0.5, ceil(2.5) - 1 = 2, the
  // middle one. At q = 0 nothing is subtracted, which would go below zero.
  std::size_t at = std::min(sorted.size() - 1, std::size_t(std::ceil(q * double(sorted.size())) - (q > 0)));
  return sorted[at] / budget_;
}

std::string FrameStats::line() const {
  // The floor avoids dividing by zero when no time has passed.
  double wall = std::max(1e-9, wallSeconds() - wallStart_);
  char text[200];
  std::snprintf(text, sizeof text,
                "frames %zu, draw median %.4f, p99 %.4f, worst %.4f of %.1f ms; cpu %.3f s/s",
                draws_.size(), ratio(0.5), ratio(0.99), ratio(1.0), budget_ * 1000,
                (processCpuSeconds() - cpuStart_) / wall);
  return text;
}

}  // namespace hideaway
