// The runner's --replay: a recording of the window played into the runner's stage, each input
// after as many ticks as the window had run when it took it.
#include "app/recording.h"
#include "app/scenario.h"
#include "runtime/content_files.h"

namespace hideaway {

int Scenario::playRecording(const Recording& recording, const std::string& file) {
  long at = 0;
  auto ticksTo = [&](long tick) {
    for (; at < tick; ++at) {
      if (!stage_->fault().empty()) break;
      if (int code = this->tick()) return code;
    }
    if (stage_->fault().empty()) return 0;
    err_ << "hideaway: " << file << ": the book stopped at tick " << stage_->ticks() << ": "
         << oneLine(stage_->fault()) << "\n";
    return 2;
  };
  for (const TimedInput& input : recording.inputs) {
    if (int code = ticksTo(input.tick)) return code;
    applyInput(*stage_, input.call);
  }
  return ticksTo(recording.ticks);
}

}  // namespace hideaway
