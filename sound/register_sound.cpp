#include "sound/sound.h"

#include "runtime/kind_params.h"
#include "runtime/registry.h"
#include "sound/ambient_bed.h"
#include "sound/bank_clips.h"
#include "sound/sound_bank.h"
#include "sound/sound_field.h"
#include "sound/talk_clip.h"

namespace hideaway {

void registerSound(Registry& r) {
  // The bank and its effects and voices are content (sound.json).
  r.addKind<SoundBank>("soundBank");
  r.addKind<BankSound>("bankSound");
  r.addKind("voice", [](KindParams& p) {
    const int lines = p.wholeRequired("lines", 1, 99);
    return Registry::Bound{VoiceClip::needs(lines), [lines](ClipRef self) {
                             return std::make_unique<VoiceClip>(self, lines);
                           }};
  });
  // The ambient bed, the sound fields and their loops' holders are content (sound.json).
  r.addKind<AmbientBed>("ambientBed");
  r.addKind("soundField", [](KindParams& p) {
    const SoundFieldDef def = readSoundField(p);
    return Registry::Bound{SoundField::needs(def), [def](ClipRef self) {
                             return std::make_unique<SoundField>(self, def);
                           }};
  });
  r.addKind<LateLoop>("lateLoop");

  // The talk clips, their mirror mouths and the lips they carry are content (talk.json).
  r.addKind("talk", [](KindParams& p) {
    auto def = std::make_shared<const TalkClipDef>(readTalkClip(p));
    return Registry::Bound{TalkClip::needs(*def), [def](ClipRef self) {
                             return std::make_unique<TalkClip>(self, def);
                           }};
  });
  r.addKind("mirrorMouth", [](KindParams& p) {
    auto def = std::make_shared<const TalkClipDef>(readTalkClip(p));
    return Registry::Bound{MirrorMouth::needs(*def), [def](ClipRef self) {
                             return std::make_unique<MirrorMouth>(self, def);
                           }};
  });
  r.addKind<TalkLips>("talkLips");
}

}  // namespace hideaway
