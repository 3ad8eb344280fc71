#pragma once
// The sound subsystem: the sound bank and its clips, the sound fields and the ambient bed.
//
//   sound_bank.h    SoundBank (soundbank_3) and the table of its 36 children
//   bank_clips.h    BankSound (effects that rest on frame 1), VoiceClip (lines at "talkNN")
//   sound_field.h   FieldKind and the four kinds, SoundField (soundCheck), LateLoop
//   ambient_bed.h   AmbientBed (ambientforest_24: SETsongvolume, songpan, ambientcontrol)
//
// How sounds, fields and the bank fit together, and how to add a sound: docs/sound.md.

namespace hideaway {

class Registry;

void registerSound(Registry& r);

}  // namespace hideaway
