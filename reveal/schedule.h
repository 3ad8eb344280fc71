#pragma once
// A nest's frame schedule as data: rows of frames, each with its actions in the order they run.
// ScheduledNest (scheduled_nest.h) runs them; schedules.cpp holds the twelve tables.
//
//   Reset         extra resets first (mouths to frame 1 and stopped, voices halted), then the
//                 open and close sounds to frame 1 and stopped, then the nest stops
//   Hush          only while `dragging` is 0: silence the monster (to frame 1 and stop, or halt)
//   Volume v      the voice target's sound transform = (v, pan 0); v a constant or (f - a) / d
//   Open start    `dragging` 1 and the open sound on frame 1: play it, close sound to 1 and stop
//   Close start   `dragging` 0 and the close sound on frame 1: play it, open sound to 1 and stop
//   Talk start    `dragging` 1 and the mouth on frame 1: the mouth to frame 2 and stop
//   Ambient v     the ambient bed's SETsongvolume = v (soundbank.forest)
//   Act           the clip to frame 2 and play (the flowerpot's monster, the rug's bunny)
//   Follow        the clip to the frame another clip shows, and play (the door's body)
//
// f is the frame being entered. To halt a clip is to stop it on the frame it shows.

#include <string>
#include <vector>

#include "runtime/registry.h"

namespace hideaway {

// Where a clip the schedule names lives.
struct ClipAt {
  enum class From { Nest, Beside, Bank };  // below the nest, below its parent, in `soundbank`
  From from = From::Nest;
  std::string path;
  bool operator==(const ClipAt&) const = default;
};
inline ClipAt inNest(std::string path) { return {ClipAt::From::Nest, std::move(path)}; }
inline ClipAt besideNest(std::string path) { return {ClipAt::From::Beside, std::move(path)}; }
inline ClipAt inBank(std::string name) { return {ClipAt::From::Bank, std::move(name)}; }

// How a monster is silenced.
struct Quiet {
  enum class How { Rest, Halt };  // to frame 1 and stop | stop on the frame it shows
  How how;
  ClipAt clip;
};
inline Quiet rest(ClipAt c) { return {Quiet::How::Rest, std::move(c)}; }
inline Quiet halt(ClipAt c) { return {Quiet::How::Halt, std::move(c)}; }

// A volume: a constant, or (f - offset) / divisor of the frame entered.
struct Level {
  double constant = 0;
  int offset = 0;
  int divisor = 0;  // 0: the constant
  double at(int f) const { return divisor ? double(f - offset) / divisor : constant; }
};
inline Level perFrame(int divisor, int offset = 0) { return {0, offset, divisor}; }

struct Action {
  enum class Kind { Reset, Hush, Volume, OpenStart, CloseStart, TalkStart, Ambient, Act, Follow };
  Kind kind;
  Level level{};
  std::vector<Quiet> quiet{};  // Reset: its extra resets; Hush: what it silences
  ClipAt clip{};               // Talk start: the mouth; Act, Follow: the clip sent on
  ClipAt leader{};             // Follow: the clip whose frame it takes
};

inline Action reset(std::vector<Quiet> extra = {}) {
  return {Action::Kind::Reset, {}, std::move(extra)};
}
inline Action hush(std::vector<Quiet> what) { return {Action::Kind::Hush, {}, std::move(what)}; }
inline Action volume(Level v) { return {Action::Kind::Volume, v}; }
inline Action volume(double v) { return {Action::Kind::Volume, {v}}; }
inline Action openStart() { return {Action::Kind::OpenStart}; }
inline Action closeStart() { return {Action::Kind::CloseStart}; }
inline Action talkStart(ClipAt mouth) { return {Action::Kind::TalkStart, {}, {}, std::move(mouth)}; }
inline Action ambient(Level v) { return {Action::Kind::Ambient, v}; }
inline Action ambient(double v) { return {Action::Kind::Ambient, {v}}; }
inline Action act(ClipAt c) { return {Action::Kind::Act, {}, {}, std::move(c)}; }
inline Action follow(ClipAt c, ClipAt leader) {
  return {Action::Kind::Follow, {}, {}, std::move(c), std::move(leader)};
}

// Frames `from` to `to`, each running `actions` in order.
struct Row {
  int from, to;
  std::vector<Action> actions;
};

struct Schedule {
  std::string className;  // the nest's class
  ClipAt voice;           // the voice target
  std::string open, close;  // its open and close sounds in `soundbank`
  std::vector<Row> rows;

  int lastFrame() const;
  // Every clip the schedule addresses below the nest (the nest's needs) and below its parent.
  Needs nestNeeds() const;
  std::vector<std::string> besidePaths() const;
  // The sound bank's children it uses.
  std::vector<std::string> bankNames() const;
};

// The twelve nests' schedules.
const std::vector<Schedule>& schedules();
// The schedule of a nest class, or null.
const Schedule* scheduleOf(std::string_view className);

}  // namespace hideaway
