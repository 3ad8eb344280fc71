#pragma once
// One frame of the clip tree as a flat list of draw commands for the page's canvas: the web
// front end's drawer. It walks the tree by the native drawer's own walk (app/tree_walk.h:
// hidden clips and mask clips skipped, alpha multiplied down, masks drawn into layers,
// positions placed between ticks), with the native rules for culling what lies off the canvas and
// getting ready what lies near it (app/culling.h); the page (web/site/hideaway.js) replays the
// list with the canvas's 2D context and rasterises the pictures near() ahead.
//
// A command is kStride doubles: op, the affine (a b c d tx ty, canvas pixels), alpha, id, w, h.

#include <map>
#include <vector>

#include "app/culling.h"
#include "app/tree_walk.h"
#include "app/view.h"
#include "runtime/runtime.h"

namespace hideaway {

enum class DrawOp {
  Picture = 1,     // id: picture index; w h: its size in design units
  Text = 2,        // id: text index
  Box = 3,         // id: the RGBA colour; w h: its size
  MaskBegin = 4,   // what follows, up to MaskShape, is drawn into a layer: tx ty w h, in pixels
  MaskShape = 5,   // what follows, up to MaskEnd, is the mask's shape: its alpha cuts the layer
  MaskEnd = 6,
};

class DrawList : private TreeWalk {
 public:
  static constexpr int kStride = 11;

  // Numbers the book's pictures, in the book's order (the page loads them by index).
  explicit DrawList(const Book& book);

  // The frame with positions `between` the last two ticks (1: as they stand).
  void build(Stage& stage, const View& view, double between = 1);
  const std::vector<double>& commands() const { return commands_; }
  int count() const { return int(commands_.size()) / kStride; }

  const std::vector<const Picture*>& pictures() const { return pictures_; }
  // The pictures of the last frame that do not show but lie near the canvas (hidden, or just
  // off it), by index, each once: the window rasterises these ahead.
  const std::vector<int>& near() const { return near_; }
  // How many windows to each side count as near (app/culling.h).
  void setNearReach(double windows) { reach_ = windows; }
  // The text placements met so far, by index.
  const std::vector<const TextStyle*>& texts() const { return texts_; }

 private:
  void leaf(const Clip& c, const Affine& world, double alpha) override;
  void masked(const Clip& c, const Affine& world, double alpha) override;
  bool walksAhead() const override { return depth_ == 0; }
  void nearPicture(const Picture& p, Size size, const Affine& world) override;
  void emit(DrawOp op, const Affine& m, double alpha, double id, double w, double h);
  bool onCanvas(Size size, const Affine& world) const;
  int textIndex(const TextStyle* t);

  View view_;
  int depth_ = 0;  // masks being drawn inside one another
  std::vector<double> commands_;
  std::vector<int> near_;
  double reach_ = kNearReach;
  std::vector<char> nearSeen_;
  std::vector<const Picture*> pictures_;
  std::map<const Picture*, int> pictureIndex_;
  std::vector<const TextStyle*> texts_;
  std::map<const TextStyle*, int> textIndex_;
};

}  // namespace hideaway
