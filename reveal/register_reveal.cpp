#include "reveal/reveal.h"

#include "reveal/chest.h"
#include "reveal/drive_members.h"
#include "reveal/nests.h"
#include "reveal/reveal_drive.h"
#include "reveal/touch_handle.h"

namespace hideaway {

void registerReveal(Registry& r) {
  for (const NestDef& nest : nestTable())
    r.add(std::string(nest.className), RevealNest::needs(nest.frames), nest.make);
  for (const DriveMember& m : driveMembers()) {
    const DriveMember* member = &m;
    r.add(std::string(m.className), RevealDrive::needs(),
          [member](ClipRef self) { return std::make_unique<RevealDrive>(self, *member); });
  }
  const struct {
    const char* className;
    HandleKind kind;
  } kinds[] = {{"touchdragball_480", HandleKind::Ball},
               {"touchdragcloset_246", HandleKind::Closet},
               {"touchdragdrawers_136", HandleKind::Drawers}};
  for (const auto& k : kinds) {
    HandleKind kind = k.kind;
    r.add(k.className, TouchHandle::needs(),
          [kind](ClipRef self) { return std::make_unique<TouchHandle>(self, kind); });
  }
  r.add<Chest>("pane4_129");
  // The closet kind switches the narration text layer's input off while it is held.
  Needs layer;
  layer.children = {"cam1.megatext"};
  r.require("hideaway_root", layer);
}

}  // namespace hideaway
