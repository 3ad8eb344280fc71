#include "reveal/drive_members.h"

namespace hideaway {

namespace {
// Drive class                        axis     sign   max  followers               nest driven
constexpr std::array<DriveMember, 10> kMembers = {{
    {"facepullcontrol_118",            Axis::Y, true,  400,
     {"bedtop", "bedfront", "bedback", "bedmonster"}, 4},           // bed, panel3arrow_116
    {"facepullcontroldrawers_135",     Axis::Y, false, 40},         // each drawer of the chest
    {"facepullcontrolfiremonster_362", Axis::Y, true,  400},        // fireplace, panel9monster_356
    {"facepullcontrolflowerpot_329",   Axis::Y, true,  100},        // flowerpot, flowerpotnest_325
    {"facepullcontrolfrontdoor_225",   Axis::X, true,  100},        // front door, frontdoornest_211
    {"facepullcontrolmonsterball_479", Axis::X, false, 100},        // ball, monsterballnest_428
    {"facepullcontrolnewspaper_284",   Axis::Y, false, 50},         // chair, chairnest_267
    {"facepullcontrolrug_310",         Axis::X, false, 100, {"rugshade"}, 1},  // rug3duhnest_308
    {"facepullcontrolstairs_294",      Axis::X, false, 150},        // stairs, stairsnest_289
    // The closet door (closetdoornest_242) has no member of the furniture's own. Its door
    // swings open to the right, and its schedule runs to frame 92, so a full pull reaches 100.
    {"facepullcontrolcloset_244",      Axis::X, false, 100},
}};
}  // namespace

std::span<const DriveMember> driveMembers() { return kMembers; }

const DriveMember* driveMember(std::string_view className) {
  for (const DriveMember& m : kMembers)
    if (m.className == className) return &m;
  return nullptr;
}

}  // namespace hideaway
