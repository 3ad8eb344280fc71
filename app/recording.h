#pragma once
// --record FILE and --replay FILE: the window's input since it opened, with its ticks, as a
// file. The file is a scenario of the runner (app/recorded_input.h's lines between "tick N"
// lines) after one header line that names what the book was told of its device:
//
//   # hideaway recording: screen 1024x768 fullscreen 1024x768 arch x86_64
//   tick 120
//   touch begin 0 1000 384
//   touch move 0 1000 384
//   touch end 0
//   tick 48
//
// A replay is input from outside: it is read whole before anything runs and holds nothing but
// that header, comments, "tick N" and input lines, within the bounds below; anything else stops
// it with one line naming the file and the line.

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "app/recorded_input.h"
#include "runtime/runtime.h"

namespace hideaway {

inline constexpr std::size_t kMaxRecordedInputs = 4'000'000;  // about 80 hours of dragging
inline constexpr long kMaxRecordedTicks = 100'000'000;         // about 48 days at 24 ticks a second

// What the book remembered as it started (its place and mode kept from the last run, Stage::
// memory) follows the header, a line each: "# memory NAME VALUE".
using StartMemory = std::map<std::string, int, std::less<>>;

struct Recording {
  DeviceInfo device;               // what the book was told
  StartMemory memory;              // what it remembered as it started
  std::vector<TimedInput> inputs;  // in tick order
  long ticks = 0;                  // the tick the recording ends at
};

// The header line for `device` (without its newline); empty when the device's architecture is
// not one word of printable characters, which no header can hold.
std::string recordingHeader(const DeviceInfo& device);

// Reads and checks the recording `path`; false with `error`,
// "FILE: line N: what is wrong", when it is not a recording.
bool readRecording(const std::string& path, Recording& out, std::string& error);

// Writes a recording as the inputs come, each line flushed to the system at once, so that a
// crash of the program still leaves the inputs that led to it.
class RecordingWriter {
 public:
  RecordingWriter() = default;
  ~RecordingWriter();
  RecordingWriter(const RecordingWriter&) = delete;
  RecordingWriter& operator=(const RecordingWriter&) = delete;

  // Makes the file and writes its header and the book's memory; false with `error` when it
  // cannot.
  bool open(const std::string& path, const DeviceInfo& device, const StartMemory& memory,
            std::string& error);
  bool isOpen() const { return file_ != nullptr; }
  // An input taken after `tick` ticks (ticks never go back). Past the bounds above, or once a
  // write fails, nothing more is written, and false comes back once: stopped() says why.
  bool write(long tick, const InputCall& call);
  const std::string& stopped() const { return stopped_; }
  // Writes the ticks run since the last input, so that a replay reaches `tick` (the book
  // stopped there, say).
  void reach(long tick) {
    if (file_ && stopped_.empty()) ticksTo(tick);
  }
  // The ticks run since the last input, so that a replay ends where the window did; closes.
  void finish(long tick);

 private:
  bool ticksTo(long tick);
  bool line(const std::string& text);

  std::FILE* file_ = nullptr;
  long tick_ = 0;
  std::size_t inputs_ = 0;
  std::string stopped_;
};

}  // namespace hideaway
