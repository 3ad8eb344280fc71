// The window closes promptly whatever a drawing thread is doing. Every picture of the book
// draws in bounded time, so a stuck draw is made here: each draw on a thread other than the
// window's own sleeps for two minutes, as librsvg would in a picture without bounds. Escape and
// SIGTERM must still end the window, with exit 0, long before the draw would end.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "app/front_end.h"
#include "runtime/drawing_stop.h"

namespace hideaway {
namespace {

using Clock = std::chrono::steady_clock;

std::thread::id windowThread;
int stuckPipe = -1;
std::atomic<bool> stuck{false};

void drawForever(const Picture&) {
  if (std::this_thread::get_id() == windowThread) return;
  if (!stuck.exchange(true)) {
    char c = 's';
    (void)!write(stuckPipe, &c, 1);
  }
  std::this_thread::sleep_for(std::chrono::minutes(2));
}

enum class Close { Escape, Sigterm };

// The window in a child process, its drawing threads stuck; closed once one is stuck. The
// child's exit status, and the seconds from asking it to close to its end.
std::pair<int, double> closeWhileStuck(Close how) {
  int fds[2];
  if (pipe(fds) != 0) return {-1, 0};
  std::fflush(nullptr);  // what the parent printed is not printed again by the child
  pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    stuckPipe = fds[1];
    windowThread = std::this_thread::get_id();
    setenv("SDL_RENDER_DRIVER", "software", 1);
    setSlowDrawForTests(drawForever);
    if (how == Close::Escape) {
      // A key pressed while the draw is stuck, as a child at the keyboard would.
      std::thread([] {
        while (!stuck.load()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.state = SDL_PRESSED;
        key.key.keysym.sym = SDLK_ESCAPE;
        key.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
        SDL_PushEvent(&key);
      }).detach();
    }
    Options options;
    options.content = HIDEAWAY_CONTENT_DIR;
    _exit(runWindow(options));
  }
  close(fds[1]);
  // Waits for a draw to be stuck (the book opens and its first pictures are asked for).
  pollfd p{fds[0], POLLIN, 0};
  bool began = poll(&p, 1, 60'000) == 1;
  close(fds[0]);
  if (!began) {
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    ADD_FAILURE() << "no draw began within a minute";
    return {-1, 0};
  }
  auto asked = Clock::now();
  if (how == Close::Sigterm) kill(child, SIGTERM);
  int status = 0;
  // Two minutes is how long the stuck draw takes: the window must not wait for it.
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (Clock::now() - asked > std::chrono::seconds(30)) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      return {-2, 30};
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  double seconds = std::chrono::duration<double>(Clock::now() - asked).count();
  return {WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status), seconds};
}

TEST(WindowClose, EscapeAndSigtermEndTheWindowWhileADrawingThreadIsStuck) {
  for (Close how : {Close::Escape, Close::Sigterm}) {
    const char* what = how == Close::Escape ? "Escape" : "SIGTERM";
    auto [code, seconds] = closeWhileStuck(how);
    EXPECT_EQ(code, 0) << what << " (-2: still running 30 s later)";
    std::printf("%s closed the window %.2f s after it was asked\n", what, seconds);
  }
}

}  // namespace
}  // namespace hideaway
