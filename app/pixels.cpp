/*
 * Turns straight-alpha pixels into a premultiplied Image with a fresh id, and finds its clear,
 * opaque and mixed runs from the finished pixels.
 */
#include "app/pixels.h"

#include <atomic>

namespace hideaway {

std::shared_ptr<const Image> premultipliedImage(const std::uint32_t* straight, int w, int h,
                                                int pitch) {
  // Atomic, since images can be made on more than one thread; counting starts at 1, so no image
  // made here keeps the default id 0.
  static std::atomic<std::uint64_t> made{0};
  auto image = std::make_shared<Image>();
  image->width = w, image->height = h;
  image->id = ++made;
  image->pixels.resize(std::size_t(w) * h);
  for (int y = 0; y < h; ++y) {
    const std::uint32_t* from = straight + std::size_t(y) * pitch;
    std::uint32_t* to = image->pixels.data() + std::size_t(y) * w;
    for (int x = 0; x < w; ++x) {
      std::uint32_t a = from[x] >> 24;  // most pixels are clear or opaque
      to[x] = a == 0 ? 0 : a == 255 ? from[x] : premultiplied(from[x]);
    }
  }
  image->runs = alphaRunsOf(image->pixels.data(), w, h, w);
  return image;
}

}  // namespace hideaway
