#pragma once
// The window's input since it opened, as the stage takes it: told of every input call from
// outside (Stage::watchInput), the recorder keeps them in memory for a reload to play again
// (--watch) and writes them to --record's file as they come. Without either it is not attached
// and costs nothing.

#include <iosfwd>
#include <string>
#include <vector>

#include "app/recording.h"
#include "runtime/runtime.h"

namespace hideaway {

class InputRecorder {
 public:
  // Writes to `path` from now on (its header names `device` and `memory`); false with `error`.
  bool record(const std::string& path, const DeviceInfo& device, const StartMemory& memory,
              std::string& error);
  // Keeps the inputs in memory too.
  void keep() { keep_ = true; }
  bool wanted() const { return keep_ || writer_.isOpen(); }
  // Listens to `stage` (the one the window shows; a reload hands over the new one). `say` gets
  // the one line when the file or the memory stops taking inputs.
  void attach(Stage& stage, std::ostream& say);
  // The inputs kept, in tick order; complete() is false once they passed what a replay holds
  // (the memory keeps no more then).
  const std::vector<TimedInput>& inputs() const { return inputs_; }
  bool complete() const { return complete_; }
  // The file gets the ticks since its last input (the book stopped at `tick`).
  void reach(long tick) { writer_.reach(tick); }
  // The window closes at `tick`: the file gets the ticks since its last input.
  void finish(long tick) { writer_.finish(tick); }

 private:
  void take(long tick, const InputCall& call, std::ostream& say);

  RecordingWriter writer_;
  std::string path_;
  bool keep_ = false;
  bool complete_ = true;
  std::vector<TimedInput> inputs_;
};

}  // namespace hideaway
