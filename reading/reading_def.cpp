/*
 * Turns a "readingModes" object into a ReadingDef, either from params handed in or from the first
 * symbol in the book that holds one.
 */
#include "reading/reading_def.h"

#include "runtime/book.h"
#include "runtime/kind_params.h"

namespace hideaway {

ReadingDef readReadingDef(KindParams& p) {
  ReadingDef d;
  // The default already in `d` is passed as the fallback for an absent key.
  d.forward = p.text("forward", d.forward);
  d.back = p.text("back", d.back);
  d.mute = p.text("mute", d.mute);
  d.strip = p.text("strip", d.strip);
  d.settledWithin = p.real("settledWithin", d.settledWithin, 0, 1e6);
  d.bank = p.text("bank", d.bank);
  d.bankRest = p.whole("bankRest", d.bankRest, 1, 1000000);
  d.firstPageStop = p.whole("firstPageStop", d.firstPageStop, 1, 1000);
  d.speakers = p.names("speakers");
  // With none and firstPageStop 2, lastStop() would give 2 + 0 - 1 = 1, the title page.
  if (d.speakers.empty()) p.fail("speakers", "must name the speaker button of at least one page");
  d.follow = p.text("follow", d.follow);
  d.resume = p.text("resume", d.resume);
  d.pauseTicks = p.whole("pauseTicks", d.pauseTicks, 0, 1000000);
  return d;
}

std::optional<ReadingDef> readingDefOf(const Book& book) {
  for (const auto& [cls, symbol] : book.symbols)
    if (symbol->behaviour && symbol->behaviour->kind == "readingModes") {
      KindParams p(*symbol->behaviour->params, book.where(*symbol));
      return readReadingDef(p);
    }
  return std::nullopt;
}

}  // namespace hideaway
