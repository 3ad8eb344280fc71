#pragma once
// The shadow under the feet of a walker, kind "trackFrame", {"clip": PATH, "from": F}: it
// shows the frame the clip at PATH (the walker, its grandparent "^.^") stands on, so the
// shadow steps with the feet. (The walkers themselves are "cues" in the content.)
//
//   frames before `from`   nothing
//   frame `from`           installs trackShadow; stop
//   every tick after       trackShadow: to the frame of `clip`, and stop there

#include <memory>
#include <string>

#include "runtime/registry.h"
#include "runtime/runtime.h"

namespace hideaway {

struct TrackFrameDef {
  std::string clip;  // the clip whose frame it shows, a path from it ("^.^")
  int from = 3;      // the frame that sets the tracking up
};

TrackFrameDef readTrackFrame(KindParams& p);

class TrackFrame : public Behaviour {
 public:
  static Needs needs(const TrackFrameDef& def);
  TrackFrame(ClipRef self, std::shared_ptr<const TrackFrameDef> def);
  void trackShadow();

 private:
  std::shared_ptr<const TrackFrameDef> def_;
  ClipRef tracked_;  // bound on frame `from`
};

}  // namespace hideaway
