#include "navigation/navigation.h"

#include "navigation/arrow_nest.h"
#include "navigation/camera.h"
#include "navigation/page_stops.h"
#include "navigation/rewind_control.h"
#include "navigation/stop_rules.h"
#include "runtime/kind_params.h"
#include "runtime/registry.h"

namespace hideaway {

void registerNavigation(Registry& r) {
  // The camera carries the book's page stops: their x and their count.
  r.addKind("camera", [](KindParams& p) {
    readStopTable(p);
    Needs n = Camera::needs();
    n.merge(stopTableNeeds());
    return Registry::Bound{n, [](ClipRef self) { return std::make_unique<Camera>(self); }};
  });
  // Any clip with a behaviour of any kind may hold rules for the stops' news, reaching its own
  // children.
  r.addKeyOfEveryKind("onStop", [](KindParams& p, const Book& book) {
    const std::optional<StopTable> table = stopTableOf(book);
    auto rules = std::make_shared<const std::vector<StopRule>>(
        readStopRules(p, table ? table->count() : 0));
    return Registry::Attached{stopRulesNeeds(*rules),
                              [rules](ClipRef self) { listenToStops(self, rules); }};
  });
  // The arrow nests and the rewind control take no parameters: their runs are their classes'
  // labels.
  r.addKind<ArrowNest>("arrowNest");
  r.addKind<RewindControl>("rewindControl");
}

}  // namespace hideaway
