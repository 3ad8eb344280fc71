#pragma once
// A handle on a clip: an index into the stage's slots and the slot's generation.
// Zero is null; a removed clip's handle stops matching its slot, so it is told from a live one.

#include <cstdint>

namespace hideaway {

struct ClipId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;
  explicit operator bool() const { return index != 0; }
  bool operator==(const ClipId&) const = default;
};

}  // namespace hideaway
