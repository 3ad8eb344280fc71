#pragma once
// The sound subsystem: the sound bank and its clips, the sound fields, the ambient bed and the
// talk clips.
//
//   sound_bank.h    SoundBank ("soundBank"), the bank whose children the book's sounds are
//   bank_clips.h    BankSound ("bankSound": effects that rest on frame 1), VoiceClip ("voice":
//                   lines at "talkNN")
//   sound_field.h   SoundFieldDef, SoundField ("soundField": soundCheck), LateLoop ("lateLoop")
//   ambient_bed.h   AmbientBed ("ambientBed": SETsongvolume, songpan, ambientcontrol)
//   talk_clip.h     the talk clips (mouths that draw a line at random): TalkClipDef ("talk", "mirrorMouth", "talkLips" kinds), TalkClip
//                   (dice, mirrors, voice triggers, the ball mouth's show), MirrorMouth, TalkLips
//
// How sounds, fields, the bank and the talk clips fit together, and how to add a sound or a
// talking monster: docs/sound.md.

namespace hideaway {

class Registry;

void registerSound(Registry& r);

}  // namespace hideaway
