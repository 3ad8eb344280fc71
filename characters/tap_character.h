#pragma once
// Tap characters, built from their definitions in the content: a clip that listens for a tap
// on its button and reacts, and clips that only run cues on their frames (a character's head,
// a beak that calls on each pass).
//
//   kind "tapCharacter"  frame 1    listen for a tap on `button`
//                        tap        while `moves` (the clip itself, or a child) stands in
//                                   `ready`: to `tapLabel` and play, or play on without one;
//                                   a tap at any other frame does nothing
//                        cue frames each cue, in the order written
//   kind "cues"          cue frames each cue, in the order written
//
// A cue on frame F makes its clip (the clip itself, `clip` below it, or `root` from the book's
// root, such as a voice of the sound bank) play, stop, go to a label or frame and play or stop
// there, take no touches (itself and its children), or set its own volume (its pan stays). Every clip and label a definition names
// is part of its needs, checked when the book loads.

#include <memory>
#include <string>
#include <vector>

#include "runtime/registry.h"
#include "runtime/runtime.h"

namespace hideaway {

struct Cue {
  enum class Act { Play, Stop, GotoAndPlay, GotoAndStop, InputOff, Volume };
  int frame = 1;
  std::string clip;       // a path below the clip; "" the clip itself
  bool fromRoot = false;  // `clip` is a path from the book's root
  Act act = Act::Play;
  std::string label;      // the go-tos: a label of the clip, or
  int to = 1;             //             a frame
  double volume = 1;      // "volume": the clip's sound transform volume, 0..1
};

struct TapCharacterDef {
  std::string button;              // "" takes no taps (kind "cues")
  std::string moves;               // the clip a tap moves: "" the character itself
  int readyFrom = 1, readyTo = 1;  // a tap counts while `moves` stands in these frames
  std::string tapLabel;            // a counted tap: to this label and play; "" plays on
  std::vector<Cue> cues;
};

// The definitions as the content writes them; throws ContentError naming the key.
TapCharacterDef readTapCharacter(KindParams& p, bool tapped);

class TapCharacter : public Behaviour {
 public:
  static Needs needs(const TapCharacterDef& def);
  TapCharacter(ClipRef self, std::shared_ptr<const TapCharacterDef> def);
  void tapped(const InputEvent& e);

 private:
  ClipRef target(const Cue& cue);
  std::shared_ptr<const TapCharacterDef> def_;
};

}  // namespace hideaway
