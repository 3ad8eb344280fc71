/*
 * Two kinds of clip choose their frame by looking at another clip in the tree: one asks its
 * grandparent at the end of its loop, the other copies a sibling on frame 1. For each, a reader
 * checks the content's values, and needs() and the constructor work from the result.
 */
#include "characters/followers.h"

#include "runtime/kind_params.h"
#include "runtime/limits.h"

namespace hideaway {

LoopUntilOpenedDef readLoopUntilOpened(KindParams& p) {
  LoopUntilOpenedDef d;
  // The upper limit is one below kMaxFrames because needs() asks for loopEnd + 1 frames.
  d.loopEnd = p.whole("loopEnd", d.loopEnd, 1, limits::kMaxFrames - 1);
  return d;
}

Needs LoopUntilOpened::needs(const LoopUntilOpenedDef& def) {
  Needs n;
  n.frames = def.loopEnd + 1;  // a clip that ended on loopEnd could not play on past it
  return n;
}

LoopUntilOpened::LoopUntilOpened(ClipRef clip, const LoopUntilOpenedDef& def)
    : Behaviour(clip), def_(def) {
  script(def_.loopEnd, [this] {
    if (self().parent().parent().frame() == 1) self().gotoAndPlay(1);
  });
}

TakeSiblingFrameDef readTakeSiblingFrame(KindParams& p) {
  TakeSiblingFrameDef d;
  d.sibling = p.textRequired("sibling");
  // A dot would make this a path and "^" stands for the parent, so neither names a sibling.
  if (d.sibling.find('.') != std::string::npos || d.sibling == "^")
    p.fail("sibling", "must be the name of a child of the clip's parent");
  return d;
}

Needs TakeSiblingFrame::needs(const TakeSiblingFrameDef& def) {
  Needs n;
  n.children = {"^." + def.sibling};
  return n;
}

TakeSiblingFrame::TakeSiblingFrame(ClipRef clip, std::shared_ptr<const TakeSiblingFrameDef> def)
    : Behaviour(clip), def_(std::move(def)) {
  script(1, [this] {
    ClipRef me = self();
    me.gotoAndPlay(me.parent().child(def_->sibling).frame());
  });
}

}  // namespace hideaway
