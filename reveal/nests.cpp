#include "reveal/nests.h"

#include <array>

namespace hideaway {

namespace {
constexpr std::array<NestDef, 12> kNests = {{
    {"panel3arrow_116", 395, &makeNest<RevealNest>},      // bed
    {"chairnest_267", 39, &makeNest<RevealNest>},         // chair with the newspaper
    {"closetdoornest_242", 92, &makeNest<RevealNest>},    // closet door
    {"drawer01_132", 25, &makeNest<RevealNest>},          // the chest's drawers
    {"drawer02_167", 25, &makeNest<RevealNest>},
    {"drawer03_153", 25, &makeNest<RevealNest>},
    {"flowerpotnest_325", 100, &makeNest<RevealNest>},    // flowerpot: its monster starts on 100
    {"frontdoornest_211", 100, &makeNest<RevealNest>},    // front door
    {"monsterballnest_428", 95, &makeNest<RevealNest>},   // monster ball
    {"panel9monster_356", 364, &makeNest<RevealNest>},    // fireplace monster
    {"rug3duhnest_308", 100, &makeNest<RevealNest>},      // rug: its bunny starts on 100
    {"stairsnest_289", 150, &makeNest<RevealNest>},       // stairs: its monster reads up to 150
}};
}  // namespace

std::span<const NestDef> nestTable() { return kNests; }

}  // namespace hideaway
