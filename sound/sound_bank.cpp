/*
 * Reads a book's content for the children of its sound bank, and brings the running bank to rest,
 * hidden and without input, on frame 2. The two parts share no state, so the list can be made
 * without a stage.
 */
#include "sound/sound_bank.h"

#include "runtime/kind_params.h"

namespace hideaway {

std::vector<BankChild> bankChildrenOf(const Book& book) {
  std::vector<BankChild> out;
  for (const auto& [cls, bank] : book.symbols) {
    if (!bank->behaviour || bank->behaviour->kind != "soundBank") continue;
    for (const Placement& p : bank->placements) {
      if (p.kind != NodeKind::Clip || !p.symbol) continue;
      BankChild c{p.name, p.symbol->className};
      const std::optional<BehaviourSpec>& spec = p.symbol->behaviour;
      if (spec && spec->kind == "voice") {
        c.kind = BankChild::Kind::Voice;
        KindParams params(*spec->params, book.where(*p.symbol));
        c.lines = params.whole("lines", 1, 1, 99);
      } else if (spec && spec->kind == "bankSound") {
        c.kind = BankChild::Kind::Effect;
      } else {
        // With a 12-frame bank, a child placed on frames 1 to 12 is the bed; one on frame 3 alone
        // is narration.
        c.kind = p.from == 1 && p.to == bank->frames ? BankChild::Kind::Bed
                                                      : BankChild::Kind::Narration;
      }
      out.push_back(c);
    }
    // One bank is enough: later symbols of the same kind are not read.
    break;
  }
  return out;
}

Needs SoundBank::needs() {
  Needs n;
  n.frames = kRestFrame;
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
  script(kRestFrame, [this] { this->self().stop(); });
}

}  // namespace hideaway
