// From a touch to its sound, in the real window and its loop (runWindow), as a user's press
// reaches it: SDL mouse events pushed from another thread at a moment of the benchmark's
// choosing (a random phase of the tick), the sound card replaced by SDL's disk audio driver,
// which writes the stream in real time. A thread notes when each buffer reaches the file (the
// moment a sound card would take it); the sound is found in the stream by matching its own
// samples, and its first audible sample (within 40 dB of the sound's peak) is timed from the
// press. The device's own queue comes on top of these figures.
//   BM_PressToSound  the speaker button of page 1 at stop 2, to its voice
//   BM_PullToSound   a pull on the bed at stop 2, to its open sound (bed.ogg); the reveal
//                    schedule takes two ticks to open it, counted in the figure
// Counters, over kRuns runs of the window: min_ms, median_ms, max_ms, and `missed`, the runs
// whose touch sounded nothing (met something else first) and were made again. Each run opens
// the window, presses the forward arrow once, waits for a still camera, then touches.
// Video: the offscreen driver and the software renderer, unless set already.
#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "app/audio_device.h"
#include "app/clip_query.h"
#include "app/front_end.h"
#include "app/view.h"
#include "bench/stop_walk.h"
#include "runtime/runtime.h"
#include "shell/root_state.h"

namespace hideaway {
namespace {

constexpr int kRuns = 5;
constexpr double kAfterTouch = 1.2;     // seconds of stream kept after the touch
constexpr double kTick = 1.0 / 24;

// The disk driver's file, and when each of its bytes arrived.
struct DiskStream {
  std::string path;
  std::vector<std::pair<double, long>> growth;  // (wall time, size) at each change
  std::atomic<bool> stop{false};
  std::thread poller;

  void start() {
    std::remove(path.c_str());
    poller = std::thread([this] {
      long last = -1;
      while (!stop) {
        struct stat st {};
        if (::stat(path.c_str(), &st) == 0 && st.st_size != last) {
          last = st.st_size;
          growth.push_back({wallSeconds(), long(st.st_size)});
        }
        ::usleep(100);
      }
    });
  }
  void finish() {
    stop = true;
    poller.join();
  }
  std::vector<float> left() const {
    std::ifstream in(path, std::ios::binary);
    std::string raw((std::istreambuf_iterator<char>(in)), {});
    std::vector<float> s(raw.size() / (2 * sizeof(float)));
    for (std::size_t i = 0; i < s.size(); ++i)
      std::memcpy(&s[i], raw.data() + i * 2 * sizeof(float), sizeof(float));
    return s;
  }
  // When stream frame `f` is played: its buffer reached the file, then its place in it.
  double played(std::size_t f) const {
    const long buffer = long(f) / AudioDevice::kBufferFrames;
    const long end = (buffer + 1) * AudioDevice::kBufferFrames * 2 * long(sizeof(float));
    for (const auto& [t, size] : growth)
      if (size >= end) return t + double(f % AudioDevice::kBufferFrames) / kMixRate;
    return -1;
  }
  // The stream frame being played at wall time `t`.
  std::size_t frameAt(double t) const {
    long size = 0;
    for (const auto& [when, s] : growth) {
      if (when > t) break;
      size = s;
    }
    return std::size_t(size / long(2 * sizeof(float)));
  }
};

// Where `sound` (mono, from frame `from`) begins in `stream` between frames a and b: the lag
// of the best normalised match of its next 200 ms.
long findSound(const std::vector<float>& stream, const SoundData& sound, std::size_t from,
               std::size_t a, std::size_t b) {
  const std::size_t n = std::min<std::size_t>(9600, std::size_t(sound.frames) - from);
  std::vector<double> t(n);
  double tt = 0;
  for (std::size_t i = 0; i < n; ++i) {
    t[i] = sound.samples[(from + i) * std::size_t(sound.channels)];
    tt += t[i] * t[i];
  }
  long best = -1;
  double bestScore = 0;
  for (std::size_t lag = a; lag + n <= stream.size() && lag < b; ++lag) {
    double st = 0, ss = 0;
    for (std::size_t i = 0; i < n; ++i) {
      st += stream[lag + i] * t[i];
      ss += double(stream[lag + i]) * stream[lag + i];
    }
    double score = ss > 0 ? st / std::sqrt(ss * tt) : 0;
    if (score > bestScore) bestScore = score, best = long(lag);
  }
  return bestScore > 0.8 ? best : -1;
}

std::size_t firstAudible(const SoundData& s, std::size_t from) {
  int peak = 0;
  for (std::int16_t v : s.samples) peak = std::max(peak, std::abs(int(v)));
  const double heard = peak * std::pow(10.0, -40 / 20.0);
  std::size_t i = from;
  while (i < std::size_t(s.frames) && std::abs(int(s.samples[i * std::size_t(s.channels)])) < heard)
    ++i;
  return i;
}

SDL_Event mouse(Uint32 type, Point p) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.windowID = 1;
    e.motion.state = SDL_BUTTON_LMASK;
    e.motion.x = int(std::lround(p.x));
    e.motion.y = int(std::lround(p.y));
  } else {
    e.button.windowID = 1;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = int(std::lround(p.x));
    e.button.y = int(std::lround(p.y));
  }
  return e;
}

enum class Touch { Press, Pull };

// Takes the book to stop 2, then has a thread touch it at a random phase of the tick.
struct TouchWatch {
  Touch touch;
  std::mt19937 random;
  StopWalk walk{2};
  std::thread toucher;
  std::atomic<double> touchedAt{0};
  double endAt = 0;
  std::string error;

  ~TouchWatch() {
    if (toucher.joinable()) toucher.join();
  }
  bool operator()(Stage& stage, long) {
    const double now = wallSeconds();
    if (endAt > 0) return now < endAt;
    switch (walk.step(stage)) {
      case StopWalk::Step::Walking: return true;
      case StopWalk::Step::Failed: return error = walk.error(), false;
      case StopWalk::Step::Settled: break;
    }
    std::string why;
    ClipRef target = resolvePath(stage, touch == Touch::Press ? "cam1.megatext.sound01.butt"
                                                              : "#panel3arrow_116.dragger.dragger",
                                 why);
    if (!target) return error = why, false;
    const View view = placeStage(stage.book().design, 1024, 768);
    const Point at = view.toWindow(stage.pressPoint(target));
    const double phase = std::uniform_real_distribution<double>(0, kTick)(random);
    const double when = now + 0.25 + phase;
    toucher = std::thread([this, at, when] {
      auto until = [](double t) {
        while (wallSeconds() < t) ::usleep(50);
      };
      if (touch == Touch::Press) {
        until(when);
        SDL_Event down = mouse(SDL_MOUSEBUTTONDOWN, at), up = mouse(SDL_MOUSEBUTTONUP, at);
        touchedAt = wallSeconds();
        SDL_PushEvent(&down);
        SDL_PushEvent(&up);
      } else {
        SDL_Event down = mouse(SDL_MOUSEBUTTONDOWN, at);
        SDL_PushEvent(&down);
        // A finger's pull: 13 px up every 20 ms (as a mouse reports), 390 px in all.
        for (int step = 1; step <= 30; ++step) {
          until(when + 0.020 * (step - 1));
          SDL_Event pull = mouse(SDL_MOUSEMOTION, {at.x, at.y - 13 * step});
          if (step == 1) touchedAt = wallSeconds();
          SDL_PushEvent(&pull);
        }
        until(when + 0.8);
        SDL_Event up = mouse(SDL_MOUSEBUTTONUP, {at.x, at.y - 390});
        SDL_PushEvent(&up);
      }
    });
    endAt = when + kAfterTouch;
    return true;
  }
};

void touchToSound(benchmark::State& state, Touch touch) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
  const std::string file = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") +
                           "/hideaway-press-" + std::to_string(::getpid()) + ".raw";
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  SoundData sound;
  std::string error;
  const std::string name = touch == Touch::Press ? "/sounds/narration/page01.ogg" : "/sounds/bed.ogg";
  if (!decodeOgg(std::string(HIDEAWAY_CONTENT_DIR) + name, kMixRate, sound, error))
    return state.SkipWithError(error.c_str());
  // The narration's frame 1 is never heard: the voice is heard from frame 2's offset.
  const std::size_t from = touch == Touch::Press ? 2000 : 0;
  const double audible = double(firstAudible(sound, from) - from) / kMixRate;
  Options options;
  options.content = HIDEAWAY_CONTENT_DIR;
  std::vector<double> ms;
  int missed = 0;
  for (auto _ : state) {
    for (int run = 0; int(ms.size()) < kRuns; ++run) {
      DiskStream stream;
      stream.path = file;
      stream.start();
      TouchWatch watch{touch, std::mt19937(unsigned(run + 1))};
      const int code = runWindow(options, [&](Stage& s, long shown) { return watch(s, shown); });
      if (watch.toucher.joinable()) watch.toucher.join();
      stream.finish();
      if (code != 0 || !watch.error.empty() || watch.touchedAt == 0)
        return state.SkipWithError(watch.error.empty() ? "the window did not run" : watch.error.c_str());
      std::vector<float> left = stream.left();
      const std::size_t at = stream.frameAt(watch.touchedAt);
      const long found = findSound(left, sound, from, at > 4800 ? at - 4800 : 0, at + 48000);
      std::remove(file.c_str());
      // A touch that met something else first (the mother walks in front of the bed at
      // times) sounds nothing: counted, and the run made again.
      if (found < 0) {
        if (++missed > kRuns) return state.SkipWithError("the touch keeps sounding nothing");
        continue;
      }
      const double heard = stream.played(std::size_t(found)) + audible;
      ms.push_back(1000 * (heard - watch.touchedAt));
    }
    state.SetIterationTime(1);
  }
  std::sort(ms.begin(), ms.end());
  state.counters["min_ms"] = ms.front();
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["max_ms"] = ms.back();
  state.counters["sound_lead_ms"] = 1000 * audible;
  state.counters["missed"] = missed;
  std::string all;
  for (double m : ms) all += std::to_string(int(std::lround(m))) + " ";
  state.SetLabel("ms: " + all);
}

void BM_PressToSound(benchmark::State& state) { touchToSound(state, Touch::Press); }
void BM_PullToSound(benchmark::State& state) { touchToSound(state, Touch::Pull); }
BENCHMARK(BM_PressToSound)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_PullToSound)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
}  // namespace hideaway
