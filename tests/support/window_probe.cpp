/*
 * Turns a stage's clips and a window's surface into plain values that a test can compare: lines of
 * text, and pixels freed of the surface's own format and row padding.
 */
#include "support/window_probe.h"

#include <SDL.h>

#include <algorithm>

#include "app/clip_query.h"

namespace hideaway::test {

std::vector<std::string> treeState(Stage& stage) {
  std::vector<std::string> out;
  stage.forEach([&](Clip& c) { out.push_back(stage.pathOf(c.id) + " = " + describeClip(stage.ref(c.id))); });
  std::sort(out.begin(), out.end());
  return out;
}

long WindowPixels::count(std::uint32_t colour, int top) const {
  long n = 0;
  // Starts at the first pixel of row `top`: with a width of 4 and a top of 2, at index 8. A
  // negative top counts the whole window, one past the bottom nothing.
  for (std::size_t i = std::size_t(std::max(0, top)) * std::size_t(width); i < rgb.size(); ++i) n += rgb[i] == colour;
  return n;
}

WindowPixels windowPixels() {
  WindowPixels out;
  SDL_Window* window = nullptr;
  // The window's id is not known here, so 1 to 63 are tried and the lowest that names a window
  // wins.
  for (Uint32 id = 1; id < 64 && !window; ++id) window = SDL_GetWindowFromID(id);
  SDL_Surface* s = window ? SDL_GetWindowSurface(window) : nullptr;
  if (!s) return out;
  out.width = s->w, out.height = s->h;
  out.rgb.resize(std::size_t(s->w) * s->h);
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y) {
    // The pitch is the row's length in bytes, which may exceed the width times the pixel size.
    const auto* row = static_cast<const std::uint8_t*>(s->pixels) + std::size_t(y) * s->pitch;
    for (int x = 0; x < s->w; ++x) {
      Uint32 p = 0;
      // Pixels may be narrower than 4 bytes; copying just their own bytes avoids reading beyond
      // the row's end.
      std::copy_n(row + std::size_t(x) * s->format->BytesPerPixel, s->format->BytesPerPixel,
                  reinterpret_cast<std::uint8_t*>(&p));
      Uint8 r, g, b;
      SDL_GetRGB(p, s->format, &r, &g, &b);
      out.rgb[std::size_t(y) * s->w + x] = std::uint32_t(r) << 16 | std::uint32_t(g) << 8 | b;
    }
  }
  SDL_UnlockSurface(s);
  return out;
}

}  // namespace hideaway::test
