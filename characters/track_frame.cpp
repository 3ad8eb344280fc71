#include "characters/track_frame.h"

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
  n.children = {def.clip};  // checked in every class that places the clip ("^" climbs)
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
