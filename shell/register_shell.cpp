#include "shell/shell.h"

#include "runtime/registry.h"
#include "shell/root.h"
#include "shell/sound_toggle.h"
#include "shell/splash.h"

namespace hideaway {

void registerShell(Registry& r) {
  r.add<HideawayRoot>("hideaway_root");
  r.add<Splash>("splashnest_2");
  r.add<SoundToggle>("soundtoggle_12");
}

}  // namespace hideaway
