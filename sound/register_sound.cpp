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
  r.addKind("talkLips", [](KindParams&) {
    return Registry::Bound{TalkLips::needs(),
                           [](ClipRef self) { return std::make_unique<TalkLips>(self); }};
  });
}

}  // namespace hideaway
