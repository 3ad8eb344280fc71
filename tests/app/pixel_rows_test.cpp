// The row blends against the one-pixel arithmetic of app/pixels.h, on every length up to a few
// groups (the last pixels of a row go through padded copies) and every premultiplied kind of
// pixel: clear, opaque, faint, half.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "app/pixel_rows.h"
#include "app/pixels.h"

namespace hideaway::test {
namespace {

// Premultiplied pixels: a quarter clear, a quarter opaque, the rest of any alpha.
std::vector<std::uint32_t> premultipliedPixels(std::mt19937& random, int n) {
  std::vector<std::uint32_t> px(static_cast<std::size_t>(n));
  for (std::uint32_t& p : px) {
    std::uint32_t straight = random();
    switch (random() % 4) {
      case 0: p = 0; break;
      case 1: p = straight | 0xff000000u; break;
      default: p = premultiplied(straight); break;
    }
  }
  return px;
}

TEST(PixelRows, BlendAsThePixelArithmeticDoesAtEveryLength) {
  struct Case {
    std::string name;
    // The row blend, and the same for pixel i on its own.
    void (*row)(const std::vector<std::uint32_t>& top, const std::vector<std::uint32_t>& mask,
                std::uint32_t* under, int n);
    std::uint32_t (*pixel)(std::uint32_t top, std::uint32_t mask, std::uint32_t under);
  };
  const Case cases[] = {
      {"over", [](auto& t, auto&, std::uint32_t* u, int n) { rows::over(t.data(), u, n); },
       [](std::uint32_t t, std::uint32_t, std::uint32_t u) { return over(t, u); }},
      {"faded", [](auto& t, auto&, std::uint32_t* u, int n) { rows::overFaded(t.data(), u, n, 77); },
       [](std::uint32_t t, std::uint32_t, std::uint32_t u) { return over(scaled(t, 77), u); }},
      {"faded to nothing", [](auto& t, auto&, std::uint32_t* u, int n) { rows::overFaded(t.data(), u, n, 0); },
       [](std::uint32_t, std::uint32_t, std::uint32_t u) { return u; }},
      {"one colour", [](auto&, auto&, std::uint32_t* u, int n) { rows::overColour(0x80402010u, u, n); },
       [](std::uint32_t, std::uint32_t, std::uint32_t u) { return over(0x80402010u, u); }},
      {"masked", [](auto& t, auto& m, std::uint32_t* u, int n) { rows::overMasked(t.data(), m.data(), u, n); },
       [](std::uint32_t t, std::uint32_t m, std::uint32_t u) { return over(scaled(t, m >> 24), u); }},
  };
  std::mt19937 random(5);
  for (const Case& c : cases) {
    for (int n = 0; n <= 19; ++n) {
      std::vector<std::uint32_t> top = premultipliedPixels(random, n), mask = premultipliedPixels(random, n);
      std::vector<std::uint32_t> under = premultipliedPixels(random, n + 1);  // one past the row
      std::vector<std::uint32_t> expected = under;
      for (int i = 0; i < n; ++i) expected[i] = c.pixel(top[i], mask[i], under[i]);
      c.row(top, mask, under.data(), n);
      EXPECT_EQ(under, expected) << c.name << ", " << n << " pixels";
    }
  }
}

TEST(PixelRows, ReadsARowRightToLeft) {
  for (int n = 0; n <= 11; ++n) {
    std::vector<std::uint32_t> from(std::size_t(n) + 1), to(std::size_t(n) + 1, 7), expected(to);
    for (int i = 0; i < n + 1; ++i) from[i] = 100 + i;
    for (int i = 0; i < n; ++i) expected[i] = from[n - 1 - i];
    if (n > 0) rows::reversed(from.data() + n - 1, to.data(), n);
    EXPECT_EQ(to, expected) << n << " pixels";
  }
}

}  // namespace
}  // namespace hideaway::test
