#pragma once
// A nest's frame schedule as data: rows of frames, each with its actions in the order they run.
// The content writes it (schedule_reader.h reads it); ScheduledNest (scheduled_nest.h) runs it.
//
//   Reset         extra resets first (mouths to frame 1 and stopped, voices halted), then the
//                 open and close sounds to frame 1 and stopped, then the nest stops
//   Hush          only while `dragging` is 0: silence the monster (to frame 1 and stop, or halt)
//   Volume v      the voice target's sound transform = (v, pan 0); v a constant or (f - a) / d
//   Open start    `dragging` 1 and the open sound on frame 1: play it, close sound to 1 and stop
//   Close start   `dragging` 0 and the close sound on frame 1: play it, open sound to 1 and stop
//   Talk start    `dragging` 1 and the mouth on frame 1: the mouth to frame 2 and stop
//   Ambient v     the ambient bed's SETsongvolume = v (the bank's kAmbientBed)
//   Act           the clip to frame 2 and play (a monster's or a bunny's act)
//   Follow        the clip to the frame another clip shows, and play (a door's body)
//
// f is the frame being entered. To halt a clip is to stop it on the frame it shows.

#include <string>
#include <vector>

#include "runtime/registry.h"

namespace hideaway {

// The ambient bed that Ambient sets: a child of the sound bank.
inline constexpr char kAmbientBed[] = "forest";

// Where a clip the schedule names lives.
struct ClipAt {
  enum class From { Nest, Beside, Bank };  // below the nest, below its parent, in `soundbank`
  From from = From::Nest;
  std::string path;  // dotted instance names from there; empty: no clip
  bool operator==(const ClipAt&) const = default;
};

// How a monster is silenced.
struct Quiet {
  enum class How { Rest, Halt };  // to frame 1 and stop | stop on the frame it shows
  How how = How::Rest;
  ClipAt clip;
};

// A volume: a constant, or (f - offset) / divisor of the frame entered.
struct Level {
  double constant = 0;
  int offset = 0;
  int divisor = 0;  // 0: the constant
  double at(int f) const { return divisor ? double(f - offset) / divisor : constant; }
};

struct Action {
  enum class Kind { Reset, Hush, Volume, OpenStart, CloseStart, TalkStart, Ambient, Act, Follow };
  Kind kind = Kind::Reset;
  Level level{};               // Volume, Ambient
  std::vector<Quiet> quiet{};  // Reset: its extra resets; Hush: what it silences
  ClipAt clip{};               // Talk start: the mouth; Act, Follow: the clip sent on
  ClipAt leader{};             // Follow: the clip whose frame it takes
};

// Frames `from` to `to` (1 <= from <= to), each running `actions` in order.
struct Row {
  int from = 1, to = 1;
  std::vector<Action> actions;
};

struct Schedule {
  ClipAt voice;             // the voice target: whose sound transform Volume sets
  std::string open, close;  // its open and close sounds, children of `soundbank`
  std::vector<Row> rows;    // in frame order, none overlapping

  int lastFrame() const;
  // Every clip the schedule addresses below the nest (the nest's needs) and below its parent.
  Needs nestNeeds() const;
  std::vector<std::string> besidePaths() const;
  // The sound bank's children it uses: the open and close sounds first.
  std::vector<std::string> bankNames() const;
};

}  // namespace hideaway
