#pragma once
// Talk clips: the mouths of the monsters and talking characters. A talk clip's timeline holds
// N spoken lines, line K under the label "talkK" (two digits); set going, it draws one line at
// random and plays it. One rule (TalkClip) runs all fifteen, each from its row of the table in
// talk_table.cpp. Frame scripts, from the row:
//
//   frame 1               stop (resting clips only)
//   idle jump frame       back to the idle loop and play (fish: 97 -> 1; mother: 300 -> "loop1")
//   dice frame            dice = ceil(u * N), u in (0, 1] from the stage's random source; the
//                         mirror mouths and the clip itself go to "talkDD" and play (the door
//                         mouth moves its mirror first, the others jump first)
//   voice trigger K       the sound bank's voice clip to "talkK" and play
//   end frame of line K   stop | go to 1 and stop | back to the idle loop and play
//   show frames           monstersmouth_460 only: confetti, bow, hops and the ball's face
//
// Mirrors, parents and the show's clips are reached by paths relative to the talk clip ("^" is
// the parent); the load checks each in every class that places the clip, and the voice in the
// sound bank, with the labels it sends them to.

#include <array>
#include <span>
#include <string>

#include "runtime/registry.h"
#include "runtime/runtime.h"

namespace hideaway {

inline constexpr int kMaxLines = 5;

// How a talk clip waits between lines.
enum class TalkStart {
  SelfStarting,  // plays into its dice frame as soon as it is created
  Resting,       // stops on frame 1; set going from outside
  IdleLoop,      // loops an idle section until sent to a line
};

// What a line's end frame does.
enum class LineEnd {
  Stop,       // stand on the end frame
  FrameOne,   // go to frame 1 and stop, ready for the next start
  IdleLoop,   // back to the idle loop (frame 1 or the idle label) and play
};

// One action of the monster ball mouth's show, on the clips above the mouth.
struct ShowStep {
  enum class Act {
    Confetti,  // grandparent's `confetti` plays
    Bow,       // parent's `bow` = 1
    Hop01,     // grandparent to "hop01" and plays
    Hop02,     // grandparent to "hop02" and plays
    Ballface,  // great-grandparent's `ballface` plays
  };
  int frame;
  Act act;
};

// One row of the family table.
struct TalkClipRow {
  const char* className;
  const char* reachedAs;    // the path by which its owner reaches it (for messages and docs)
  TalkStart start;
  int diceFrame;            // 0: none (the mother's lines are started at their labels)
  int lines;                // N, 1..5
  std::array<int, kMaxLines> ends;  // end frame of lines 1..N
  LineEnd atEnd;
  std::array<const char*, 2> mirrors;  // relative paths of the mirror mouths, or null
  bool mirrorsFirst;        // mirrors move before the clip's own jump (door mouth)
  const char* mirrorClass;  // the class of its mirror mouths, or null
  const char* voice;        // sound bank voice clip, or null
  std::array<int, kMaxLines> triggers;  // voice trigger frame of lines 1..N
  int idleJump = 0;         // idle loops: the frame that returns to the loop
  const char* idleLabel = nullptr;  // idle loops: where the loop starts; null is frame 1
  const char* callLabel = nullptr;  // a label its owner sends it to ("talk" for the fish)
  std::span<const ShowStep> show = {};

  int lastFrame() const;  // the highest frame the row names
};

// The fifteen talk clips.
std::span<const TalkClipRow> talkClips();
// The classes of the lips the talk clips and mirrors carry (one per style of mouth).
std::span<const char* const> talkLipsClasses();
// The row of `className`, or null.
const TalkClipRow* talkClip(std::string_view className);

// A talk clip: frame scripts built from its row.
class TalkClip : public Behaviour {
 public:
  static Needs needs(const TalkClipRow& row);
  TalkClip(ClipRef self, const TalkClipRow& row);

  int dice() const { return dice_; }

 private:
  void drawLine();
  void moveMirrors(const std::string& label);
  void startVoice(int line);
  void showStep(ShowStep::Act act);

  const TalkClipRow& row_;
  int dice_ = 0;  // "dice": the line drawn last, 0 before the first draw
};

// A mirror mouth: carries its talk clip's line labels and draws nothing itself. It rests on
// frame 1 and ends each line as its talk clip does, so a line it is sent to never runs on
// into the next.
class MirrorMouth : public Behaviour {
 public:
  static Needs needs(const TalkClipRow& row);
  MirrorMouth(ClipRef self, const TalkClipRow& row);
};

// The lips inside a talk clip or mirror: a short babble loop laid over a line's spoken frames.
// It moves only while its mouth plays, so a mouth halted mid-line also stops moving its lips.
class TalkLips : public Behaviour {
 public:
  static Needs needs();
  explicit TalkLips(ClipRef self);
  void follow();  // every tick: play while the parent plays, stop while it stands
};

}  // namespace hideaway
