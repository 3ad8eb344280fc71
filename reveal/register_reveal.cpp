#include "reveal/reveal.h"

#include "reveal/chest.h"
#include "reveal/drive_members.h"
#include "reveal/reveal_drive.h"
#include "reveal/schedule.h"
#include "reveal/schedule_reader.h"
#include "reveal/scheduled_nest.h"
#include "reveal/touch_handle.h"
#include "runtime/kind_params.h"

namespace hideaway {

void registerReveal(Registry& r) {
  // A nest: at least `frames` frames (and its schedule's last), and the frame schedule it runs
  // (schedule_reader.h).
  r.addKind("revealNest", [](KindParams& p) {
    const int frames = p.whole("frames", 1, 1, 1000000);
    if (!p.has("schedule"))
      return Registry::Bound{RevealNest::needs(frames),
                             [](ClipRef self) { return std::make_unique<RevealNest>(self); }};
    auto s = std::make_shared<const Schedule>(readSchedule(p));
    Needs n = ScheduledNest::needs(*s, frames);
    Needs bank;  // the sound bank's clips that the schedule plays, stops and sets
    for (const std::string& name : s->bankNames()) bank.fromRoot.push_back("soundbank." + name);
    n.merge(bank);
    return Registry::Bound{n, [s](ClipRef self) { return std::make_unique<ScheduledNest>(self, s); }};
  });
  r.addKind("revealDrive", [](KindParams& p) {
    auto member = std::make_shared<const DriveMember>(readDriveMember(p));
    return Registry::Bound{RevealDrive::needs(*member), [member](ClipRef self) {
                             return std::make_unique<RevealDrive>(self, *member);
                           }};
  });
  r.addKind("touchHandle", [](KindParams& p) {
    const std::string name = p.choice("handle", "ball", {"ball", "closet", "drawers"});
    const HandleKind kind = name == "closet"    ? HandleKind::Closet
                            : name == "drawers" ? HandleKind::Drawers
                                                : HandleKind::Ball;
    Needs n = TouchHandle::needs();
    // The closet kind switches the narration text layer's input off while it is held.
    if (kind == HandleKind::Closet) n.fromRoot.push_back("cam1.megatext");
    return Registry::Bound{n, [kind](ClipRef self) {
                             return std::make_unique<TouchHandle>(self, kind);
                           }};
  });
  // A chest: the drawer nests it holds, whose handles share its lock.
  r.addKind("drawerChest", [](KindParams& p) {
    const std::vector<std::string> drawers = p.names("drawers");
    if (drawers.empty()) p.fail("drawers", "must list the chest's drawers (their instance names)");
    return Registry::Bound{Chest::needs(drawers),
                           [](ClipRef self) { return std::make_unique<Chest>(self); }};
  });
}

}  // namespace hideaway
