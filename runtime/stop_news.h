#pragma once
// The news of a page turn: the stop entered, the stop left, and where the announcer stood. The
// page stops announce it through the stage (Stage::announceStop); clips of any subsystem listen
// (Stage::listenStops) and act on it by their own rules. The runtime only carries the news.

namespace hideaway {

struct StopNews {
  int entered = 0;
  int left = 0;   // the stop current before; 0 when none was
  double x = 0;   // the announcer's position at the news (the page stops: the world strip's x)
};

// Listeners of the early turn hear the news before every listener of the late turn; within a
// turn, parents before their children, in display order.
enum class StopTurn { Early, Late };

}  // namespace hideaway
