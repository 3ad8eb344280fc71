/*
 * Drives the real book one runner line at a time, comparing the sound bank's frame and the current
 * stop after each line with those before it, and logs a change as a reading or a turn.
 */
#include "reading/modes_run.h"

#include <cmath>

#include "support/real_book.h"

namespace hideaway::test {

const ReadingDef& readingDef() {
  static const ReadingDef def = readingDefOf(realBook()).value();
  return def;
}

ModesRun::ModesRun(std::optional<int> mode, std::string stateFile, bool keepMix) {
  options.readMode = mode;
  options.stateFile = std::move(stateFile);
  scenario = std::make_unique<Scenario>(realBook(), options, out, err);
  if (keepMix) scenario->keepMix();
  lastBank_ = bank();
}

int ModesRun::line(const std::string& text) {
  const int code = scenario->runLine(++lines_, text);
  // A line of many ticks is looked at only here, at its end; tick() gives each tick its own look.
  observe();
  return code;
}

// What a line did (a tick, a press, a key), logged at the ticks run so far.
void ModesRun::observe() {
  const int b = bank(), stop = root().setNow;
  // Only leaving the resting frame counts, so a bank going straight from one page to another adds
  // no reading.
  if (lastBank_ == readingDef().bankRest && b != lastBank_) readings.push_back({now(), stop, b});
  if (stop != lastStop_) turns.push_back({now(), lastStop_, stop});
  lastBank_ = b;
  lastStop_ = stop;
}

void ModesRun::tick() { line("tick"); }

bool ModesRun::settled() {
  return std::fabs(stage().root().path(readingDef().strip).x() - root().goX) <=
         readingDef().settledWithin;
}

}  // namespace hideaway::test
