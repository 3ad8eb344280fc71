/*
 * Turns a termination signal, a quit event or a close key into a stop of all drawing, and ends the
 * process if that does not suffice. A watcher thread takes the signals, while a hook run during
 * draw waits peeks at SDL's queue. Both call abandonDrawing, and loopEnded tells the watcher that
 * the loop has finished, so that it does not force an exit.
 */
#include "app/closing.h"

#include <SDL.h>
#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <thread>

#include "runtime/drawing_stop.h"

namespace hideaway {

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kGrace = std::chrono::milliseconds(1500);  // a loop's last frame and teardown
constexpr auto kDrawGrace = std::chrono::milliseconds(250);

std::atomic<bool> loopEnded{false};
std::atomic<bool> escapeClosesWindow{true};

// _Exit runs no destructors or atexit handlers, so a stuck thread is never joined; buffered output
// would be lost without the flushes.
[[noreturn]] void endNow(int code) {
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  std::_Exit(code);
}

sigset_t closingSignals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGINT);
  return set;
}

struct Watch {
  std::atomic<bool> stop{false};
  sigset_t old;
  std::thread thread;
};
Watch* watch = nullptr;

void takeSignals(Watch& w) {
  sigset_t set = closingSignals();
  const timespec slice{0, 100'000'000};
  while (!w.stop.load()) {
    // Times out with -1 after 100 ms, so that a stop request is noticed without a signal.
    int sig = sigtimedwait(&set, nullptr, &slice);
    if (sig <= 0) continue;
    abandonDrawing();
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);  // fails harmlessly before SDL runs
    auto until = Clock::now() + kGrace;
    while (!loopEnded.load() && !w.stop.load() && Clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // SIGINT (2) gives 130, SIGTERM (15) gives 143.
    if (!loopEnded.load() && !w.stop.load()) endNow(128 + sig);
  }
}

bool asksToClose(const SDL_Event& e) {
  if (e.type == SDL_QUIT) return true;
  return e.type == SDL_KEYDOWN && !e.key.repeat && escapeClosesWindow.load() &&
         (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK);
}

void lookForClose() {
  SDL_PumpEvents();
  if (SDL_HasEvent(SDL_QUIT)) return abandonDrawing();
  SDL_Event keys[64];
  // Peeking gathers no new input itself, hence the pump above; on an error n is -1 and the loop is
  // skipped.
  int n = SDL_PeepEvents(keys, 64, SDL_PEEKEVENT, SDL_KEYDOWN, SDL_KEYDOWN);
  for (int i = 0; i < n; ++i)
    if (asksToClose(keys[i])) return abandonDrawing();
}

}  // namespace

CloseGuard::CloseGuard() {
  loopEnded.store(false);
  watch = new Watch;
  sigset_t set = closingSignals();
  // Blocked before the thread starts, which inherits the mask: an unblocked signal could take its
  // default action instead of waiting for sigtimedwait.
  pthread_sigmask(SIG_BLOCK, &set, &watch->old);
  watch->thread = std::thread(takeSignals, std::ref(*watch));
}

CloseGuard::~CloseGuard() {
  watch->stop.store(true);
  watch->thread.join();
  pthread_sigmask(SIG_SETMASK, &watch->old, nullptr);
  delete watch;
  watch = nullptr;
  setDrawWaitHook(nullptr);
  // Only reached with no draw running: a stuck one ended the process.
  if (drawsInProgress() == 0) resumeDrawing();
}

void watchForCloseWhileDrawing(bool escapeCloses) {
  escapeClosesWindow.store(escapeCloses);
  setDrawWaitHook(lookForClose);
}

void leaveRunningDrawsBehind(int code) {
  abandonDrawing();
  loopEnded.store(true);
  auto until = Clock::now() + kDrawGrace;
  while (drawsInProgress() > 0 && Clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  if (drawsInProgress() > 0) endNow(code);
}

}  // namespace hideaway
