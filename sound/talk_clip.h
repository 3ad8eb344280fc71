#pragma once
// Talk clips: the mouths of the monsters and talking characters. A talk clip's timeline holds
// N spoken lines, line K under the label "talkK" (two digits); set going, it draws one line at
// random and plays it. One rule (TalkClip) runs all fifteen, each from its definition, the
// "talk" behaviour object of its class in content/talk.json. Frame scripts, from it:
//
//   frame 1               stop (resting clips only)
//   idle jump frame       back to the idle loop and play (fish: 97 -> 1; mother: 300 -> "loop1")
//   dice frame            dice = ceil(u * N), u in (0, 1] from the stage's random source; the
//                         mirror mouths and the clip itself go to "talkDD" and play (the door
//                         mouth moves its mirror first, the others jump first)
//   voice trigger K       the sound bank's voice clip to "talkK" and play
//   end frame of line K   stop | go to 1 and stop | back to the idle loop and play
//   show frames           each step of its show: a clip near it plays, goes to a label, or
//                         has a field of its behaviour set (the ball's confetti, bow and hops)
//
// Mirrors, parents and the show's clips are reached by paths relative to the talk clip ("^" is
// the parent); the load checks each in every class that places the clip, and the voice in the
// sound bank, with the labels it sends them to.

#include <array>
#include <span>
#include <memory>
#include <string>
#include <vector>

#include "runtime/kind_params.h"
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

// One action of a talk clip's show (the monster ball mouth's), on a clip near the mouth.
struct ShowStep {
  enum class Act {
    Play,         // `clip` plays
    GotoAndPlay,  // `clip` to `label` and plays
    Set,          // the int field `field` of `clip`'s behaviour = `value` (when it has one)
  };
  int frame = 1;
  Act act = Act::Play;
  std::string clip;   // a path from the talk clip ("^" its parent)
  std::string label;  // GotoAndPlay
  std::string field;  // Set
  int value = 1;      // Set
};

// One talk clip's definition: the "behaviour" object {"kind": "talk", ...} of its class in
// content/talk.json (tools/make_talk_content.py writes it). A mirror mouth ("mirrorMouth")
// reads the same keys and uses its line ends.
struct TalkClipDef {
  TalkStart start = TalkStart::SelfStarting;  // "start": selfStarting | resting | idleLoop
  int diceFrame = 0;                 // "dice"; 0: none (the mother's lines start at their labels)
  int lines = 0;                     // N, 1..5: the length of "ends"
  std::vector<int> ends;             // "ends": end frame of lines 1..N
  LineEnd atEnd = LineEnd::Stop;     // "atEnd": stop | frameOne | idleLoop
  std::vector<std::string> mirrors;  // "mirrors": paths of the mirror mouths from the clip
  bool mirrorsFirst = false;         // "mirrorsFirst": mirrors move before its own jump (door)
  std::string voice;                 // "voice": the sound bank's voice child, or empty
  std::vector<int> triggers;         // "triggers": voice trigger frame of lines 1..N
  int idleJump = 0;                  // "idleJump": idle loops, the frame that returns to the loop
  std::string idleLabel;             // "idleLabel": where the idle loop starts; empty is frame 1
  std::string callLabel;             // "callLabel": a label its owner sends it to (the fish)
  std::vector<ShowStep> show;        // "show": [{"frame": F, "do": play | gotoAndPlay | set, ...}]

  int lastFrame() const;  // the highest frame the definition names
};

// Reads a "talk" or "mirrorMouth" behaviour object; a wrong value stops the load naming it.
TalkClipDef readTalkClip(KindParams& p);

// A talk clip: frame scripts built from its row.
class TalkClip : public Behaviour {
 public:
  static Needs needs(const TalkClipDef& row);
  TalkClip(ClipRef self, std::shared_ptr<const TalkClipDef> row);

  int dice() const { return dice_; }

 private:
  void drawLine();
  void moveMirrors(const std::string& label);
  void startVoice(int line);
  void showStep(const ShowStep& step);

  std::shared_ptr<const TalkClipDef> def_;
  const TalkClipDef& row_;
  int dice_ = 0;  // "dice": the line drawn last, 0 before the first draw
};

// A mirror mouth: carries its talk clip's line labels and draws nothing itself. It rests on
// frame 1 and ends each line as its talk clip does, so a line it is sent to never runs on
// into the next.
class MirrorMouth : public Behaviour {
 public:
  static Needs needs(const TalkClipDef& row);
  MirrorMouth(ClipRef self, std::shared_ptr<const TalkClipDef> row);

 private:
  std::shared_ptr<const TalkClipDef> def_;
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
