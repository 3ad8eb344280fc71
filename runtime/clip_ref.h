#pragma once
// ClipRef: what behaviours hold and act on. A small value (stage and handle); every
// operation on a removed clip does nothing and every read gives the zero value, so a
// behaviour that outlives a clip it refers to never touches freed memory.

#include <string_view>

#include "runtime/clip_id.h"
#include "runtime/geometry.h"
#include "runtime/media.h"
#include "runtime/mixer.h"

namespace hideaway {

class Stage;
class Behaviour;
struct Clip;
struct Symbol;
struct InputEvent;
enum class InputKind;

class ClipRef {
 public:
  ClipRef() = default;
  ClipRef(Stage* stage, ClipId id) : stage_(stage), id_(id) {}

  bool alive() const;
  explicit operator bool() const { return alive(); }
  ClipId id() const { return id_; }
  Stage* stage() const { return stage_; }
  bool operator==(const ClipRef& o) const { return id_ == o.id_; }

  // Timeline. A go-to lands at once and runs the landing frame's script before it returns;
  // a go-to to the frame shown runs nothing; frames beyond the last land on the last.
  void gotoAndPlay(int frame);
  void gotoAndStop(int frame);
  void gotoAndPlay(std::string_view label);
  void gotoAndStop(std::string_view label);
  void play();
  void stop();
  void nextFrame();                   // one frame on, and stop (the last frame stays)
  int frame() const;                  // current frame, from 1
  int frames() const;                 // number of frames
  bool playing() const;
  int labelFrame(std::string_view label) const;  // 0 when the class lacks the label
  std::string_view className() const;
  std::string_view name() const;

  // Placement in the parent. Setting a property takes it from the timeline for good.
  double x() const;
  double y() const;
  double scaleX() const;
  double scaleY() const;
  double alpha() const;
  bool visible() const;
  void setX(double v);
  void setY(double v);
  void setScale(double sx, double sy);
  void setAlpha(double v);
  void setVisible(bool v);
  Point toStage(Point local) const;   // a point of this clip in stage coordinates
  Point fromStage(Point stage) const;

  // Input: whether the clip itself takes hits, and whether its children do.
  void setInput(bool self);
  void setInputChildren(bool children);
  bool input() const;
  bool inputChildren() const;

  // Tree.
  ClipRef parent() const;
  ClipRef child(std::string_view name) const;
  ClipRef path(std::string_view dotted) const;  // "a.b.c" below this clip; "^" is the parent
  int childCount() const;                       // display children of any kind
  ClipRef childAt(int index) const;             // from 0, the bottom one; null beyond them
  void bringToTop();                            // to the top of its parent's children
  void setMask(ClipRef mask);                   // `mask` clips this clip; null clears it

  // Sound transform of the clip and everything in it.
  SoundTransform soundTransform() const;
  void setSoundTransform(SoundTransform t);

  // Appends a bitmap node (top-most child) showing `bitmap` at (x, y), scaled; the node
  // shares the pixels and goes away with this clip. A null bitmap gives an empty node.
  ClipRef addBitmap(BitmapPtr bitmap, double x, double y, double scale = 1.0);

  Behaviour* behaviour() const;
  template <class B>
  B* as() const { return dynamic_cast<B*>(behaviour()); }

  Clip* get() const;  // the runtime's node, or null when removed (runtime and tests only)

 private:
  Stage* stage_ = nullptr;
  ClipId id_;
};

}  // namespace hideaway
