// hideaway_stress: long runs of the real book through the runner, for CI and by hand.
//   --storm N   N random input events (presses on live clips, touches, keys, the app going
//               away and back) with ticks between them
//   --soak N    N ticks with the offline mix streamed to --audio-out FILE (default: none)
// Each fails (exit 1) when the book stops with a fault or when its resident memory grows by
// more than --grow MB (default 16) from the first tenth of the run to its end. Prints one
// summary line.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/scenario.h"
#include "book/open_book.h"

namespace {

using namespace hideaway;

// Resident memory in kB, from /proc (0 where there is none).
long residentKb() {
  std::ifstream in("/proc/self/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  return 0;
}

struct Args {
  long storm = 0, soak = 0, grow = 16;
  std::uint64_t seed = 1;
  std::string content = HIDEAWAY_CONTENT_DIR, audioOut;
};

bool parse(int argc, char** argv, Args& a) {
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string k = argv[i], v = argv[i + 1];
    char* end = nullptr;
    long n = std::strtol(v.c_str(), &end, 10);
    bool whole = *end == '\0' && n >= 0;
    if (k == "--storm" && whole) a.storm = n;
    else if (k == "--soak" && whole) a.soak = n;
    else if (k == "--grow" && whole) a.grow = n;
    else if (k == "--seed" && whole) a.seed = std::uint64_t(n);
    else if (k == "--content") a.content = v;
    else if (k == "--audio-out") a.audioOut = v;
    else return false;
  }
  return argc % 2 == 1 && (a.storm > 0) != (a.soak > 0);
}

class Run {
 public:
  Run(Scenario& s, std::uint64_t seed) : s_(s), rng_(seed) {}

  // One random input event, then now and then a few ticks. False when the book stopped.
  bool event() {
    Stage& st = s_.stage();
    int kind = pick(100);
    if (kind < 40) {
      if (ClipRef c = liveClip()) pressClip(st, c);
    } else if (kind < 55) {
      int id = pick(4);
      if (st.touchDown(id)) st.touchEnd(id);
      else st.touchBegin(id, point());
    } else if (kind < 80) {
      st.touchMove(pick(4), point());
    } else if (kind < 85) {
      // The keys the book maps to its controls too.
      static constexpr Key kKeys[] = {Key::Back, Key::Other, Key::Left, Key::Right, Key::Space, Key::M};
      st.key(kKeys[pick(6)]);
    } else if (kind < 90) {
      if (pick(2)) st.deactivate();
      else st.activate();
    } else {
      for (int t = 1 + pick(4); t > 0; --t)
        if (s_.runLine(0, "tick") != 0) return false;
    }
    return st.fault().empty();
  }

 private:
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  Point point() {
    return {std::uniform_real_distribution<double>(-600, 1700)(rng_),
            std::uniform_real_distribution<double>(-50, 820)(rng_)};
  }
  // A clip of the tree, picked from a list made again every 64 picks.
  ClipRef liveClip() {
    Stage& st = s_.stage();
    if (picks_++ % 64 == 0) {
      clips_.clear();
      st.forEach([&](Clip& c) {
        if (c.kind == NodeKind::Clip) clips_.push_back(c.id);
      });
    }
    if (clips_.empty()) return {};
    return st.ref(clips_[std::size_t(pick(int(clips_.size())))]);
  }

  Scenario& s_;
  std::mt19937_64 rng_;
  std::vector<ClipId> clips_;
  long picks_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  Args a;
  if (!parse(argc, argv, a)) {
    std::cerr << "usage: hideaway_stress (--storm EVENTS | --soak TICKS) [--seed N] [--grow MB]\n"
                 "                       [--content DIR] [--audio-out FILE.wav]\n";
    return 2;
  }
  std::unique_ptr<Book> book = openBookOrReport(a.content, std::cerr);
  if (!book) return 2;
  // Sounds decode on their first play: decoded now, a late first play is not taken for growth.
  for (const Sound* sound : soundsByReach(*book)) sound->data();
  Options o;
  o.audioOut = a.audioOut;
  std::ostringstream out;
  Scenario s(*book, o, out, std::cerr);
  if (!s.outputError().empty()) {
    std::cerr << "hideaway_stress: " << s.outputError() << "\n";
    return 2;
  }
  const long total = a.storm ? a.storm : a.soak;
  Run run(s, a.seed);
  long early = 0;
  for (long i = 0; i < total; ++i) {
    if (i == total / 10) early = residentKb();
    bool ok = a.storm ? run.event() : s.runLine(0, "tick") == 0;
    if (!ok || !s.stage().fault().empty()) {
      std::cerr << "hideaway_stress: the book stopped after " << i << " of " << total << ": "
                << s.stage().fault() << "\n";
      return 1;
    }
  }
  if (!s.finish()) return 1;
  long late = residentKb();
  std::printf("hideaway_stress: %s of %ld, %ld ticks: resident %ld kB at a tenth, %ld kB at the end\n",
              a.storm ? "storm" : "soak", total, s.stage().ticks(), early, late);
  if (late - early > a.grow * 1024) {
    std::fprintf(stderr, "hideaway_stress: resident memory grew by %ld kB, more than %ld MB\n",
                 late - early, a.grow);
    return 1;
  }
  return 0;
}
