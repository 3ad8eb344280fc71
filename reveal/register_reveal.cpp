#include "reveal/reveal.h"

#include "reveal/chest.h"
#include "reveal/drive_members.h"
#include "reveal/nests.h"
#include "reveal/reveal_drive.h"
#include "reveal/schedule.h"
#include "reveal/scheduled_nest.h"
#include "reveal/touch_handle.h"

namespace hideaway {

void registerReveal(Registry& r) {
  Needs bank;  // the sound bank's clips that the schedules play, stop and set
  for (const NestDef& nest : nestTable()) {
    const std::string cls(nest.className);
    const Schedule* s = scheduleOf(cls);
    if (!s) {
      r.add(cls, RevealNest::needs(nest.frames),
            [](ClipRef self) { return std::make_unique<RevealNest>(self); });
      continue;
    }
    r.add(cls, ScheduledNest::needs(*s, nest.frames),
          [s](ClipRef self) { return std::make_unique<ScheduledNest>(self, *s); });
    Needs uses;
    for (const std::string& name : s->bankNames()) uses.children.push_back("soundbank." + name);
    bank.merge(uses);
  }
  for (const DriveMember& m : driveMembers()) {
    const DriveMember* member = &m;
    r.add(std::string(m.className), RevealDrive::needs(m),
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
  layer.merge(bank);
  r.require("hideaway_root", layer);
}

}  // namespace hideaway
