#include "app/pixel_rows.h"

#include <cstring>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace hideaway::rows {

namespace {

#if defined(__SSE2__)
// Four pixels in a 128-bit word. Products are made in 16-bit lanes, a channel in each, two
// pixels to a word; sums stay in bytes, where a premultiplied channel plus what shows through
// it never passes 255.
constexpr int kGroup = 4;
using Group = __m128i;

// A group's pixels in and out: all four, or the first alone (the rest zero).
struct Whole {
  static Group load(const std::uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
  static void store(Group g, std::uint32_t* p) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), g); }
};
struct Single {
  static Group load(const std::uint32_t* p) { return _mm_cvtsi32_si128(int(*p)); }
  static void store(Group g, std::uint32_t* p) { *p = std::uint32_t(_mm_cvtsi128_si32(g)); }
};
// x / 255 rounded, for x up to 255 * 255: (x + 128) * 257 >> 16 is (y + (y >> 8)) >> 8 of
// y = x + 128, as pixels.h's `scalePair` has it.
inline __m128i div255(__m128i x) {
  return _mm_mulhi_epu16(_mm_add_epi16(x, _mm_set1_epi16(128)), _mm_set1_epi16(257));
}
// Each pixel's byte at bits 24..31 (after `flip`, which turns alpha into 255 - alpha) in the
// four 16-bit lanes of that pixel: pixels 0 and 1 in `lo`, 2 and 3 in `hi`.
inline void spread(Group g, __m128i flip, __m128i& lo, __m128i& hi) {
  __m128i a = _mm_srli_epi32(_mm_xor_si128(g, flip), 24);
  a = _mm_packs_epi32(a, a);
  a = _mm_unpacklo_epi16(a, a);
  lo = _mm_unpacklo_epi32(a, a), hi = _mm_unpackhi_epi32(a, a);
}
// The channels of `g` times the lanes' factors / 255.
inline Group times(Group g, __m128i lo, __m128i hi) {
  const __m128i zero = _mm_setzero_si128();
  return _mm_packus_epi16(div255(_mm_mullo_epi16(_mm_unpacklo_epi8(g, zero), lo)),
                          div255(_mm_mullo_epi16(_mm_unpackhi_epi8(g, zero), hi)));
}
inline Group over(Group top, Group under) {
  __m128i lo, hi;
  spread(top, _mm_set1_epi32(-1), lo, hi);
  return _mm_add_epi8(top, times(under, lo, hi));
}
inline Group faded(Group top, std::uint32_t k) {
  const __m128i f = _mm_set1_epi16(std::int16_t(k));
  return times(top, f, f);
}
inline Group cut(Group top, Group mask) {
  __m128i lo, hi;
  spread(mask, _mm_setzero_si128(), lo, hi);
  return times(top, lo, hi);
}
#else
// Two pixels in a 128-bit word, a channel in each 16-bit lane.
constexpr int kGroup = 2;
typedef std::uint8_t Bytes __attribute__((vector_size(8)));
typedef std::uint16_t Group __attribute__((vector_size(16)));

// A group's pixels in and out: both, or the first alone (the other zero).
template <int kPixels>
struct Pixels {
  static Group load(const std::uint32_t* p) {
    Bytes b{};
    std::memcpy(&b, p, kPixels * 4);
    return __builtin_convertvector(b, Group);
  }
  static void store(Group g, std::uint32_t* p) {
    Bytes b = __builtin_convertvector(g, Bytes);
    std::memcpy(p, &b, kPixels * 4);
  }
};
using Whole = Pixels<2>;
using Single = Pixels<1>;
inline Group div255(Group x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}
inline Group alphas(Group g) { return __builtin_shufflevector(g, g, 3, 3, 3, 3, 7, 7, 7, 7); }
inline Group over(Group top, Group under) { return top + div255(under * (255 - alphas(top))); }
inline Group faded(Group top, std::uint32_t k) { return div255(top * std::uint16_t(k)); }
inline Group cut(Group top, Group mask) { return div255(top * alphas(mask)); }
#endif

// Does `each(width, top, mask, under)` on each group of pixels, then on each of the last few
// alone (as a group with one pixel in it, so that it gets the same arithmetic).
template <class Each>
inline void groups(const std::uint32_t* top, const std::uint32_t* mask, std::uint32_t* under, int n,
                   Each&& each) {
  int i = 0;
  for (; i + kGroup <= n; i += kGroup) each(Whole{}, top + i, mask ? mask + i : nullptr, under + i);
  for (; i < n; ++i) each(Single{}, top + i, mask ? mask + i : nullptr, under + i);
}

}  // namespace

void over(const std::uint32_t* top, std::uint32_t* under, int n) {
  groups(top, nullptr, under, n, [](auto io, const std::uint32_t* t, const std::uint32_t*, std::uint32_t* u) {
    io.store(over(io.load(t), io.load(u)), u);
  });
}

void overFaded(const std::uint32_t* top, std::uint32_t* under, int n, std::uint32_t k) {
  groups(top, nullptr, under, n, [k](auto io, const std::uint32_t* t, const std::uint32_t*, std::uint32_t* u) {
    io.store(over(faded(io.load(t), k), io.load(u)), u);
  });
}

void overColour(std::uint32_t colour, std::uint32_t* under, int n) {
  std::uint32_t same[kGroup];
  for (std::uint32_t& p : same) p = colour;
  const Group whole = Whole::load(same), single = Single::load(same);
  groups(under, nullptr, under, n, [&](auto io, const std::uint32_t*, const std::uint32_t*, std::uint32_t* u) {
    const bool one = std::is_same_v<decltype(io), Single>;
    io.store(over(one ? single : whole, io.load(u)), u);
  });
}

void overMasked(const std::uint32_t* top, const std::uint32_t* mask, std::uint32_t* under, int n) {
  groups(top, mask, under, n, [](auto io, const std::uint32_t* t, const std::uint32_t* m, std::uint32_t* u) {
    io.store(over(cut(io.load(t), io.load(m)), io.load(u)), u);
  });
}

void reversed(const std::uint32_t* from, std::uint32_t* to, int n) {
  int i = 0;
#if defined(__SSE2__)
  for (; i + 4 <= n; i += 4)
    Whole::store(_mm_shuffle_epi32(Whole::load(from - i - 3), 0x1b), to + i);
#endif
  for (; i < n; ++i) to[i] = from[-i];
}

}  // namespace hideaway::rows
