#pragma once
// The sound subsystem: the sound bank and its clips, the sound fields, the ambient bed and the
// talk clips.
//
//   sound_bank.h    SoundBank (soundbank_3) and the table of its 36 children
//   bank_clips.h    BankSound (effects that rest on frame 1), VoiceClip (lines at "talkNN")
//   sound_field.h   FieldKind and the four kinds, SoundField (soundCheck), LateLoop
//   ambient_bed.h   AmbientBed (ambientforest_24: SETsongvolume, songpan, ambientcontrol)
//   talk_clip.h     the talk clips (mouths that draw a line at random): TalkClipDef ("talk", "mirrorMouth", "talkLips" kinds), TalkClip
//                   (dice, mirrors, voice triggers, the ball mouth's show), MirrorMouth, TalkLips
//
// How sounds, fields, the bank and the talk clips fit together, and how to add a sound or a
// talking monster: docs/sound.md.

namespace hideaway {

class Registry;

void registerSound(Registry& r);

}  // namespace hideaway
