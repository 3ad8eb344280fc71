#include "shell/shell.h"

#include "runtime/kind_params.h"
#include "runtime/registry.h"
#include "shell/root.h"
#include "shell/sound_toggle.h"
#include "shell/splash.h"

namespace hideaway {

void registerShell(Registry& r) {
  // The root, the splash and the mute display are content (shell.json); book.json names the
  // root class, which takes "bookRoot".
  r.addKind<HideawayRoot>("bookRoot");
  r.addKind<Splash>("splash");
  r.addKind<SoundToggle>("soundToggle");
}

}  // namespace hideaway
