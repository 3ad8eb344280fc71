/*
 * Checks that overRow, overColour and overMasked, which blend a whole row, give exactly what over
 * and scaled give one pixel at a time. Each test makes rows from fixed seeds, blends a copy of the
 * lower row pixel by pixel as the expected result, and allows no rounding difference.
 */
#include "app/blend.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "app/pixels.h"

namespace hideaway {
namespace {

// Premultiplied pixels of every kind a picture has: clear, opaque and mixed, in runs and alone,
// so that the four-at-a-time steps meet each case and the rows' ends meet the one-at-a-time.
std::vector<std::uint32_t> pixels(int n, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<std::uint32_t> out(static_cast<std::size_t>(n));
  for (std::uint32_t& p : out) {
    std::uint32_t kind = random() % 4, colour = random() | 0xff000000u;
    // Kinds 2 and 3 both land here, so about half the pixels are mixed. Their alpha runs from 0 to
    // 254, never opaque.
    p = kind == 0 ? 0u : kind == 1 ? colour : premultiplied((colour & 0x00ffffffu) | (random() % 255) << 24);
  }
  return out;
}

struct Case {
  int n;
  std::uint32_t fade;
};

// Lengths fall on and around multiples of four: 7 is one step of four and three single pixels.
// Only the first test reads the fades.
const Case kCases[] = {{0, 255}, {1, 255}, {3, 255}, {4, 255}, {5, 255}, {7, 255}, {8, 255},
                       {33, 255}, {1, 128}, {4, 0}, {6, 77}, {9, 254}, {64, 200}};

TEST(Blend, RowsAreThePixelsBlendedOneByOne) {
  for (const Case& c : kCases) {
    for (unsigned seed = 1; seed <= 20; ++seed) {
      std::vector<std::uint32_t> top = pixels(c.n, seed), under = pixels(c.n, seed + 100);
      std::vector<std::uint32_t> expected = under;
      for (int i = 0; i < c.n; ++i) expected[i] = over(scaled(top[i], c.fade), under[i]);
      overRow(top.data(), under.data(), c.n, c.fade);
      EXPECT_EQ(under, expected) << c.n << " pixels faded to " << c.fade << ", seed " << seed;
    }
  }
}

TEST(Blend, ColourIsBlendedOverEachPixel) {
  // Premultiplied channels may not exceed alpha: 0x80402010 already fits, but 0xe0 is above 0x7f,
  // so that colour is converted first.
  const std::uint32_t colours[] = {0u, 0x80402010u, premultiplied(0x7f10e0a0u), 0xff123456u};
  for (const Case& c : kCases) {
    for (std::uint32_t colour : colours) {
      std::vector<std::uint32_t> under = pixels(c.n, c.n + 7), expected = under;
      for (std::uint32_t& p : expected) p = over(colour, p);
      overColour(colour, under.data(), c.n);
      EXPECT_EQ(under, expected) << c.n << " pixels under " << std::hex << colour;
    }
  }
}

TEST(Blend, MaskedRowsAreCutByTheMasksAlpha) {
  for (const Case& c : kCases) {
    for (unsigned seed = 1; seed <= 20; ++seed) {
      std::vector<std::uint32_t> top = pixels(c.n, seed), mask = pixels(c.n, seed + 50),
                                 under = pixels(c.n, seed + 100);
      std::vector<std::uint32_t> expected = under;
      // The mask's alpha takes the place of the fade; its colour must not matter.
      for (int i = 0; i < c.n; ++i) expected[i] = over(scaled(top[i], mask[i] >> 24), under[i]);
      overMasked(top.data(), mask.data(), under.data(), c.n);
      EXPECT_EQ(under, expected) << c.n << " pixels, seed " << seed;
    }
  }
}

}  // namespace
}  // namespace hideaway
