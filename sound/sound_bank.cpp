#include "sound/sound_bank.h"

namespace hideaway {

namespace {
using K = BankChild::Kind;

// Who starts each one: the reveals (open and close sounds), the talk clips and tap characters
// (voices), the stairs monster and the mother walker (footsteps), the front door (the bed's
// volume), narration (the narration clips).
constexpr BankChild kChildren[] = {
    {"bed", "banksound_bed", K::Effect},
    {"bedclose", "banksound_bedclose", K::Effect},
    {"chest", "banksound_chest", K::Effect},
    {"chest2", "banksound_chest2", K::Effect},
    {"chest3", "banksound_chest3", K::Effect},
    {"chestclose", "banksound_chestclose", K::Effect},
    {"closet", "banksound_closet", K::Effect},
    {"closetclose", "banksound_closetclose", K::Effect},
    {"dog", "banksound_dog", K::Effect},
    {"dogclose", "banksound_dogclose", K::Effect},
    {"door", "banksound_door", K::Effect},
    {"doorclose", "banksound_doorclose", K::Effect},
    {"newspaper", "banksound_newspaper", K::Effect},
    {"newspaperclose", "banksound_newspaperclose", K::Effect},
    {"plant", "banksound_plant", K::Effect},
    {"plantclose", "banksound_plantclose", K::Effect},
    {"stairs", "banksound_stairs", K::Effect},
    {"ball", "banksound_ball", K::Effect},
    {"ballclose", "banksound_ballclose", K::Effect},
    {"bedmonster", "bankvoice_bedmonster", K::Voice, 4},
    {"stairmonster", "bankvoice_stairmonster", K::Voice, 4},
    {"monstertalk", "bankvoice_monstertalk", K::Voice, 5},
    {"mommy", "bankvoice_mommy", K::Voice, 4},
    {"cuckoo", "bankvoice_cuckoo", K::Voice, 1},
    {"cuckoo02", "bankvoice_cuckoo02", K::Voice, 1},
    {"footsteps", "banksound_footsteps", K::Effect},
    {"forest", "ambientforest_24", K::Bed},
    // One narration clip per page of the page table.
    // Written by tools/make_pages.py from tools/story.json: do not edit.
    {"blopper1", "blopper1_31", K::Narration},
    {"blopper2", "blopper2_32", K::Narration},
    {"blopper3", "blopper3_33", K::Narration},
    {"blopper4", "blopper4_34", K::Narration},
    {"blopper5", "blopper5_35", K::Narration},
    {"blopper6", "blopper6_36", K::Narration},
    {"blopper7", "blopper7_37", K::Narration},
    {"blopper8", "blopper8_38", K::Narration},
    {"blopper9", "blopper9_39", K::Narration},
    // End of the written table.
};

// The bank rests on frame 2; each narration clip has a frame of its own after it.
constexpr int kRestFrame = 2;
constexpr int narrationClips() {
  int n = 0;
  for (const BankChild& c : kChildren) n += c.kind == K::Narration;
  return n;
}
}  // namespace

std::span<const BankChild> bankChildren() { return kChildren; }

Needs SoundBank::needs() {
  Needs n;
  for (const BankChild& c : kChildren) n.children.emplace_back(c.name);
  n.frames = kRestFrame + narrationClips();
  return n;
}

SoundBank::SoundBank(ClipRef self) : Behaviour(self) {
  script(1, [this] {
    ClipRef me = this->self();
    me.setVisible(false);
    me.setInput(false);
    me.setInputChildren(false);
    me.play();
  });
  script(2, [this] { this->self().stop(); });
}

}  // namespace hideaway
