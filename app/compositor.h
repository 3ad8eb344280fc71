#pragma once
// The software renderer's frames, done by the drawer itself: the frame's list of draws
// composited on the CPU in premultiplied pixels. SDL's software renderer blends a texel in
// several nanoseconds and draws turned quads as slow triangles; these loops blend two channels
// in one word, copy opaque rows as they are, and fill a turned quad row by row.
//
// It does what SDL's renderers do with the same list: copies of texels to whole pixels (1:1,
// stretched, mirrored; smoothed or not), turned quads of an image or a colour, rectangles, and
// masks (the content's layer times the mask's alpha, over what lies under it).

#include <cstdint>
#include <vector>

#include "app/draw_command.h"

namespace hideaway {

// Pixels to draw on: 0xAARRGGBB words, `pitch` words a row.
struct PixelTarget {
  std::uint32_t* pixels = nullptr;
  int width = 0, height = 0, pitch = 0;
  std::uint32_t* row(int y) const { return pixels + std::size_t(y) * pitch; }
};

class Compositor {
 public:
  // Clears `target` to opaque black and does the draws on it. Copies and turned quads draw
  // their `image`; one without is skipped.
  void run(const std::vector<DrawCommand>& list, PixelTarget target);

 private:
  // Layers of one level of masking, grown as needed and kept between frames.
  struct Layer {
    std::vector<std::uint32_t> content, mask;
  };

  static void copy(const DrawCommand& c, const PixelTarget& t);
  static void quad(const DrawCommand& c, const PixelTarget& t);
  static void rectangle(const DrawCommand& c, const PixelTarget& t);
  static void composite(const Layer& l, const int area[4], const PixelTarget& under);

  std::vector<Layer> layers_;
};

}  // namespace hideaway
