#include "reveal/nests.h"

#include <array>

namespace hideaway {

namespace {
constexpr std::array<NestDef, 12> kNests = {{
    {"panel3arrow_116", 395},      // bed
    {"chairnest_267", 39},         // chair with the newspaper
    {"closetdoornest_242", 92},    // closet door
    {"drawer01_132", 25},          // the chest's drawers
    {"drawer02_167", 25},
    {"drawer03_153", 25},
    {"flowerpotnest_325", 100},    // flowerpot: its monster starts on 100
    {"frontdoornest_211", 100},    // front door
    {"monsterballnest_428", 95},   // monster ball
    {"panel9monster_356", 364},    // fireplace monster
    {"rug3duhnest_308", 100},      // rug: its bunny starts on 100
    {"stairsnest_289", 150},       // stairs: its monster reads up to 150
}};
}  // namespace

std::span<const NestDef> nestTable() { return kNests; }

}  // namespace hideaway
