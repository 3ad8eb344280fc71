/*
 * Loops a monster while its parent clip stands far enough along, and closes it once the parent
 * falls back. The reader turns content into a checked definition that the scripts read through a
 * shared pointer. No state is kept between tests: hidden() reads the parent's frame afresh each
 * time.
 */
#include "characters/hiding_monster.h"

#include "characters/input_off.h"
#include "runtime/kind_params.h"
#include "runtime/limits.h"

namespace hideaway {

HidingMonsterDef readHidingMonster(KindParams& p) {
  HidingMonsterDef d;
  d.shownAt = p.whole("shownAt", d.shownAt, 1, limits::kMaxFrames);
  if (!p.has("tests")) p.fail("tests", "is missing");
  const std::vector<int> tests = p.wholes("tests", 1, limits::kMaxFrames);
  // Equal ends are allowed and give a band of one frame.
  if (tests.size() != 2 || tests[0] > tests[1])
    p.fail("tests", "must be [from, to], the band of frames that test the nest");
  d.testFrom = tests[0];
  d.testTo = tests[1];
  d.loopEnd = p.wholeRequired("loopEnd", 1, limits::kMaxFrames);
  // A band of [16, 146] with loopEnd 148 passes; 146 would put a test and the loop's jump on the
  // same frame.
  if (d.loopEnd <= d.testTo) p.fail("loopEnd", "must come after the last test frame");
  d.testAtLoopEnd = p.flag("testAtLoopEnd", d.testAtLoopEnd);
  d.inputOff = p.flag("inputOff", d.inputOff);
  return d;
}

Needs HidingMonster::needs(const HidingMonsterDef& def) {
  Needs n;
  n.labels = {"loop", "close"};
  n.frames = def.loopEnd;
  return n;
}

HidingMonster::HidingMonster(ClipRef clip, std::shared_ptr<const HidingMonsterDef> def)
    : Behaviour(clip), def_(std::move(def)) {
  script(1, [this] {
    if (def_->inputOff) inputOff(self());
    self().stop();
  });
  script(def_->testFrom, def_->testTo, 2, [this] {
    if (hidden()) self().gotoAndPlay("close");
  });
  script(def_->loopEnd, [this] {
    // "close" needs both the flag and hidden(). Without the flag, a monster whose parent has
    // fallen back goes to "loop" first, and a later test frame closes it.
    self().gotoAndPlay(def_->testAtLoopEnd && hidden() ? "close" : "loop");
  });
}

bool HidingMonster::hidden() const { return self().parent().frame() < def_->shownAt; }

}  // namespace hideaway
