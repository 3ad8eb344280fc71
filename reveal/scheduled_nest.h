#pragma once
// A reveal nest that runs its frame schedule (schedule.h): each row's actions, in order, on
// every frame of the row that the nest enters. Clips the schedule names are found by path and
// kept until they go away (a monster shown anew on each opening is found anew).

#include <memory>
#include <utility>
#include <vector>

#include "reveal/reveal_nest.h"
#include "reveal/schedule.h"

namespace hideaway {

class ScheduledNest : public RevealNest {
 public:
  static Needs needs(const Schedule& s, int frames);
  // The schedule is its class's, read from the content and shared by the class's clips.
  ScheduledNest(ClipRef self, std::shared_ptr<const Schedule> schedule);

  const Schedule& schedule() const { return *schedule_; }

 private:
  void run(const Row& row);
  void run(const Action& a, int f);
  void quiet(const Quiet& q);
  void setAmbient(double v);
  ClipRef clip(const ClipAt& at);  // found once, and again after it went away
  ClipRef open() { return sound(open_, schedule_->open); }
  ClipRef close() { return sound(close_, schedule_->close); }
  ClipRef sound(ClipRef& cached, const std::string& name);
  ClipRef locate(ClipAt::From from, std::string_view path);

  std::shared_ptr<const Schedule> schedule_;
  std::vector<std::pair<const ClipAt*, ClipRef>> found_;
  ClipRef open_, close_;
  ClipRef forest_;
  double* songVolume_ = nullptr;  // the ambient bed's SETsongvolume
};

}  // namespace hideaway
