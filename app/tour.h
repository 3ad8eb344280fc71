#pragma once
// The guided tour: a built-in run of the book, headless, that turns the pages, narrates a page
// and drags furniture open, writing numbered PNG frames and the whole mix as tour.wav. Steps
// whose clips the book does not hold (yet) are skipped, so the tour grows with the book.

#include <string>

#include "app/options.h"

namespace hideaway {

// Ticks between two written frames: 8 frames per second of the book.
inline constexpr int kTourFrameEvery = 3;

// Runs the tour into options.tour, shaped like the window (--device, --window); the exit code.
int runTour(const Options& options);

}  // namespace hideaway
