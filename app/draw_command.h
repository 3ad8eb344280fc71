#pragma once
// One draw of a frame, as the drawer writes it down: a frame is a list of these, done by SDL's
// renderer or, on the software renderer, by the drawer's own compositor (app/compositor.h).

#include <SDL.h>

#include <cstdint>

#include "app/textures.h"

namespace hideaway {

struct DrawCommand {
  enum Kind : std::uint8_t { Copy, Geometry, Fill, FillRect, MaskBegin, MaskShape, MaskEnd };
  Kind kind = Copy;
  SDL_Texture* texture = nullptr;  // Copy, Geometry: on an accelerated renderer
  const Image* image = nullptr;    // Copy, Geometry: on the software renderer
  std::uint64_t imageId = 0;       // the image's, which tells a new image at an old address
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  SDL_ScaleMode smoothing = SDL_ScaleModeLinear;
  int flip = SDL_FLIP_NONE;
  Uint8 r = 255, g = 255, b = 255, a = 255;
  int rect[4] = {};  // Copy: the texels; masks: the area on the target, in pixels
  int dst[4] = {};   // Copy, FillRect: the pixels
  float xy[8] = {};  // Geometry, Fill: the corners
  float uv[8] = {};  // Geometry
  int depth = 0;     // masks: the level
  bool operator==(const DrawCommand&) const = default;
};

}  // namespace hideaway
