#include "narration/narration.h"

#include "runtime/kind_params.h"
#include "runtime/registry.h"
#include "narration/narration_button.h"
#include "narration/narration_clip.h"
#include "narration/narration_text.h"
#include "narration/narration_word.h"
#include "narration/picture_word.h"
#include "narration/pages.h"

namespace hideaway {

void registerNarration(Registry& r) {
  // The pages' buttons are content (narration.json): each takes "narrationButton".
  r.addKind<NarrationButton>("narrationButton");
  // The pages are content: each narration clip and text clip says which page it is.
  r.addKind("narration", [](KindParams& p) {
    auto page = std::make_shared<const NarrationPage>(readNarrationPage("", p));
    return Registry::Bound{NarrationClip::needs(*page), [page](ClipRef self) {
                             return std::make_unique<NarrationClip>(self, *page);
                           }};
  });
  r.addKind("narrationText", [](KindParams& p) {
    const int words = p.wholeRequired("words", 1, 10000);
    return Registry::Bound{NarrationText::needs(words),
                           [](ClipRef self) { return std::make_unique<NarrationText>(self); }};
  });
  // A page's words to tap, and the named things of the picture.
  r.addKind("narrationWord", [](KindParams& p) {
    const int word = p.wholeRequired("word", 1, 10000);
    return Registry::Bound{NarrationWord::needs(), [word](ClipRef self) {
                             return std::make_unique<NarrationWord>(self, word);
                           }};
  });
  r.addKind<PictureWord>("pictureWord");
}

}  // namespace hideaway
