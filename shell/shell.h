#pragma once
// The shell subsystem, contents page.
//
//   device_profile.h  measureScreen (landscape size, farLeft, farRight), classifyDevice
//   root.h            HideawayRoot (hideaway_root): start-up, waiting frame, layout frames,
//                     root state, mute toggle and lifecycle handlers, owner of cache and stops
//   sound_toggle.h    SoundToggle (soundtoggle_12): the mute display, at rest unless sent
//   splash.h          Splash (splashnest_2): the splash picture of the device class

namespace hideaway {

class Registry;

// Enters the root, the splash and the mute display into the book's registry.
void registerShell(Registry& r);

}  // namespace hideaway
