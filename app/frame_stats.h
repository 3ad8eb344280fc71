#pragma once
// What `--frame-stats` prints at exit: the frames drawn, the median, 99th percentile and worst
// time spent drawing one (as shares of the frame's budget, 1/60 s), and the process's CPU
// time per second of wall time since it began counting.

#include <string>
#include <vector>

namespace hideaway {

class FrameStats {
 public:
  explicit FrameStats(double budgetSeconds = 1.0 / 60);
  void add(double drawSeconds) { draws_.push_back(drawSeconds); }
  std::size_t frames() const { return draws_.size(); }
  // The `q`-quantile of the draw times over the budget (0 with no frames).
  double ratio(double q) const;
  // "frames 1234, draw median 0.081, p99 0.412, worst 0.913 of 16.7 ms; cpu 0.043 s/s"
  std::string line() const;

 private:
  double budget_;
  double wallStart_, cpuStart_;
  std::vector<double> draws_;
};

// Seconds of CPU this process has used, all threads; and a monotonic wall clock.
double processCpuSeconds();
double wallSeconds();

}  // namespace hideaway
