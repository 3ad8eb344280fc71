/*
 * Reads the frames of a head's loop and bow from content, checks their order, and sets four frame
 * scripts that share the request field bow_.
 */
#include "characters/bow_on_request.h"

#include "runtime/kind_params.h"
#include "runtime/limits.h"

namespace hideaway {

BowOnRequestDef readBowOnRequest(KindParams& p) {
  BowOnRequestDef d;
  d.loop = p.text("loop", d.loop);
  d.clear = p.whole("clear", d.clear, 1, limits::kMaxFrames);
  d.test = p.whole("test", d.test, 1, limits::kMaxFrames);
  d.end = p.whole("end", d.end, 1, limits::kMaxFrames);
  // The defaults pass, as 40 < 197 < 340; equal frames fail too, since two scripts would then meet
  // on one frame.
  if (!(d.clear < d.test && d.test < d.end))
    p.fail("test", "must lie after \"clear\" and before \"end\"");
  return d;
}

Needs BowOnRequest::needs(const BowOnRequestDef& def) {
  Needs n;
  n.labels = {def.loop};
  n.frames = def.end;
  return n;
}

BowOnRequest::BowOnRequest(ClipRef clip, const BowOnRequestDef& def)
    : Behaviour(clip), def_(def) {
  expose("bow", bow_);
  script(1, [this] { bow_ = 0; });
  script(def_.clear, [this] { bow_ = 0; });
  script(def_.test, [this] {
    // With bow_ at 1 nothing happens here, and the clip simply runs on to def_.end.
    if (bow_ == 0) self().gotoAndPlay(def_.loop);
  });
  script(def_.end, [this] { self().gotoAndPlay(def_.loop); });
}

}  // namespace hideaway
