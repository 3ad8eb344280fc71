#pragma once
// Pixel arithmetic of the drawer's own compositing: 0xAARRGGBB words with premultiplied alpha,
// two channels at a time in one 32-bit word (whole rows: app/pixel_rows.h).

#include <cstdint>
#include <memory>
#include <vector>

#include "app/alpha_runs.h"

namespace hideaway {

// Premultiplied 0xAARRGGBB pixels, which the drawer composites itself on the software renderer
// (app/compositor.h).
struct Image {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;  // row by row
  AlphaRuns runs;  // where its rows are clear, opaque or mixed
  std::uint64_t id = 0;  // never the same for two images, whatever their addresses
};

// x * k / 255, rounded, for each of the two 8-bit channels held at bits 0 and 16 of `x`.
inline std::uint32_t scalePair(std::uint32_t x, std::uint32_t k) {
  x *= k;
  x += 0x00800080u;
  return ((x + ((x >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
}

// The whole pixel times k / 255.
inline std::uint32_t scaled(std::uint32_t p, std::uint32_t k) {
  return scalePair(p & 0x00ff00ffu, k) | (scalePair((p >> 8) & 0x00ff00ffu, k) << 8);
}

inline std::uint32_t premultiplied(std::uint32_t straight) {
  std::uint32_t a = straight >> 24;
  if (a == 255) return straight;
  return (a << 24) | (scaled(straight, a) & 0x00ffffffu);
}

// `top` over `under`, both premultiplied.
inline std::uint32_t over(std::uint32_t top, std::uint32_t under) {
  return top + scaled(under, 255 - (top >> 24));
}

// Straight-alpha pixels (`pitch` words a row) as an image, its runs found.
std::shared_ptr<const Image> premultipliedImage(const std::uint32_t* straight, int w, int h,
                                                int pitch);

}  // namespace hideaway
