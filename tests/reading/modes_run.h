#pragma once
// The real book run by the scenario runner in this process, with the runner's own --mode and
// --state, and what the reading modes did to it tick by tick: every reading that began (the
// sound bank leaving its resting frame) and every page turn.

#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/scenario.h"
#include "reading/reading_def.h"
#include "shell/root_state.h"

namespace hideaway::test {

// The real book's reading modes, as its content defines them.
const ReadingDef& readingDef();

struct ModesRun {
  struct Reading {
    long tick;      // the tick after which the bank had left its resting frame
    int stop;       // the stop the reader stood at then
    int bankFrame;  // which page: the bank's frame is its narration's
  };
  struct Turn {
    long tick;
    int from, to;
  };

  explicit ModesRun(std::optional<int> mode, std::string stateFile = {}, bool keepMix = false);

  // Runs one runner line; its exit code (0: went on).
  int line(const std::string& text);
  // Ticks one at a time, logging readings and turns, until `done` holds (checked before each
  // tick) or `most` ticks have run; whether it held.
  template <class Done>
  bool until(long most, Done done) {
    for (long i = 0; i < most; ++i) {
      if (done()) return true;
      tick();
    }
    return done();
  }
  void tick();
  void ticks(long n) {
    for (long i = 0; i < n; ++i) tick();
  }

  Stage& stage() { return scenario->stage(); }
  RootState& root() { return *rootState(stage()); }
  int bank() { return stage().root().path("soundbank").frame(); }
  bool idle() { return bank() == readingDef().bankRest; }
  bool settled();
  long now() { return stage().ticks(); }

  Options options;
  std::ostringstream out, err;
  std::unique_ptr<Scenario> scenario;
  std::vector<Reading> readings;
  std::vector<Turn> turns;

 private:
  void observe();
  int lines_ = 0;
  int lastBank_ = 0, lastStop_ = 1;
};

}  // namespace hideaway::test
