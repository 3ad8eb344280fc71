#pragma once
// PNG files of drawn frames (written through cairo, which the rasteriser already needs).

#include <cstdint>
#include <string>
#include <vector>

namespace hideaway {

// An opaque frame: 0xAARRGGBB words, row after row.
struct Frame {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
  std::uint32_t at(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
};

// Writes the frame's colours as an opaque PNG; false with `error` set when it cannot.
bool writePng(const std::string& path, const Frame& frame, std::string& error);
// Reads a PNG back (tests and tools); false when it cannot.
bool readPng(const std::string& path, Frame& out);

}  // namespace hideaway
