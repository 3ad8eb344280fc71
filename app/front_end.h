#pragma once
// The windowed front end over SDL: the book in real time, the guided tour, and the frame
// drawing that the runner's "shot" uses.

#include "app/options.h"
#include "app/scenario.h"
#include "app/tour.h"

namespace hideaway {

int runWindow(const Options& options);
int runTour(const Options& options);
// Draws frames for "shot"; empty when this build cannot draw.
Scenario::Shooter frameShooter();

}  // namespace hideaway
