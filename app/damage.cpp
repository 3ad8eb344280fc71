/*
 * Compares two frames' lists by hashing. Each list is cut into units with a hash and a box, units
 * are paired across the lists by equal hash, and the boxes of those left unpaired are joined into
 * one. The pairs must also come in the same order in both lists, otherwise the whole target is
 * returned.
 */
#include "app/damage.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace hideaway {

namespace {

// A draw at the top level of a list, or a masked group with all it holds.
struct Unit {
  std::uint64_t hash = 0;
  PixelBox box;
  bool matched = false;
};

std::uint64_t mixIn(std::uint64_t h, const void* data, std::size_t n) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 0x100000001b3ull;
  return h;
}

// Field by field, so that padding bytes stay out. The image's address is left out too: imageId
// stands for it.
std::uint64_t hashOf(std::uint64_t h, const DrawCommand& c) {
  auto field = [&h](const auto& v) { h = mixIn(h, &v, sizeof v); };
  field(c.kind), field(c.texture), field(c.imageId), field(c.blend), field(c.smoothing);
  field(c.flip), field(c.r), field(c.g), field(c.b), field(c.a), field(c.rect), field(c.dst);
  field(c.xy), field(c.uv), field(c.depth);
  return h;
}

PixelBox boxOf(const DrawCommand& c) {
  switch (c.kind) {
    case DrawCommand::Copy:
    case DrawCommand::FillRect:
      return {c.dst[0], c.dst[1], c.dst[0] + c.dst[2], c.dst[1] + c.dst[3]};
    case DrawCommand::Geometry:
    case DrawCommand::Fill: {
      float l = c.xy[0], t = c.xy[1], r = c.xy[0], b = c.xy[1];
      for (int i = 1; i < 4; ++i) {
        l = std::min(l, c.xy[2 * i]), r = std::max(r, c.xy[2 * i]);
        t = std::min(t, c.xy[2 * i + 1]), b = std::max(b, c.xy[2 * i + 1]);
      }
      // Infinity or NaN has no int value; this box covers the target and is cut to it at the end.
      if (!std::isfinite(l) || !std::isfinite(t) || !std::isfinite(r) || !std::isfinite(b))
        return {-(1 << 30), -(1 << 30), 1 << 30, 1 << 30};
      // Stays within int's range even after the extra pixel of margin. Corners from 10.2 to 20.5
      // give 9 to 22.
      auto clampInt = [](double v) { return int(std::clamp(v, -1e9, 1e9)); };
      return {clampInt(std::floor(l)) - 1, clampInt(std::floor(t)) - 1, clampInt(std::ceil(r)) + 1,
              clampInt(std::ceil(b)) + 1};
    }
    default:  // a masked group: its area
      return {c.rect[0], c.rect[1], c.rect[0] + c.rect[2], c.rect[1] + c.rect[3]};
  }
}

void unitsOf(const std::vector<DrawCommand>& list, std::vector<Unit>& out) {
  out.clear();
  for (std::size_t i = 0; i < list.size(); ++i) {
    const DrawCommand& c = list[i];
    Unit u;
    u.box = boxOf(c);
    u.hash = hashOf(0xcbf29ce484222325ull, c);
    // Draws inside a group are placed relative to its area, so their own boxes would not fit the
    // target; a change inside damages the whole area.
    if (c.kind == DrawCommand::MaskBegin) {
      // The group runs to the end of its own level.
      while (++i < list.size()) {
        u.hash = hashOf(u.hash, list[i]);
        // Nested groups end at a greater depth and do not stop the scan.
        if (list[i].kind == DrawCommand::MaskEnd && list[i].depth == c.depth) break;
      }
    }
    out.push_back(u);
  }
}

void grow(PixelBox& box, const PixelBox& by) {
  // An empty box at 0, 0 would otherwise stretch the result to the corner.
  if (by.empty()) return;
  if (box.empty()) {
    box = by;
    return;
  }
  box.left = std::min(box.left, by.left), box.top = std::min(box.top, by.top);
  box.right = std::max(box.right, by.right), box.bottom = std::max(box.bottom, by.bottom);
}

}  // namespace

PixelBox damage(const std::vector<DrawCommand>& before, const std::vector<DrawCommand>& after,
                int width, int height) {
  const PixelBox whole{0, 0, width, height};
  std::vector<Unit> was, is;
  unitsOf(before, was);
  unitsOf(after, is);
  // Units matched by their hash, each at most once, by order of the hash.
  auto byHash = [](const std::vector<Unit>& units) {
    std::vector<std::size_t> order(units.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return units[a].hash < units[b].hash; });
    return order;
  };
  std::vector<std::size_t> a = byHash(was), b = byHash(is);
  // Hashes 5, 5, 9 against 5, 7, 9 pair one 5 and the 9; the second 5 and the 7 stay unmatched.
  for (std::size_t i = 0, j = 0; i < a.size() && j < b.size();) {
    std::uint64_t ha = was[a[i]].hash, hb = is[b[j]].hash;
    if (ha < hb) ++i;
    else if (hb < ha) ++j;
    else was[a[i++]].matched = is[b[j++]].matched = true;
  }
  // What both lists hold must stand in the same order.
  std::size_t i = 0, j = 0;
  for (;;) {
    while (i < was.size() && !was[i].matched) ++i;
    while (j < is.size() && !is[j].matched) ++j;
    if (i == was.size() || j == is.size()) break;
    // Draws that overlap can look different once swapped, though each is unchanged.
    if (was[i].hash != is[j].hash) return whole;
    ++i, ++j;
  }
  PixelBox box;
  for (const Unit& u : was)
    if (!u.matched) grow(box, u.box);
  for (const Unit& u : is)
    if (!u.matched) grow(box, u.box);
  // Clipping can turn a box outside the target inside out, which then returns as the empty box.
  box.left = std::max(box.left, 0), box.top = std::max(box.top, 0);
  box.right = std::min(box.right, width), box.bottom = std::min(box.bottom, height);
  return box.empty() ? PixelBox{} : box;
}

}  // namespace hideaway
