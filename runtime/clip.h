#pragma once
// The runtime's node: a clip instance or a leaf (picture, text, box, bitmap) in the display tree.
// Behaviours never see this; they act through ClipRef.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/behaviour.h"
#include "runtime/clip_id.h"
#include "runtime/media.h"
#include "runtime/mixer.h"
#include "runtime/symbol.h"

namespace hideaway {

// Transform properties a script has taken from the timeline.
enum Taken : std::uint8_t {
  kTakenX = 1, kTakenY = 2, kTakenScale = 4, kTakenRotation = 8, kTakenAlpha = 16,
};

struct Clip {
  ClipId id;
  ClipId parent;
  NodeKind kind = NodeKind::Clip;
  const Symbol* symbol = nullptr;        // kind Clip
  const Placement* placement = nullptr;  // the timeline placement that made it, if any
  int placementIndex = -1;
  std::string_view name;

  std::vector<ClipId> children;  // display order, bottom first
  std::vector<ClipId> slots;     // per placement of the symbol: its live instance

  int frame = 1;
  bool playing = true;
  Transform transform;
  std::uint8_t taken = 0;
  bool visible = true;
  bool inputSelf = true;
  bool inputChildren = true;
  ClipId mask;
  bool isMask = false;  // a clip used as another's mask is not drawn itself
  SoundTransform sound;

  // Marks of the tick in progress: a clip created or landed on by a go-to does not advance.
  bool createdThisTick = false;
  bool landedThisTick = false;
  bool needsFirstScript = false;  // created; its frame 1 script has not run yet
  // The advance pass's bookkeeping (advance.cpp): the clip's place in a walk of the tree,
  // parents first, in display order; whether it is in the list of playing clips; the tick it
  // last advanced on.
  std::uint64_t order = 0;
  bool listed = false;
  long advancedOn = 0;

  std::vector<VoiceId> voices;  // per sound placement of the symbol
  // Voices were placed between ticks, so no mix has played the frame they were placed for;
  // the next advance places them again at its own frame's offset.
  bool soundUnmixed = false;

  BitmapPtr bitmap;  // kind Bitmap; may be null (an empty node)

  std::unique_ptr<Behaviour> behaviour;

  int frames() const { return symbol ? symbol->frames : 1; }
  Affine matrix() const { return transform.matrix(); }
};

}  // namespace hideaway
