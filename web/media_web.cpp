// The web build's media: a picture is measured from its root element, and "drawn" into a bitmap
// that holds only its size and its source picture; the page rasterises the SVG itself, at the
// canvas's own scale (web/site/hideaway.js).
#include "runtime/limits.h"
#include "runtime/media.h"
#include "runtime/svg_size.h"

#include <algorithm>
#include <cmath>

namespace hideaway {

bool measureSvg(const std::string& svg, Size& size, std::string& error) {
  return readSvgSize(svg, size, error);
}

BitmapPtr Rasteriser::draw(const Picture& picture, double scale) {
  ++draws_;
  auto bitmap = std::make_shared<Bitmap>();
  double wide = std::ceil(picture.size.width * scale), high = std::ceil(picture.size.height * scale);
  // Past the native limits the picture is not drawn there either: an empty 1x1 bitmap.
  if (!(wide * high <= limits::kMaxBitmapPixels) ||
      !(picture.facts.fontPixels * scale <= limits::kMaxFontPixels)) {
    bitmap->width = bitmap->height = 1;
    return bitmap;
  }
  bitmap->width = std::max(1, static_cast<int>(wide));
  bitmap->height = std::max(1, static_cast<int>(high));
  bitmap->source = &picture;
  return bitmap;
}

BitmapPtr Rasteriser::draw(const Picture& picture, const Affine&, int width, int height) {
  ++draws_;
  auto bitmap = std::make_shared<Bitmap>();
  bool fits = width > 0 && height > 0 && double(width) * height <= limits::kMaxBitmapPixels;
  bitmap->width = fits ? width : 1;
  bitmap->height = fits ? height : 1;
  if (fits) bitmap->source = &picture;
  return bitmap;
}

}  // namespace hideaway
