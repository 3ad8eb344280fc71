#pragma once
// The guided tour: a run of the book, headless, through the steps of a scenario file
// (content/tour.scn), writing numbered PNG frames and the whole mix as tour.wav. A step whose
// clips the book does not hold (yet) is skipped, so the tour grows with the book.

#include <string>

#include "app/options.h"

namespace hideaway {

// Ticks between two written frames: 8 frames per second of the book.
inline constexpr int kTourFrameEvery = 3;

// The tour's steps unless --tour-steps names others.
inline constexpr const char* kTourSteps = HIDEAWAY_CONTENT_DIR "/tour.scn";

// Runs the tour into options.tour, shaped like the window (--device, --window); the exit code.
int runTour(const Options& options);

}  // namespace hideaway
