/*
 * Each input call the watched stage reports is stamped with that stage's tick count and offered to
 * the file, then to the list in memory; either can stop while the other goes on. Call record or
 * keep before attach, which does nothing while neither is wanted.
 */
#include "app/input_recorder.h"

#include <ostream>

namespace hideaway {

bool InputRecorder::record(const std::string& path, const DeviceInfo& device, const StartMemory& memory,
                           std::string& error) {
  path_ = path;
  return writer_.open(path, device, memory, error);
}

void InputRecorder::attach(Stage& stage, std::ostream& say) {
  if (!wanted()) return;
  // The callback holds references to the stage and `say`, so both must last as long as it can be
  // called.
  stage.watchInput([this, &stage, &say](const InputCall& call) { take(stage.ticks(), call, say); });
}

void InputRecorder::take(long tick, const InputCall& call, std::ostream& say) {
  if (!writer_.write(tick, call))
    say << "hideaway: --record " << path_ << ": no more is written (" << writer_.stopped() << ")\n";
  if (!keep_ || !complete_) return;
  if (inputs_.size() >= kMaxRecordedInputs || tick > kMaxRecordedTicks) {
    // Never set back, so the message comes once and the list stays an unbroken start of the input.
    complete_ = false;
    say << "hideaway: --watch: more input than a reload can play again; changes are no longer "
           "loaded (open the book again)\n";
    return;
  }
  inputs_.push_back({tick, call});
}

}  // namespace hideaway
