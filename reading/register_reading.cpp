/*
 * Registers the kind in two steps: content is read into a definition, then a factory builds the
 * behaviour.
 */
#include "reading/reading.h"
#include "reading/reading_def.h"
#include "reading/reading_modes.h"
#include "runtime/kind_params.h"
#include "runtime/registry.h"

namespace hideaway {

void registerReading(Registry& r) {
  r.addKind("readingModes", [](KindParams& p) {
    // The factory captures this pointer, keeping the definition alive after the call.
    auto def = std::make_shared<const ReadingDef>(readReadingDef(p));
    return Registry::Bound{ReadingModes::needs(*def), [def](ClipRef self) {
                             return std::make_unique<ReadingModes>(self, def);
                           }};
  });
}

}  // namespace hideaway
