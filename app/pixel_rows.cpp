#include "app/pixel_rows.h"

#include <cstring>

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

inline Group load(const std::uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void store(Group g, std::uint32_t* p) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), g); }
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

inline Group load(const std::uint32_t* p) {
  Bytes b;
  std::memcpy(&b, p, sizeof b);
  return __builtin_convertvector(b, Group);
}
inline void store(Group g, std::uint32_t* p) {
  Bytes b = __builtin_convertvector(g, Bytes);
  std::memcpy(p, &b, sizeof b);
}
inline Group div255(Group x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}
inline Group alphas(Group g) { return __builtin_shufflevector(g, g, 3, 3, 3, 3, 7, 7, 7, 7); }
inline Group over(Group top, Group under) { return top + div255(under * (255 - alphas(top))); }
inline Group faded(Group top, std::uint32_t k) { return div255(top * std::uint16_t(k)); }
inline Group cut(Group top, Group mask) { return div255(top * alphas(mask)); }
#endif

// Does `group(top, mask, under)` on each group of pixels; the last few through padded copies,
// so that they get the same arithmetic as the rest.
template <class Each>
inline void groups(const std::uint32_t* top, const std::uint32_t* mask, std::uint32_t* under, int n,
                   Each&& each) {
  int i = 0;
  for (; i + kGroup <= n; i += kGroup) each(top + i, mask ? mask + i : nullptr, under + i);
  if (i == n) return;
  std::uint32_t t[kGroup] = {}, m[kGroup] = {}, u[kGroup] = {};
  const std::size_t bytes = std::size_t(n - i) * 4;
  std::memcpy(t, top + i, bytes);
  if (mask) std::memcpy(m, mask + i, bytes);
  std::memcpy(u, under + i, bytes);
  each(t, mask ? m : nullptr, u);
  std::memcpy(under + i, u, bytes);
}

}  // namespace

void over(const std::uint32_t* top, std::uint32_t* under, int n) {
  groups(top, nullptr, under, n, [](const std::uint32_t* t, const std::uint32_t*, std::uint32_t* u) {
    store(over(load(t), load(u)), u);
  });
}

void overFaded(const std::uint32_t* top, std::uint32_t* under, int n, std::uint32_t k) {
  groups(top, nullptr, under, n, [k](const std::uint32_t* t, const std::uint32_t*, std::uint32_t* u) {
    store(over(faded(load(t), k), load(u)), u);
  });
}

void overColour(std::uint32_t colour, std::uint32_t* under, int n) {
  std::uint32_t same[kGroup];
  for (std::uint32_t& p : same) p = colour;
  const Group top = load(same);
  int i = 0;
  for (; i + kGroup <= n; i += kGroup) store(over(top, load(under + i)), under + i);
  if (i < n) {
    std::uint32_t u[kGroup] = {};
    std::memcpy(u, under + i, std::size_t(n - i) * 4);
    store(over(top, load(u)), u);
    std::memcpy(under + i, u, std::size_t(n - i) * 4);
  }
}

void overMasked(const std::uint32_t* top, const std::uint32_t* mask, std::uint32_t* under, int n) {
  groups(top, mask, under, n, [](const std::uint32_t* t, const std::uint32_t* m, std::uint32_t* u) {
    store(over(cut(load(t), load(m)), load(u)), u);
  });
}

void reversed(const std::uint32_t* from, std::uint32_t* to, int n) {
  int i = 0;
#if defined(__SSE2__)
  for (; i + 4 <= n; i += 4)
    store(_mm_shuffle_epi32(load(from - i - 3), 0x1b), to + i);
#endif
  for (; i < n; ++i) to[i] = from[-i];
}

}  // namespace hideaway::rows
