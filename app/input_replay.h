#pragma once
// Inputs played into a stage again at the ticks they were taken: the window's --replay, and the
// reload of --watch, which plays the input since the start into the new book up to the tick
// the window is on. The stage must be started; each input comes after as many ticks as it was
// taken after, as the window's loop hands events over between ticks.

#include <cstddef>
#include <functional>
#include <vector>

#include "app/recorded_input.h"
#include "runtime/runtime.h"

namespace hideaway {

class ReplayFeed {
 public:
  ReplayFeed() = default;
  explicit ReplayFeed(std::vector<TimedInput> inputs) : inputs_(std::move(inputs)) {}
  // Plays the inputs taken after at most stage.ticks() ticks that are not played yet.
  void due(Stage& stage);
  bool done() const { return next_ >= inputs_.size(); }

 private:
  std::vector<TimedInput> inputs_;  // in tick order
  std::size_t next_ = 0;
};

// Plays `inputs` into `stage` (started, at tick 0) while ticking it to `toTick`, with the inputs
// of that tick too; `afterTick` runs after each tick (the runner's mix, say). Stops early when
// the book stops (Stage::fault). Inputs past `toTick` are left out.
void replayInto(Stage& stage, const std::vector<TimedInput>& inputs, long toTick,
                const std::function<void()>& afterTick = {});

}  // namespace hideaway
