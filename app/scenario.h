#pragma once
// The scenario runner: the headless, deterministic front end. It runs a book one script line
// at a time (tick, wait, press, tap, touch, drag, key, app, random, dump, expect, shot: the
// table in scenario.cpp) and prints what dump asks for. Exit codes: 0 done, 1 an expect failed, 2 an
// error (content, script, book).

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/state_file.h"
#include "runtime/runtime.h"
#include "runtime/wav.h"

namespace hideaway {

struct Recording;

class Scenario {
 public:
  // Draws the stage's current frame into a PNG; false with `error` when it cannot.
  using Shooter = std::function<bool(Stage&, const std::string& file, std::string& error)>;
  // Runs after every tick; an error message stops the script.
  using TickHook = std::function<std::string()>;
  // What runLine gives, when missing clips are skipped, for a line naming a clip the book
  // does not hold.
  static constexpr int kSkipped = -1;

  Scenario(const Book& book, const Options& options, std::ostream& out, std::ostream& err);
  ~Scenario();

  void setShooter(Shooter s) { shooter_ = std::move(s); }
  const Shooter& shooter() const { return shooter_; }
  void setTickHook(TickHook h) { tickHook_ = std::move(h); }
  // A line naming a clip the book does not hold gives kSkipped, silently, instead of an error.
  void skipMissingClips(bool skip) { skipMissing_ = skip; }
  // Runs one line (numbered for messages); returns the exit code so far: 0 to go on.
  int runLine(int number, const std::string& line);
  // Runs a whole script file.
  int runFile(const std::string& path);
  // Plays a recording of the window (--replay, app/recording.h), read and checked already, to
  // its end; `file` names it in messages. The exit code so far, as runLine's.
  int playRecording(const Recording& recording, const std::string& file);
  // Runs the lines of a script until one fails; a line too long or holding control
  // characters is an error naming it.
  int runLines(std::istream& in);
  // The --audio-out file is made when the scenario is; empty when that worked (or none was
  // asked for), else the one line saying why not. Nothing should run then.
  const std::string& outputError() const { return outputError_; }
  // Finishes the offline mix, when one was asked for; false when the file cannot be written.
  bool finish();

  Stage& stage() { return *stage_; }
  int line() const { return line_; }  // the number of the last line run
  // Keeps the whole offline mix in memory too, for tests that look at it (a long run should
  // not: the file is written as the ticks run).
  void keepMix() { keepMix_ = true; }
  const std::vector<std::int16_t>& audio() const { return audio_; }

 private:
  struct Commands;  // the command table and its commands (scenario.cpp)
  friend struct Commands;

  int error(const std::string& message);
  int tick();
  // The clip at `path` into `out`: 0, or the code of the line (an error, or kSkipped).
  int clip(const std::string& path, ClipRef& out);

  const Book& book_;
  Options options_;
  std::ostream& out_;
  std::ostream& err_;
  std::unique_ptr<Stage> stage_;
  WavWriter wav_;
  std::string outputError_;
  bool keepMix_ = false;
  std::vector<std::int16_t> tickMix_;  // one tick's samples
  std::vector<std::int16_t> audio_;    // the whole mix, with keepMix()
  Shooter shooter_;
  TickHook tickHook_;
  StateKeeper state_;  // --state: the book's place and mode, kept as they change
  bool skipMissing_ = false;
  int line_ = 0;  // the line running, for messages
};

// Finger down and up on the centre of a clip, on a touch point of the runner's own: the
// runner's press and tap (a press only when no other touch point is down).
void pressClip(Stage& stage, ClipRef clip);
constexpr int kPressTouch = 1 << 20;

// Device information from the options (defaults 1024x768 and the build's architecture).
DeviceInfo deviceFromOptions(const Options& o);

// The whole "--script" run: loads the book, runs the file, prints errors; the exit code.
int runScenario(const Options& options, Scenario::Shooter shooter = {});

}  // namespace hideaway
