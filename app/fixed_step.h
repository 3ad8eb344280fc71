#pragma once
// The real-time clock of the window: ticks on a fixed step, whatever the display's refresh.
// Time that piles up during a stall is run off at most `maxCatchUp` ticks at once and the
// rest is dropped, so a slow machine falls behind real time instead of spiralling.

namespace hideaway {

class FixedStep {
 public:
  FixedStep(double stepSeconds, int maxCatchUp) : step_(stepSeconds), maxCatchUp_(maxCatchUp) {}

  // Adds `elapsedSeconds` of real time; returns how many ticks to run now (0..maxCatchUp).
  int advance(double elapsedSeconds);
  // Seconds until the next tick is due.
  double untilNext() const { return step_ - pending_; }
  double step() const { return step_; }

 private:
  double step_;
  int maxCatchUp_;
  double pending_ = 0;  // real time not yet run off, below one step after advance()
};

}  // namespace hideaway
