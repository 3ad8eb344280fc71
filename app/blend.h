#pragma once
// Rows of premultiplied pixels blended over a target: the compositor's inner loops, made for
// the processor the program runs on (app/blend.cpp).

#include <cstdint>

namespace hideaway {

// `n` premultiplied pixels over as many, each faded to `k` / 255 first. Unfaded, four clear
// pixels in a row are left out and four opaque ones copied: a picture's mixed squares are
// mostly one or the other.
void overRow(const std::uint32_t* top, std::uint32_t* under, int n, std::uint32_t k = 255);

// One premultiplied colour over `n` pixels.
void overColour(std::uint32_t colour, std::uint32_t* under, int n);

// `n` premultiplied pixels cut by the alpha of `mask`'s pixels, over as many.
void overMasked(const std::uint32_t* top, const std::uint32_t* mask, std::uint32_t* under, int n);

}  // namespace hideaway
