#pragma once
// Where each row of a picture is clear, opaque or in between, as runs along the row: found once
// when the picture's pixels are made, so that a copy of it leaves out the clear stretches,
// copies the opaque ones and blends only the rest, testing no pixel on the frames that show it.

#include <algorithm>
#include <cstdint>
#include <vector>

namespace hideaway {

struct AlphaRuns {
  enum Kind : std::uint8_t { Clear, Opaque, Mixed };
  // Clear and opaque stretches shorter than this count as mixed: blending them gives the same
  // pixels, and a few pixels cost less blended than told apart.
  static constexpr int kShortest = 8;

  // Row y's runs are runs[rowStart[y]] up to runs[rowStart[y + 1]], left to right; each is the
  // column after its last, times 4, plus its kind. Empty for pixels whose runs were not found:
  // every row is then one mixed run.
  std::vector<std::uint32_t> rowStart;
  std::vector<std::uint32_t> runs;

  // Calls f(kind, from, to) for each of row y's runs cut to the columns [x0, x1), in order.
  template <class F>
  void along(int y, int x0, int x1, F&& f) const {
    if (rowStart.empty()) {
      if (x1 > x0) f(Mixed, x0, x1);
      return;
    }
    const std::uint32_t* run = runs.data() + rowStart[y];
    const std::uint32_t* end = runs.data() + rowStart[y + 1];
    run = std::upper_bound(run, end, x0, [](int x, std::uint32_t r) { return x < int(r >> 2); });
    for (int from = x0; run != end && from < x1; ++run) {
      int to = std::min(x1, int(*run >> 2));
      f(Kind(*run & 3), from, to);
      from = to;
    }
  }
};

// The runs of `w` x `h` premultiplied pixels, `pitch` words a row: clear is all bits zero,
// opaque an alpha of 255.
AlphaRuns alphaRunsOf(const std::uint32_t* pixels, int w, int h, int pitch);

}  // namespace hideaway
