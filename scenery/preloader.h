#pragma once
// The preloader, kind "preloader": the start-up gate. It draws its pictures (the 21 large
// scenery pictures of shell.json's list) into the root's cache, one on each even frame from 4
// (4..44), plays the root on frame 76, and hides and
// stops on frame 151. It takes no touches. From frame 1 the cache draws the pictures ahead,
// off the tick, so that their frames find them drawn.

#include <memory>
#include <string>
#include <vector>

#include "runtime/registry.h"
#include "runtime/runtime.h"

namespace hideaway {

struct RootState;

// {"kind": "preloader", "pictures": [NAME, ...]}: the pictures in the order they are drawn.
struct PreloaderDef {
  std::vector<std::string> pictures;
};

// Throws ContentError naming the key (a list too long to be drawn before the hand-off).
PreloaderDef readPreloader(KindParams& p);
// The pictures of the book's preloader (its class of kind "preloader"), in the order drawn;
// empty when it has none.
std::vector<std::string> preloaderPictures(const Book& book);

class Preloader : public Behaviour {
 public:
  static constexpr int kFirstDraw = 4;   // the k-th picture (from 0) is drawn on 4 + 2k
  static constexpr int kRelease = 76;    // plays the root
  static constexpr int kLast = 151;      // hides and stops for good
  // As many as are drawn before the hand-off.
  static constexpr int kMaxPictures = (kRelease - 1 - kFirstDraw) / 2 + 1;
  // The frame that draws the last of `count` pictures.
  static constexpr int lastDraw(std::size_t count) {
    return kFirstDraw + 2 * (static_cast<int>(count) - 1);
  }

  static Needs needs(const PreloaderDef& def);
  Preloader(ClipRef self, std::shared_ptr<const PreloaderDef> def);

 private:
  void setUp();
  void drawScheduled();
  void releaseRoot();
  void finish();

  std::shared_ptr<const PreloaderDef> def_;
  RootState* state_ = nullptr;  // the root state, whose cache it fills
  std::vector<const Picture*> pictures_;  // def_'s, found on frame 1
};

}  // namespace hideaway
