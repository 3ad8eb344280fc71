#pragma once
// The window closes promptly whatever a drawing thread is doing: Escape, a closed window,
// SIGTERM or SIGINT end it even while a picture is being rasterised, which nothing can
// interrupt once begun (runtime/drawing_stop.h).

namespace hideaway {

// For the window's run: SIGTERM and SIGINT are taken by a thread of its own (they are blocked
// on this thread and on every thread made after it, so make this first). Either one asks the
// loop to close as the window's close button does, and stops all drawing; a loop that has not
// ended soon after is not waited for: the process ends (exit code 128 + the signal).
class CloseGuard {
 public:
  CloseGuard();
  ~CloseGuard();
  CloseGuard(const CloseGuard&) = delete;
  CloseGuard& operator=(const CloseGuard&) = delete;
};

// While the book waits for a draw on another thread, SDL's queue is looked at (and left as it
// is) for a quit or, when `escapeCloses`, the Escape or Back key: either stops all drawing, so
// that the wait ends and the loop sees the event.
void watchForCloseWhileDrawing(bool escapeCloses);

// The loop has ended: nothing more is drawn, and a draw still running a moment later is left
// behind: the process ends at once with `code` rather than join its thread. Returns when no
// draw is running.
void leaveRunningDrawsBehind(int code);

}  // namespace hideaway
