// Pictures under libFuzzer: each input is an SVG document. What the check at load lets pass
// must measure and draw without a crash, within the fuzzer's time and memory bounds; what it
// refuses must be said in one line. Seeds: the book's own pictures (the run adds
// content/pictures) and fuzz/pictures, the faults once found.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>

#include "runtime/limits.h"
#include "runtime/media.h"
#include "runtime/picture_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > hideaway::limits::kMaxPictureBytes) return 0;
  hideaway::Picture picture;
  picture.name = "fuzzed";
  picture.svg.assign(reinterpret_cast<const char*>(data), size);
  std::string error;
  if (!hideaway::checkPicture(picture.svg, picture.facts, error)) {
    if (error.empty() || error.find('\n') != std::string::npos || error.size() > 400) {
      std::cerr << "not one short line: " << error << "\n";
      std::abort();
    }
    return 0;
  }
  // Measured and bounded as the loader does; then drawn as the book would draw it.
  if (!hideaway::measureSvg(picture.svg, picture.size, error)) return 0;
  if (picture.size.width > hideaway::limits::kMaxPictureSide ||
      picture.size.height > hideaway::limits::kMaxPictureSide ||
      picture.size.width * picture.size.height > hideaway::limits::kMaxPicturePixels)
    return 0;
  hideaway::Rasteriser rasteriser;
  rasteriser.draw(picture, 1.0);
  return 0;
}
