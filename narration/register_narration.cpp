#include "narration/narration.h"

#include "runtime/registry.h"
#include "narration/narration_button.h"
#include "narration/narration_clip.h"
#include "narration/narration_text.h"
#include "narration/pages.h"

namespace hideaway {

void registerNarration(Registry& r) {
  // The text layer itself has no behaviour: it is entered for what it must hold, so a book
  // without a page's text or button fails to load instead of narrating into nothing.
  r.add("megatext_60", textLayerNeeds(), [](ClipRef) { return std::unique_ptr<Behaviour>(); });
  r.add<NarrationButton>("narrbutton");
  for (const NarrationPage& page : narrationPages()) {
    r.add(page.clipClass, NarrationClip::needs(page),
          [&page](ClipRef self) { return std::make_unique<NarrationClip>(self, page); });
    r.add(page.textClass, NarrationText::needs(page),
          [](ClipRef self) { return std::make_unique<NarrationText>(self); });
  }
}

}  // namespace hideaway
