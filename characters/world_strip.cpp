/*
 * Fades the strip's volume in along its own timeline and stops chosen clips on the way; the same
 * path lists feed both `needs` and the stops, so the two agree.
 */
#include "characters/world_strip.h"

namespace hideaway {

Needs WorldStrip::needs() {
  Needs n;
  for (auto p : kDoorHeads) n.children.emplace_back(p);
  for (auto p : kChair) n.children.emplace_back(p);
  for (auto p : kEyes) n.children.emplace_back(p);
  n.children.emplace_back("mommy");
  n.children.emplace_back("ball");
  n.frames = kLast;
  return n;
}

WorldStrip::WorldStrip(ClipRef clip) : Behaviour(clip) {
  script(1, [this] { setVolume(0); });
  script(29, [this] { stopAll(kDoorHeads); });
  script(31, [this] { stopAll(kChair); });
  script(37, [this] { stopAll(kEyes); });
  // `i` picks both the frame and its volume: 0 gives frame 51 at 0.2, and 3 gives frame 54 at 0.8.
  for (int i = 0; i < static_cast<int>(kFade.size()); ++i)
    script(kFadeFirst + i, [this, i] { setVolume(kFade[i]); });
  script(kLast, [this] {
    setVolume(1);
    self().stop();
  });
}

void WorldStrip::setVolume(double v) {
  SoundTransform t = self().soundTransform();
  t.volume = v;
  self().setSoundTransform(t);
}

template <std::size_t N>
void WorldStrip::stopAll(const std::array<std::string_view, N>& paths) {
  for (std::string_view p : paths) self().path(p).stop();
}

}  // namespace hideaway
