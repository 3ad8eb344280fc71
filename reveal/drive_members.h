#pragma once
// The drive members: one drive scheme, one definition per class of drive, read from its
// "behaviour" object in the content (kind "revealDrive"). A member fixes which axis of the
// handle it reads, whether it negates it, the largest frame it drives its nest to, and the
// followers it sends to the nest's frame after every step.
//
//   {"kind": "revealDrive", "axis": "x" | "y", "negated": true, "maximum": 100,
//    "followers": ["bedtop", ...]}

#include <string>
#include <vector>

namespace hideaway {

class KindParams;

enum class Axis { X, Y };

struct DriveMember {
  Axis axis = Axis::Y;
  bool negated = false;  // negated: moving the handle toward negative x or y opens
  int maximum = 1;       // the largest target frame
  // Children of the nest's parent that show the nest's frame after every step, in this order.
  std::vector<std::string> followers;
};

// Throws ContentError naming the key.
DriveMember readDriveMember(KindParams& p);

}  // namespace hideaway
