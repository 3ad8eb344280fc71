#pragma once
// What the book may ask of the device, and its random source.

#include <cstdint>
#include <string>

#include "runtime/geometry.h"

namespace hideaway {

struct DeviceInfo {
  Size screen{1024, 768};      // screen resolution as the device reports it, in pixels
  Size fullScreen{1024, 768};  // full-screen size for the running orientation, never swapped
  std::string arch;            // processor architecture: "ARM" on ARM builds
};

// The architecture this program was built for, as the book names it.
std::string buildArchitecture();

enum class RenderQuality { High, Low };

// Uniform draws u in (0, 1]: either a fixed value or a seeded pseudo-random sequence.
class RandomSource {
 public:
  RandomSource() { seed(1); }
  void seed(std::uint64_t s);
  void fix(double u);  // every draw returns u from now on
  double next();
  // A whole number from 1 to n with equal chance: the ceiling of u * n.
  int choose(int n);

 private:
  std::uint64_t state_ = 0;
  bool fixed_ = false;
  double value_ = 1;
};

}  // namespace hideaway
