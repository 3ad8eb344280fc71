#pragma once
// The page stops and the forward, back and rewind presses. The arrows and the rewind control
// each hold one PageStops and call it from their own press listeners; the stops keep the root
// state's setNow, blopper, goX, newx and oldx in step. The stops and their count are the
// content's (stop_table.h); a turn announces the stop entered and the stop left through the
// stage, and every clip with rules of its own acts on that news (stop_rules.h). The arrows'
// rules, in stop indices, come after.

#include <optional>

#include "navigation/stop_table.h"
#include "runtime/runtime.h"

namespace hideaway {

struct RootState;

// The book's stop table: the one its camera's behaviour defines; null in a book without one.
std::optional<StopTable> stopTableOf(const Book& book);

class PageStops {
 public:
  // Acts on the root of `stage` and its root state; does nothing on a root without one, or in
  // a book without a stop table.
  explicit PageStops(Stage& stage) : stage_(stage) {}

  void go(int stop);  // makes stop 1..count current
  void goForward();
  void goBack();
  void goRewind();
  int count();  // the number of stops; 0 without a table

 private:
  RootState* state();
  const StopTable* table();
  ClipRef path(ClipRef& cached, const char* dotted);
  void moveArrows(int stop);

  Stage& stage_;
  RootState* state_ = nullptr;  // bound on first use
  bool tableRead_ = false;
  std::optional<StopTable> table_;
  // Found on first use; found again only if the content has replaced the clip since.
  ClipRef strip_, forward_, rewind_;
};

}  // namespace hideaway
