#pragma once
// Closing never waits on a draw. Rasterising a picture cannot be interrupted once it has begun
// (the renderer has no cancellation), so a front end that closes stops drawing for good: a draw
// not yet begun gives an empty bitmap at once, a thread waiting for another thread's draw stops
// waiting, and the front end leaves a draw still running behind (app/closing.h).

#include <functional>

namespace hideaway {

struct Picture;

// From now on, for the rest of the process, nothing is drawn and nobody waits for a draw.
void abandonDrawing();
bool drawingAbandoned();
// Drawing again, once no draw runs: the window closed and the process goes on (tests).
void resumeDrawing();

// Draws running now on any thread (the rasteriser counts them).
int drawsInProgress();
class DrawInProgress {
 public:
  DrawInProgress();
  ~DrawInProgress();
  DrawInProgress(const DrawInProgress&) = delete;
  DrawInProgress& operator=(const DrawInProgress&) = delete;
};

// Called now and then by a thread that waits for a draw on another thread (the window looks at
// its events there, and abandons drawing when one asks it to close). One at a time, set before
// any drawing thread runs; null for none.
using DrawWaitHook = void (*)();
void setDrawWaitHook(DrawWaitHook hook);
void whileWaitingForADraw();

// For tests: called on the drawing thread as each draw begins, taking as long as it likes, as
// a picture that draws slowly would. Null for none.
using SlowDrawForTests = void (*)(const Picture&);
void setSlowDrawForTests(SlowDrawForTests hook);
void slowDrawForTests(const Picture& picture);

}  // namespace hideaway
