#include "narration/spoken_word.h"

#include "narration/pages.h"

namespace hideaway {

namespace {
// Clips nest a few dozen deep at most; the walk stops well past that.
constexpr int kMaxDepth = 64;

void hushUnder(ClipRef c, const SpokenWord* keep, int depth) {
  if (depth > kMaxDepth) return;
  for (int i = 0, n = c.childCount(); i < n; ++i) {
    ClipRef k = c.childAt(i);
    if (auto* w = k.as<SpokenWord>(); w && w != keep && w->speaking()) w->hush();
    hushUnder(k, keep, depth + 1);
  }
}
}  // namespace

void SpokenWord::bindBank() {
  if (!bank_) bank_ = reach("soundbank");
}

bool SpokenWord::reading() const { return bank_.frame() != kBankRest; }

void SpokenWord::hushOthers() { hushUnder(reach("cam1"), this, 0); }

void SpokenWord::watch() {
  if (speaking() && (reading() || over())) hush();
}

}  // namespace hideaway
