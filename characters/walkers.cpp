#include "characters/walkers.h"

#include "runtime/kind_params.h"
#include "runtime/limits.h"

namespace hideaway {

TrackFrameDef readTrackFrame(KindParams& p) {
  TrackFrameDef d;
  d.clip = p.textRequired("clip");
  d.from = p.whole("from", d.from, 1, limits::kMaxFrames);
  return d;
}

Needs TrackFrame::needs(const TrackFrameDef& def) {
  Needs n;
  // A path that only climbs ("^.^") has nothing below to check; one that goes down again does.
  std::string rest = def.clip;
  while (rest.compare(0, 2, "^.") == 0) rest.erase(0, 2);
  if (!rest.empty() && rest != "^") n.children = {def.clip};
  n.frames = def.from;
  return n;
}

TrackFrame::TrackFrame(ClipRef clip, std::shared_ptr<const TrackFrameDef> def)
    : Behaviour(clip), def_(std::move(def)) {
  script(def_->from, [this] {
    // trackShadow itself lands here whenever the tracked clip stands on this frame: install
    // once, so that the tick stays free of allocation.
    if (!tracked_) {
      tracked_ = self().path(def_->clip);
      everyTick(&TrackFrame::trackShadow);
    }
    self().stop();
  });
}

void TrackFrame::trackShadow() { self().gotoAndStop(tracked_.frame()); }

}  // namespace hideaway
