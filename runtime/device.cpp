/*
 * Names the processor family chosen at compile time and supplies the book's random draws. A draw
 * comes either from a fixed value or from a seeded sequence, and the same seed repeats the same
 * sequence.
 */
#include "runtime/device.h"

#include <cmath>

namespace hideaway {

std::string buildArchitecture() {
#if defined(__aarch64__) || defined(__arm__) || defined(_M_ARM) || defined(_M_ARM64)
  return "ARM";
#elif defined(__x86_64__) || defined(_M_X64)
  return "x86_64";
#elif defined(__i386__) || defined(_M_IX86)
  return "x86";
#else
  return "unknown";
#endif
}

// Seeding also ends a fixed value set by fix().
void RandomSource::seed(std::uint64_t s) {
  fixed_ = false;
  state_ = s;
}

void RandomSource::fix(double u) {
  fixed_ = true;
  value_ = u;
}

double RandomSource::next() {
  if (fixed_) return value_;
  // splitmix64: small, fast and the same on every platform.
  std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  z ^= z >> 31;
  // 53 random bits mapped onto (0, 1]: never 0.
  return (double((z >> 11) + 1)) / 9007199254740992.0;
}

int RandomSource::choose(int n) {
  int k = static_cast<int>(std::ceil(next() * n));
  // With u = 0.5 and n = 5, 2.5 rounds up to 3. The clamp matters for a value given to fix()
  // outside (0, 1]: 0 would give 0 and becomes 1.
  return k < 1 ? 1 : (k > n ? n : k);
}

}  // namespace hideaway
