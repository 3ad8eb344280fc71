#pragma once
// Comparing two drawn frames, for tests that hold one drawing against another.

#include <cstdlib>

#include "app/png.h"

namespace hideaway::test {

// Pixels whose colour differs by more than 2 in a channel, or -1 for frames of other sizes.
inline long differing(const Frame& a, const Frame& b) {
  if (a.width != b.width || a.height != b.height) return -1;
  long n = 0;
  for (std::size_t i = 0; i < a.pixels.size(); ++i)
    for (int shift : {0, 8, 16})
      if (std::abs(int((a.pixels[i] >> shift) & 255) - int((b.pixels[i] >> shift) & 255)) > 2) {
        ++n;
        break;
      }
  return n;
}

}  // namespace hideaway::test
