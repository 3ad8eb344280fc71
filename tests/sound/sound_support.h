#pragma once
// Helpers for the sound tests: stages whose behaviours come from the book's registry, content/
// started at one of its own classes, and levels of the mix.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "book/open_book.h"
#include "runtime/runtime.h"
#include "support/fixture_book.h"

namespace hideaway::test {

// A root holding the root state, with its muteAll at hand.
struct MuteRoot : StateRoot {
  explicit MuteRoot(ClipRef self) : StateRoot(self) {}
  int& muteAll = state_.muteAll;
};

// A stage over `book` with the book's own behaviours; a root of class "root" gets a MuteRoot
// when `muteRoot` is set.
struct RegistryStage {
  explicit RegistryStage(const Book& book, bool muteRoot = true);
  Stage stage;
  ClipRef at(const std::string& path) { return stage.root().path(path); }
  MuteRoot* root() { return stage.root().as<MuteRoot>(); }
};

// The classes of `fb` take the behaviours the book's content gives the classes of the same
// names, bound and checked as a load binds them. Call after fb.finish().
void withBookBehaviours(FixtureBook& fb, const std::vector<std::string>& classes);

// content/ loaded for these tests alone, so that a stage may start at any of its classes
// (set rootClass before starting one). Loaded and checked once.
Book& contentCopy();
// A stage over content/ whose root is the class `rootClass`, started.
std::unique_ptr<RegistryStage> startAt(const std::string& rootClass);

struct Levels {
  double left = 0, right = 0;  // RMS of each channel, in 16-bit units
  int peak = 0;                // largest |sample| of either channel
};
Levels levels(const std::int16_t* stereo, std::size_t frames);
// The levels of the voices' sum, from those of a mix: the mix less its headroom
// (Mixer::kHeadroom), to within the mix's rounding. What the gains of the book make of a
// sound's own level.
Levels summed(Levels mixed);

// One tick and its 2000 frames of mix; returns the levels of the voices' sum over the whole
// block, or over the block after the gain ramp when `settled`.
Levels tickAndMix(Stage& stage, bool settled = true);

}  // namespace hideaway::test
