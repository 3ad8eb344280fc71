#include "scenery/loader.h"

#include <array>

#include "scenery/cache_operations.h"
#include "shell/root_state.h"

namespace hideaway {

namespace {
// The wall loaders of the painting, the statue's back wall and the spray-can wall have no
// class names of their own in the scene's design; ours end in _95, _96 and _97.
constexpr std::array<LoaderDef, 21> kLoaders = {{
    {"stairsloader_291", "stairs", -625, -385, false},
    {"stairsstepsnest_288", "stairsSteps", -679.45, -646.4, false},
    {"stairshadowloader_290", "stairsShadow", -362, -276, false},
    {"wallbedshadow_98", "shadowBedWall", -308, -61.05, false},
    {"walldrawershadow_124", "shadowDrawersWall", -509.5, -369, true},
    {"wallchairshadow_265", "shadowChairWall", 179.75, -115.15, false},
    {"wallstairsshadow_287", "shadowStairsWall", -822.85, -492.4, false},
    {"panel7door_292", "stairsDoor", 0, 0, false},
    {"closetframeloader_243", "closetFrame", 0, 0, false},
    {"paintingwallloader_95", "wall1", -87, -493.55, false},
    {"statuewallloader_96", "wall4", -102.5, -545.95, false},
    {"spraycanwallloader_97", "windowwall1", -382.8, -493.55, false},
    {"panel8rug_309", "rug", 0, -10, true},
    {"panel8rugshade_323", "rugshade", -14, -8, false},
    {"panel8rugmask_324", "rugmask", 0, 0, true},
    {"panel5door_221", "door", 0, 0, false},
    {"doorwayloader_220", "doorway", 0, 0, false},
    {"bedframefront_115", "bed", -283, -146, false},
    {"bedframeback_101", "bed2", -273.5, -134, false},
    {"chestloader_131", "chest", 0, 0, false},
    {"chest2loader_130", "chest2", 0, 0, false},
}};
}  // namespace

std::span<const LoaderDef> loaderTable() { return kLoaders; }

Needs Loader::needs(const LoaderDef& def) {
  Needs n;
  n.pictures.emplace_back(def.picture);
  return n;
}

Loader::Loader(ClipRef self, const LoaderDef& def) : Behaviour(self), def_(def) {
  script(1, [this] { show(); });
}

// Runs on every entry to frame 1, so a loader sent back there adds one more node.
void Loader::show() {
  const auto& pictures = stage().book().pictures;
  auto it = pictures.find(def_.picture);
  if (RootState* state = rootState(stage()); state && it != pictures.end())
    CacheOperations(state->cachedData, stage().rasteriser())
        .CacheShit(*it->second, def_.x, def_.y, self());
  if (def_.inputOff) {
    self().setInput(false);
    self().setInputChildren(false);
  }
  self().stop();
}

}  // namespace hideaway
