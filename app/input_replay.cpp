/*
 * Both replays walk a list in tick order with an index that only moves forward, so an input is
 * played once, when the stage's tick count has reached its tick.
 */
#include "app/input_replay.h"

namespace hideaway {

void ReplayFeed::due(Stage& stage) {
  while (next_ < inputs_.size() && inputs_[next_].tick <= stage.ticks()) applyInput(stage, inputs_[next_++].call);
}

void replayInto(Stage& stage, const std::vector<TimedInput>& inputs, long toTick,
                const std::function<void()>& afterTick) {
  std::size_t next = 0;
  for (;;) {
    while (next < inputs.size() && inputs[next].tick <= stage.ticks()) applyInput(stage, inputs[next++].call);
    // Tested between the inputs and the tick: with toTick 0, the inputs of tick 0 are played and
    // nothing ticks.
    if (stage.ticks() >= toTick || !stage.fault().empty()) return;
    stage.tick();
    if (afterTick) afterTick();
  }
}

}  // namespace hideaway
