/*
 * Passes one registry by reference through the subsystems' register functions in a fixed order, so
 * each call sees the entries made by the calls before it.
 */
#include "book/subsystems.h"

#include "runtime/registry.h"
#include "characters/characters.h"
#include "narration/narration.h"
#include "navigation/navigation.h"
#include "reading/reading.h"
#include "reveal/reveal.h"
#include "scenery/scenery.h"
#include "shell/shell.h"
#include "sound/sound.h"

namespace hideaway {

void registerSubsystems(Registry& r) {
  registerShell(r);
  registerScenery(r);
  registerNavigation(r);
  registerSound(r);
  registerNarration(r);
  registerReveal(r);
  registerCharacters(r);
  registerReading(r);
}

}  // namespace hideaway
