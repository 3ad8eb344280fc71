#include "navigation/page_stops.h"

#include "shell/root_state.h"

namespace hideaway {

namespace {

// Stop N's target x of the strip (index N - 1), from the page table tools/story.json; later
// stops lie further right in the strip, so the strip moves left. The narration index after
// entering stop N (2..kStops) is N + 1.
// Written by tools/make_pages.py from tools/story.json: do not edit.
constexpr int kStops = 10;
constexpr std::array<int, kStops> kTargetX = {0, -800, -1709, -2825, -3800, -4995, -6300, -7158,
                                              -8325, -9659};
// End of the written table.

constexpr std::array<const char*, 13> kPaths = {
    "cam1.cam2",
    "cam1.monster",
    "forward",
    "rewind",
    "cam1.cam2.mommy.mommy",
    "cam1.cam2.ball.mommy",
    "cam1.cam2.door.door.head",
    "cam1.cam2.door.door.head.head",
    "cam1.cam2.closet.newspaper.newspaper",
    "cam1.cam2.closet.newspaper.monster",
    "cam1.cam2.closet.newspaper.monster.head",
    "cam1.cam2.fireplace.monster.eye1",
    "cam1.cam2.fireplace.monster.eye2",
};

// Arrows: an entrance only from rest; an exit always, whatever run is under way.
void bringIn(ClipRef arrow) {
  if (arrow.frame() == 1) arrow.gotoAndPlay("in");
}
void sendOut(ClipRef arrow) { arrow.gotoAndPlay("out"); }

// Mother intro clips rest on frame 1.
void playIfResting(ClipRef clip) {
  if (clip.frame() == 1) clip.play();
}
void reset(ClipRef clip) { clip.gotoAndStop(1); }

}  // namespace

Needs pageStopNeeds() {
  Needs n;
  n.children.assign(kPaths.begin(), kPaths.end());
  n.children.insert(n.children.end(), {"forward.butt", "rewind.butt", "rewindbutt.buttRewind"});
  return n;
}

RootState* PageStops::state() {
  if (!state_) state_ = rootState(stage_);
  return state_;
}

ClipRef PageStops::at(Target t) {
  ClipRef& c = clips_[t];
  if (!c) c = stage_.root().path(kPaths[t]);
  return c;
}

void PageStops::play(std::initializer_list<Target> group) {
  for (Target t : group) at(t).play();
}

void PageStops::halt(std::initializer_list<Target> group) {
  for (Target t : group) at(t).stop();
}

void PageStops::go(int stop) {
  RootState* s = state();
  if (stop < 1 || stop > kStops || !s) return;
  s->oldx = at(kStrip).x();
  s->goX = kTargetX[stop - 1];
  s->newx = s->goX;
  s->setNow = stop;
  // Every position test reads the strip where it stands at this press, and is strict.
  sideEffects(stop, s->oldx);
  if (stop > 1) s->blopper = stop + 1;
}

// One line per stop, in the order each stop applies them.
void PageStops::sideEffects(int stop, double x) {
  const auto door = {kDoorHead, kDoorHeadHead};
  const auto paper = {kPaper, kPaperMonster, kPaperMonsterHead};
  const auto eyes = {kEye1, kEye2};
  switch (stop) {
    case 1:
      at(kMonster).play();
      sendOut(at(kRewind));
      break;
    case 2:
      playIfResting(at(kMommy1));
      bringIn(at(kRewind));
      break;
    case 3:
      if (x < -700) at(kMonster).gotoAndStop("empty");
      halt(door);
      break;
    case 4:
      if (x < -700) at(kMonster).gotoAndStop("empty");
      halt(paper);
      if (x < -1500) reset(at(kMommy1));
      break;
    case 5:
      play(door);
      if (x < -1500) reset(at(kMommy1));
      break;
    case 6:
      play(paper);
      if (x < -1500) reset(at(kMommy1));
      if (x > -8600) reset(at(kMommy2));
      break;
    case 7:
      halt(door);
      halt(eyes);
      if (x > -8600) reset(at(kMommy2));
      break;
    case 8:
      halt(paper);
      if (x > -8600) reset(at(kMommy2));
      break;
    case 9:
      play(eyes);
      bringIn(at(kForward));
      break;
    case 10:
      playIfResting(at(kMommy2));
      sendOut(at(kForward));
      break;
  }
}

void PageStops::goForward() {
  const RootState* s = state();
  if (s && s->setNow >= 1 && s->setNow < kStops) go(s->setNow + 1);
}

void PageStops::goBack() {
  const RootState* s = state();
  if (s && s->setNow > 1 && s->setNow <= kStops) go(s->setNow - 1);
}

void PageStops::goRewind() {
  const RootState* s = state();
  if (!s) return;
  if (s->setNow == kStops) go(1);
  bringIn(at(kForward));
}

}  // namespace hideaway
