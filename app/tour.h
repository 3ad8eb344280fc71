#pragma once
// The guided tour: a run of the book, headless, through the steps of a scenario file
// (content/tour.scn), writing numbered PNG frames, the whole mix as tour.wav, the steps' named
// shots and what they dump (tour.txt). Every step must happen: the first that cannot be done
// (a clip not there, a wait that runs out, an expect that fails) stops the tour, exit code 2.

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
