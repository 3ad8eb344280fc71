#include "app/fixed_step.h"

namespace hideaway {

int FixedStep::advance(double elapsedSeconds) {
  if (elapsedSeconds > 0) pending_ += elapsedSeconds;
  int ticks = 0;
  while (pending_ >= step_ && ticks < maxCatchUp_) {
    pending_ -= step_;
    ++ticks;
  }
  // Past the catch-up limit the backlog is forgotten: the next tick is a whole step away.
  if (pending_ >= step_) pending_ = 0;
  return ticks;
}

}  // namespace hideaway
