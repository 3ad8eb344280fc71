#include "app/blend.h"

#include <cstring>

#include "app/pixels.h"

namespace hideaway {

// The helpers below are always inlined into the functions that use them, so that passing
// 256-bit vectors between them never meets the calling convention.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace {

// Four pixels at a time, a channel in each 16-bit lane: the same arithmetic as pixels.h's
// `over` and `scaled`, so the results are the same bit for bit. The compiler makes one 256-bit
// operation of each step where the processor has AVX2, and two SSE2 ones elsewhere.
typedef std::uint8_t Bytes __attribute__((vector_size(16)));
typedef std::uint16_t Wide __attribute__((vector_size(32)));

inline Wide load(const std::uint32_t* p) {
  Bytes b;
  std::memcpy(&b, p, sizeof b);
  return __builtin_convertvector(b, Wide);
}
inline void store(Wide w, std::uint32_t* p) {
  Bytes b = __builtin_convertvector(w, Bytes);
  std::memcpy(p, &b, sizeof b);
}
inline Wide div255(Wide x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}
inline Wide alphas(Wide w) {
  return __builtin_shufflevector(w, w, 3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15, 15);
}
inline Wide over(Wide top, Wide under) { return top + div255(under * (255 - alphas(top))); }

}  // namespace

// One copy for processors with AVX2, chosen when the program loads, and one for the rest.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define HIDEAWAY_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define HIDEAWAY_CLONES
#endif

HIDEAWAY_CLONES
void overRow(const std::uint32_t* top, std::uint32_t* under, int n, std::uint32_t k) {
  int i = 0;
  if (k == 255) {
    for (; i + 4 <= n; i += 4) {
      std::uint32_t all = top[i] & top[i + 1] & top[i + 2] & top[i + 3];
      std::uint32_t any = top[i] | top[i + 1] | top[i + 2] | top[i + 3];
      if (any == 0) continue;
      if ((all >> 24) == 255) {
        std::memcpy(under + i, top + i, 16);
        continue;
      }
      store(over(load(top + i), load(under + i)), under + i);
    }
  } else {
    for (; i + 4 <= n; i += 4) {
      Wide t = div255(load(top + i) * std::uint16_t(k));
      store(over(t, load(under + i)), under + i);
    }
  }
  for (; i < n; ++i) under[i] = hideaway::over(k == 255 ? top[i] : scaled(top[i], k), under[i]);
}

HIDEAWAY_CLONES
void overColour(std::uint32_t colour, std::uint32_t* under, int n) {
  std::uint32_t four[4] = {colour, colour, colour, colour};
  Wide t = load(four);
  int i = 0;
  for (; i + 4 <= n; i += 4) store(over(t, load(under + i)), under + i);
  for (; i < n; ++i) under[i] = hideaway::over(colour, under[i]);
}

HIDEAWAY_CLONES
void overMasked(const std::uint32_t* top, const std::uint32_t* mask, std::uint32_t* under, int n) {
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    Wide t = div255(load(top + i) * alphas(load(mask + i)));
    store(over(t, load(under + i)), under + i);
  }
  for (; i < n; ++i) under[i] = hideaway::over(scaled(top[i], mask[i] >> 24), under[i]);
}

}  // namespace hideaway
