#pragma once
// Rows of premultiplied 0xAARRGGBB pixels blended: four pixels at a time with SSE2 (the
// baseline of every x86-64 processor, so no code chosen at run time), elsewhere two at a time
// with the compiler's vector types. Both do app/pixels.h's arithmetic (`over`, `scaled`) in
// 16-bit lanes, so every pixel comes out the same whichever does it. Every pixel given is
// blended: which ones need no blend is the caller's to know (app/alpha_runs.h).

#include <cstdint>

namespace hideaway::rows {

// `n` pixels of `top` over as many of `under`.
void over(const std::uint32_t* top, std::uint32_t* under, int n);
// The same with each of `top`'s pixels faded to `k` / 255 first.
void overFaded(const std::uint32_t* top, std::uint32_t* under, int n, std::uint32_t k);
// One colour over `n` pixels.
void overColour(std::uint32_t colour, std::uint32_t* under, int n);
// `n` pixels of `top` cut by the alpha of `mask`'s, over as many of `under`.
void overMasked(const std::uint32_t* top, const std::uint32_t* mask, std::uint32_t* under, int n);
// `to[i] = from[-i]` for `n` pixels: a row read right to left.
void reversed(const std::uint32_t* from, std::uint32_t* to, int n);

}  // namespace hideaway::rows
