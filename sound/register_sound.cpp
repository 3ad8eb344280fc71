#include "sound/sound.h"

#include <string>

#include "runtime/kind_params.h"
#include "runtime/registry.h"
#include "sound/ambient_bed.h"
#include "sound/bank_clips.h"
#include "sound/sound_bank.h"
#include "sound/sound_field.h"
#include "sound/talk_clip.h"

namespace hideaway {

namespace {
void addField(Registry& r, const std::string& className, const FieldKind& kind) {
  r.add(className, SoundField::needs(kind),
        [kind](ClipRef self) { return std::make_unique<SoundField>(self, kind); });
}
}  // namespace

void registerSound(Registry& r) {
  // The bank and its effects and voices are content (sound.json).
  r.addKind("soundBank", [](KindParams&) {
    return Registry::Bound{SoundBank::needs(),
                           [](ClipRef self) { return std::make_unique<SoundBank>(self); }};
  });
  r.addKind("bankSound", [](KindParams&) {
    return Registry::Bound{BankSound::needs(),
                           [](ClipRef self) { return std::make_unique<BankSound>(self); }};
  });
  r.addKind("voice", [](KindParams& p) {
    const int lines = p.wholeRequired("lines", 1, 99);
    return Registry::Bound{VoiceClip::needs(lines), [lines](ClipRef self) {
                             return std::make_unique<VoiceClip>(self, lines);
                           }};
  });
  r.add<AmbientBed>("ambientforest_24");

  addField(r, "soundfield01_481", kField01);
  addField(r, "soundfield02acid_482", kField02Acid);
  addField(r, "soundfield04videogame_483", kField04Game);
  addField(r, "soundfield05clock_485", kField05Clock);
  // The holders of the fields' loops (sound.json).
  for (const char* holder : {"fieldloop_musicbox", "fieldloop_recordplayer", "fieldloop_videogame",
                             "fieldloop_clock"})
    r.add<LateLoop>(holder);

  // The talk clips, their mirror mouths and the lips they carry (talk.json).
  for (const TalkClipRow& row : talkClips()) {
    const TalkClipRow* at = &row;
    r.add(row.className, TalkClip::needs(row),
          [at](ClipRef self) { return std::make_unique<TalkClip>(self, *at); });
    if (row.mirrorClass)
      r.add(row.mirrorClass, MirrorMouth::needs(row),
            [at](ClipRef self) { return std::make_unique<MirrorMouth>(self, *at); });
  }
  for (const char* lips : talkLipsClasses()) r.add<TalkLips>(lips);
}

}  // namespace hideaway
