#include "characters/scene_characters.h"

#include <memory>

#include "characters/bow_on_request.h"
#include "characters/followers.h"
#include "characters/hiding_monster.h"
#include "characters/stairs_monster.h"
#include "characters/track_frame.h"
#include "runtime/kind_params.h"
#include "runtime/registry.h"

namespace hideaway {

namespace {
// A kind whose behaviour B is made from the definition `read` gives, shared by its clips.
template <class B, class Def>
Registry::Bind sharedDef(Def (*read)(KindParams&)) {
  return [read](KindParams& p) {
    auto def = std::make_shared<const Def>(read(p));
    return Registry::Bound{B::needs(*def),
                           [def](ClipRef self) { return std::make_unique<B>(self, def); }};
  };
}
// The same for a small definition that each clip copies.
template <class B, class Def>
Registry::Bind copiedDef(Def (*read)(KindParams&)) {
  return [read](KindParams& p) {
    const Def def = read(p);
    return Registry::Bound{B::needs(def),
                           [def](ClipRef self) { return std::make_unique<B>(self, def); }};
  };
}
}  // namespace

void registerSceneCharacters(Registry& r) {
  r.addKind("stairsMonster", sharedDef<StairsMonster>(&readStairsMonster));
  r.addKind("hidingMonster", sharedDef<HidingMonster>(&readHidingMonster));
  r.addKind("loopUntilOpened", copiedDef<LoopUntilOpened>(&readLoopUntilOpened));
  r.addKind("takeSiblingFrame", sharedDef<TakeSiblingFrame>(&readTakeSiblingFrame));
  r.addKind("trackFrame", sharedDef<TrackFrame>(&readTrackFrame));
  r.addKind("bowOnRequest", copiedDef<BowOnRequest>(&readBowOnRequest));
}

}  // namespace hideaway
