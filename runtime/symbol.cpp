/*
 * Answers questions about the loaded content: a placement's transform at a frame, a symbol's
 * labels both ways, and its child placements by name, with the first match winning in each search.
 */
#include "runtime/symbol.h"

namespace hideaway {

Transform Placement::transformAt(int frame) const {
  if (keys.empty()) return {};
  std::size_t k = 0;
  while (k + 1 < keys.size() && keys[k + 1].frame <= frame) ++k;
  const Keyframe& a = keys[k];
  if (!a.tween || k + 1 >= keys.size() || frame <= a.frame) return a.transform;
  const Keyframe& b = keys[k + 1];
  // With keys at frames 1 and 11, frame 6 gives t = 5 / 10 = 0.5, so an x going from 0 to 50
  // stands at 25.
  double t = double(frame - a.frame) / double(b.frame - a.frame);
  auto mix = [t](double p, double q) { return p + (q - p) * t; };
  const Transform& p = a.transform;
  const Transform& q = b.transform;
  return {mix(p.x, q.x), mix(p.y, q.y), mix(p.scaleX, q.scaleX), mix(p.scaleY, q.scaleY),
          mix(p.rotation, q.rotation), mix(p.alpha, q.alpha), mix(p.skewX, q.skewX)};
}

int Symbol::labelFrame(std::string_view name) const {
  for (const Label& l : labels)
    if (l.name == name) return l.frame;
  return 0;
}

std::string_view Symbol::labelAt(int frame) const {
  for (const Label& l : labels)
    if (l.frame == frame) return l.name;
  return {};
}

const Placement* Symbol::child(std::string_view name) const {
  for (const Placement& p : placements)
    if (!p.name.empty() && p.name == name) return &p;
  return nullptr;
}

}  // namespace hideaway
