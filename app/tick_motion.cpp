#include "app/tick_motion.h"

#include <algorithm>

namespace hideaway {

namespace {
std::uint64_t keyOf(ClipId id) { return (std::uint64_t(id.index) << 32) | id.generation; }
}  // namespace

void TickMotion::beginFrame(long tick, double between) {
  tick_ = tick;
  between_ = std::clamp(between, 0.0, 1.0);
  // The nodes gone over two ticks ago are forgotten, now and then.
  if (++frames_ % 256 == 0)
    std::erase_if(tracks_, [this](const auto& kv) { return kv.second.tick < tick_ - 2; });
}

Affine TickMotion::matrixOf(const Clip& c) {
  Transform t = c.transform;
  Track& k = tracks_[keyOf(c.id)];
  if (k.tick != tick_) {
    // Motion shows only from a tick seen to the next one.
    bool seen = k.tick == tick_ - 1;
    k.fromX = seen ? k.x : t.x;
    k.fromY = seen ? k.y : t.y;
    k.x = t.x, k.y = t.y, k.tick = tick_;
  }
  if (t.x != k.x || t.y != k.y) {
    // Moved since the tick, by an event (a finger): it stands where it is, from now on.
    k.fromX = k.x = t.x;
    k.fromY = k.y = t.y;
  }
  if (between_ < 1) {
    t.x = k.fromX + (k.x - k.fromX) * between_;
    t.y = k.fromY + (k.y - k.fromY) * between_;
  }
  return t.matrix();
}

Affine TickMotion::worldOf(const Stage& stage, const Clip& c) {
  Affine m = matrixOf(c);
  for (const Clip* p = stage.get(c.parent); p; p = stage.get(p->parent)) m = matrixOf(*p) * m;
  return m;
}

}  // namespace hideaway
