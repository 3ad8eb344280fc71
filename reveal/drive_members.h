#pragma once
// The drive members: one drive scheme, one parameter set per class of drive. A member fixes
// which axis of the handle it reads, whether it negates it, the largest frame it drives its
// nest to, and the followers it sends to the nest's frame after every step.

#include <array>
#include <span>
#include <string_view>

namespace hideaway {

enum class Axis { X, Y };

struct DriveMember {
  std::string_view className;
  Axis axis = Axis::Y;
  bool negated = false;  // negated: moving the handle toward negative x or y opens
  int maximum = 1;       // the largest target frame
  // Children of the nest's parent that show the nest's frame after every step, in this order.
  std::array<std::string_view, 4> followers{};
  int followerCount = 0;
};

// The ten members: the nine of the furniture and the closet door's own.
std::span<const DriveMember> driveMembers();
// The member of a drive class, or null.
const DriveMember* driveMember(std::string_view className);

}  // namespace hideaway
