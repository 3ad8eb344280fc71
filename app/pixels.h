#pragma once
// Pixel arithmetic of the drawer's own compositing: 0xAARRGGBB words with premultiplied alpha,
// two channels at a time in one 32-bit word.

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace hideaway {

// Premultiplied 0xAARRGGBB pixels, which the drawer composites itself on the software renderer
// (app/compositor.h).
struct Image {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;  // row by row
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

// Two pixels at a time, a channel in each 16-bit lane: the same arithmetic as above, which the
// compiler turns into vector instructions on any processor.
namespace lanes {
typedef std::uint8_t Bytes __attribute__((vector_size(8)));
typedef std::uint16_t Wide __attribute__((vector_size(16)));

inline Wide load(const std::uint32_t* p) {
  Bytes b;
  std::memcpy(&b, p, sizeof b);
  return __builtin_convertvector(b, Wide);
}
inline void store(Wide w, std::uint32_t* p) {
  Bytes b = __builtin_convertvector(w, Bytes);
  std::memcpy(p, &b, sizeof b);
}
inline Wide div255(Wide x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}
inline Wide alphas(Wide w) {
  return __builtin_shufflevector(w, w, 3, 3, 3, 3, 7, 7, 7, 7);
}
inline Wide over(Wide top, Wide under) { return top + div255(under * (255 - alphas(top))); }
}  // namespace lanes

// `n` premultiplied pixels over as many, each faded to `k` / 255 first. Unfaded, four clear
// pixels in a row are left out and four opaque ones copied: a picture's mixed squares are
// mostly one or the other.
inline void overRow(const std::uint32_t* top, std::uint32_t* under, int n, std::uint32_t k = 255) {
  int i = 0;
  if (k == 255) {
    for (; i + 4 <= n; i += 4) {
      std::uint32_t all = top[i] & top[i + 1] & top[i + 2] & top[i + 3];
      std::uint32_t any = top[i] | top[i + 1] | top[i + 2] | top[i + 3];
      if (any == 0) continue;
      if ((all >> 24) == 255) {
        std::memcpy(under + i, top + i, 16);
        continue;
      }
      lanes::store(lanes::over(lanes::load(top + i), lanes::load(under + i)), under + i);
      lanes::store(lanes::over(lanes::load(top + i + 2), lanes::load(under + i + 2)), under + i + 2);
    }
  }
  for (; i + 2 <= n; i += 2) {
    lanes::Wide t = lanes::load(top + i);
    if (k != 255) t = lanes::div255(t * std::uint16_t(k));
    lanes::store(lanes::over(t, lanes::load(under + i)), under + i);
  }
  for (; i < n; ++i) under[i] = over(k == 255 ? top[i] : scaled(top[i], k), under[i]);
}

// One premultiplied colour over `n` pixels.
inline void overColour(std::uint32_t colour, std::uint32_t* under, int n) {
  std::uint32_t two[2] = {colour, colour};
  lanes::Wide t = lanes::load(two);
  int i = 0;
  for (; i + 2 <= n; i += 2) lanes::store(lanes::over(t, lanes::load(under + i)), under + i);
  for (; i < n; ++i) under[i] = over(colour, under[i]);
}

// `n` premultiplied pixels cut by the alpha of `mask`'s pixels, over as many.
inline void overMasked(const std::uint32_t* top, const std::uint32_t* mask, std::uint32_t* under,
                       int n) {
  int i = 0;
  for (; i + 2 <= n; i += 2) {
    lanes::Wide t = lanes::div255(lanes::load(top + i) * lanes::alphas(lanes::load(mask + i)));
    lanes::store(lanes::over(t, lanes::load(under + i)), under + i);
  }
  for (; i < n; ++i) under[i] = over(scaled(top[i], mask[i] >> 24), under[i]);
}

// Straight-alpha pixels (`pitch` words a row) as an image.
std::shared_ptr<const Image> premultipliedImage(const std::uint32_t* straight, int w, int h,
                                                int pitch);

}  // namespace hideaway
