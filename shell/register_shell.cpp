#include "shell/shell.h"

#include <string>

#include "runtime/kind_params.h"
#include "runtime/registry.h"
#include "shell/root.h"
#include "shell/sound_toggle.h"
#include "shell/splash.h"

namespace hideaway {

namespace {
template <class B>
void plainKind(Registry& r, const std::string& kind) {
  r.addKind(kind, [](KindParams&) {
    return Registry::Bound{B::needs(), [](ClipRef self) { return std::make_unique<B>(self); }};
  });
}
}  // namespace

void registerShell(Registry& r) {
  // The root, the splash and the mute display are content (shell.json); book.json names the
  // root class, which takes "bookRoot".
  plainKind<HideawayRoot>(r, "bookRoot");
  plainKind<Splash>(r, "splash");
  plainKind<SoundToggle>(r, "soundToggle");
}

}  // namespace hideaway
