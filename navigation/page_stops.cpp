#include "navigation/page_stops.h"

namespace hideaway {

PageStops::PageStops(Behaviour& root) : root_(root) {}

// Filled in with the navigation issue.
void PageStops::go(int stop) { (void)stop; }
void PageStops::goForward() {}
void PageStops::goBack() {}
void PageStops::goRewind() {}

}  // namespace hideaway
