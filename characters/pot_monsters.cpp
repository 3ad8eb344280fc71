/*
 * Gives two monsters the same course: stopped on frame 1, looping while the parent stands at
 * kShown or beyond, closing when it falls back. Both ask the free function hidden(); they differ
 * in their test frames and in what the loop's end does.
 */
#include "characters/pot_monsters.h"

#include "characters/input_off.h"

namespace hideaway {

namespace {
bool hidden(ClipRef monster, int shown) { return monster.parent().frame() < shown; }
}  // namespace

Needs FlowerpotMonster::needs() {
  Needs n;
  n.children = {"head.mouth", "kabuki1.mouth", "kabuki2.mouth"};
  n.labels = {"loop", "close"};
  n.frames = kLoopEnd;
  return n;
}

FlowerpotMonster::FlowerpotMonster(ClipRef clip) : Behaviour(clip) {
  script(1, [this] {
    inputOff(self());
    self().stop();
  });
  script(16, 146, 2, [this] {
    if (hidden(self(), kShown)) self().gotoAndPlay("close");
  });
  // This jump does not ask hidden(); a parent that drops to 80 at frame 147 is noticed at the next
  // test frame after "loop".
  script(kLoopEnd, [this] { self().gotoAndPlay("loop"); });
}

Needs Bunny::needs() {
  Needs n;
  n.children = {"body.mouth"};
  n.labels = {"loop", "close"};
  n.frames = kLoopEnd;
  return n;
}

Bunny::Bunny(ClipRef clip) : Behaviour(clip) {
  script(1, [this] { self().stop(); });
  script(15, 121, 2, [this] {
    if (hidden(self(), kShown)) self().gotoAndPlay("close");
  });
  // With the parent at 89 this goes to "close", at 90 to "loop".
  script(kLoopEnd, [this] { self().gotoAndPlay(hidden(self(), kShown) ? "close" : "loop"); });
}

}  // namespace hideaway
