#pragma once
// The content's clip classes: what book.json describes, read-only once loaded.

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "runtime/geometry.h"
#include "runtime/mixer.h"

namespace hideaway {

struct Picture;
class Sound;
struct Symbol;
class Behaviour;
class ClipRef;

// One transform keyframe of a placement; tweens linearly to the next key when `tween`.
struct Keyframe {
  int frame = 1;
  Transform transform;
  bool tween = true;
};

enum class NodeKind { Clip, Picture, Text, Box, Bitmap };

// Text drawn by the front end: the words of `text`, the word numbered `lit` (from 1) lit.
struct TextStyle {
  std::string text;
  double size = 28;      // font size in design units
  double width = 400;    // box the words wrap in
  double height = 0;     // 0: as many lines as the words need (hit box: size * 1.3 per line)
  unsigned colour = 0x3a2a1aff;     // RGBA
  unsigned litColour = 0xe0602aff;  // RGBA of the lit word
  unsigned markColour = 0;          // RGBA of a marker behind the lit word (alpha 0: none)
  int lit = 0;           // 0: no word lit
};

// Something a symbol's timeline shows on the frames of its span.
struct Placement {
  NodeKind kind = NodeKind::Clip;
  std::string name;                  // instance name; may be empty
  int from = 1, to = 1;              // frame span, inclusive
  std::vector<Keyframe> keys;        // at least one; the first applies from `from`
  const Symbol* symbol = nullptr;    // kind Clip
  const Picture* picture = nullptr;  // kind Picture
  std::string pictureName;
  TextStyle text;                    // kind Text
  Size box;                          // kind Box: a filled rectangle
  unsigned colour = 0x808080ff;      // kind Box

  bool spans(int frame) const { return frame >= from && frame <= to; }
  bool tweened() const { return keys.size() > 1; }
  Transform transformAt(int frame) const;
};

// A sound on a symbol's timeline: it plays while the clip plays through its span.
struct SoundPlacement {
  const Sound* sound = nullptr;
  std::string file;
  int from = 1, to = 1;
  bool loop = false;  // wraps while the clip stays in the span
  SoundPart part;     // the stretch of the file it plays (content "part": [first, end] frames)
  bool spans(int frame) const { return frame >= from && frame <= to; }
};

struct Label {
  std::string name;
  int frame = 1;
};

// The behaviour a symbol takes by its content ("behaviour": {"kind": ..., parameters}): the kind
// is bound by name in the registry, which reads the parameters when the book is checked.
struct BehaviourSpec {
  std::string kind;
  std::shared_ptr<const nlohmann::json> params;  // the object as written, "kind" included
  // Set by the registry's check: makes the behaviour for one clip of the class.
  std::function<std::unique_ptr<Behaviour>(ClipRef)> make;
};

struct Symbol {
  std::string className;
  std::string file;  // the content file that defines it, for messages
  int frames = 1;
  std::vector<Label> labels;
  std::vector<Placement> placements;  // display order, bottom first
  std::vector<SoundPlacement> sounds;
  std::optional<Rect> hitArea;
  bool button = false;
  // Takes a touch only where nothing that listens for touches lies, over it or under it: a
  // word to tap over the furniture leaves the furniture's handle the touch.
  bool yields = false;
  // Its hit area is word N (from 1) of the text its parent shows, where the front end draws
  // that word (Stage::setWordTargets); `hitArea` where the front end does not say. 0: none.
  int textWord = 0;
  std::optional<BehaviourSpec> behaviour;

  // The frame of a label, or 0 when the symbol lacks it.
  int labelFrame(std::string_view name) const;
  // The label standing on exactly this frame, or empty.
  std::string_view labelAt(int frame) const;
  const Placement* child(std::string_view name) const;
};

}  // namespace hideaway
