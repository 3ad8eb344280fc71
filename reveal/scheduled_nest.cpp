/*
 * Runs a nest's schedule as frame scripts. The constructor registers one script per row; when it
 * fires, run() reads the nest's frame once and gives it to each action in turn, and the actions
 * reach their clips through caches filled on first use. The scripts hold references to rows, and
 * found_ holds addresses of ClipAt objects, all inside the Schedule, so it must not change while
 * the nest lives; schedule_ keeps it alive.
 */
#include "reveal/scheduled_nest.h"

#include <algorithm>

namespace hideaway {

Needs ScheduledNest::needs(const Schedule& s, int frames) {
  Needs n = RevealNest::needs(frames);
  n.merge(s.nestNeeds());
  // Below the nest's parent: taken on trust past "^" by the class check.
  for (const std::string& p : s.besidePaths()) n.children.push_back("^." + p);
  return n;
}

ScheduledNest::ScheduledNest(ClipRef self, std::shared_ptr<const Schedule> schedule)
    : RevealNest(self), schedule_(std::move(schedule)) {
  for (const Row& row : schedule_->rows)
    script(row.from, row.to, [this, &row] { run(row); });
}

void ScheduledNest::run(const Row& row) {
  const int f = self().frame();
  for (const Action& a : row.actions) run(a, f);
}

void ScheduledNest::run(const Action& a, int f) {
  using K = Action::Kind;
  switch (a.kind) {
    case K::Reset:
      for (const Quiet& q : a.quiet) quiet(q);
      open().gotoAndStop(1);
      close().gotoAndStop(1);
      self().stop();
      break;
    case K::Hush:
      if (dragging() == 0)
        for (const Quiet& q : a.quiet) quiet(q);
      break;
    case K::Volume: clip(schedule_->voice).setSoundTransform({a.level.at(f), 0}); break;
    case K::OpenStart: {
      ClipRef sound = open();
      // The frame test keeps later frames of the row from starting a sound that has already moved
      // on. Sending the other sound back to 1 readies it for its own test.
      if (dragging() == 1 && sound.frame() == 1) {
        sound.play();
        close().gotoAndStop(1);
      }
      break;
    }
    case K::CloseStart: {
      ClipRef sound = close();
      if (dragging() == 0 && sound.frame() == 1) {
        sound.play();
        open().gotoAndStop(1);
      }
      break;
    }
    case K::TalkStart: {
      ClipRef mouth = clip(a.clip);
      if (dragging() == 1 && mouth.frame() == 1) mouth.gotoAndStop(2);
      break;
    }
    case K::Ambient: setAmbient(a.level.at(f)); break;
    case K::Act: clip(a.clip).gotoAndPlay(2); break;
    case K::Follow: clip(a.clip).gotoAndPlay(clip(a.leader).frame()); break;
  }
}

void ScheduledNest::quiet(const Quiet& q) {
  ClipRef c = clip(q.clip);
  if (q.how == Quiet::How::Rest)
    c.gotoAndStop(1);
  else
    c.stop();
}

void ScheduledNest::setAmbient(double v) {
  // songVolume_ points into the bed's behaviour, so it is fetched anew whenever forest_ has to be
  // found again. Without a behaviour or that field it is null and the level is dropped.
  if (!forest_) {
    forest_ = locate(ClipAt::From::Bank, kAmbientBed);
    Behaviour* bed = forest_.behaviour();
    songVolume_ = bed ? bed->realField("SETsongvolume") : nullptr;
  }
  if (songVolume_) *songVolume_ = v;
}

ClipRef ScheduledNest::clip(const ClipAt& at) {
  // Matches by address, not by value: two actions naming the same path get an entry each.
  auto it = std::find_if(found_.begin(), found_.end(), [&](const auto& e) { return e.first == &at; });
  if (it == found_.end()) it = found_.insert(found_.end(), {&at, ClipRef{}});
  if (!it->second) it->second = locate(at.from, at.path);
  // Returned by value, because a later clip() call may grow found_ and move its entries, as can
  // happen within one Follow.
  return it->second;
}

ClipRef ScheduledNest::sound(ClipRef& cached, const std::string& name) {
  if (!cached) cached = locate(ClipAt::From::Bank, name);
  return cached;
}

ClipRef ScheduledNest::locate(ClipAt::From from, std::string_view path) {
  switch (from) {
    case ClipAt::From::Nest: return self().path(path);
    case ClipAt::From::Beside: return self().parent().path(path);
    case ClipAt::From::Bank: return reach("soundbank").path(path);
  }
  return {};
}

}  // namespace hideaway
