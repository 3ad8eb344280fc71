// What a schedule reaches: the clips its rows name, by where they live, and the frames it needs.
#include "reveal/schedule.h"

#include <algorithm>

namespace hideaway {

namespace {

// The voice is passed on even if its path is empty, while an empty clip or leader means the action
// has none and is skipped. A clip named in several rows is passed each time, so callers drop
// repeats with addOnce().
template <class Fn>
void forEachClip(const Schedule& s, Fn&& fn) {
  fn(s.voice);
  for (const Row& r : s.rows)
    for (const Action& a : r.actions) {
      for (const Quiet& q : a.quiet) fn(q.clip);
      if (!a.clip.path.empty()) fn(a.clip);
      if (!a.leader.path.empty()) fn(a.leader);
    }
}

void addOnce(std::vector<std::string>& to, const std::string& s) {
  if (std::find(to.begin(), to.end(), s) == to.end()) to.push_back(s);
}

}  // namespace

int Schedule::lastFrame() const {
  // Starting from 1 makes a schedule without rows still ask for one frame.
  int last = 1;
  for (const Row& r : rows) last = std::max(last, r.to);
  return last;
}

Needs Schedule::nestNeeds() const {
  Needs n;
  forEachClip(*this, [&](const ClipAt& c) {
    if (c.from == ClipAt::From::Nest) addOnce(n.children, c.path);
  });
  n.frames = lastFrame();
  return n;
}

std::vector<std::string> Schedule::besidePaths() const {
  std::vector<std::string> paths;
  forEachClip(*this, [&](const ClipAt& c) {
    if (c.from == ClipAt::From::Beside) addOnce(paths, c.path);
  });
  return paths;
}

std::vector<std::string> Schedule::bankNames() const {
  // These two go in without a repeat check, so equal open and close names would both be listed.
  std::vector<std::string> names{open, close};
  forEachClip(*this, [&](const ClipAt& c) {
    if (c.from == ClipAt::From::Bank) addOnce(names, c.path);
  });
  // An Ambient action carries a level but no clip, so forEachClip() never yields its bed.
  for (const Row& r : rows)
    for (const Action& a : r.actions)
      if (a.kind == Action::Kind::Ambient) addOnce(names, kAmbientBed);
  return names;
}

}  // namespace hideaway
