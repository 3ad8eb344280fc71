/*
 * Keeps process-wide atomics through which threads agree to stop drawing, count the draws under
 * way and reach two optional hooks, without a lock.
 */
#include "runtime/drawing_stop.h"

#include <atomic>

namespace hideaway {

namespace {
std::atomic<bool> abandoned{false};
std::atomic<int> running{0};
std::atomic<DrawWaitHook> waitHook{nullptr};
std::atomic<SlowDrawForTests> slowHook{nullptr};
}  // namespace

void abandonDrawing() { abandoned.store(true); }
bool drawingAbandoned() { return abandoned.load(); }
void resumeDrawing() { abandoned.store(false); }

int drawsInProgress() { return running.load(); }
DrawInProgress::DrawInProgress() { running.fetch_add(1); }
DrawInProgress::~DrawInProgress() { running.fetch_sub(1); }

void setDrawWaitHook(DrawWaitHook hook) { waitHook.store(hook); }
void whileWaitingForADraw() {
  // Loaded once into a local, so clearing the hook on another thread between the test and the call
  // cannot lead to a call through null.
  if (DrawWaitHook hook = waitHook.load()) hook();
}

void setSlowDrawForTests(SlowDrawForTests hook) { slowHook.store(hook); }
void slowDrawForTests(const Picture& picture) {
  if (SlowDrawForTests hook = slowHook.load()) hook(picture);
}

}  // namespace hideaway
