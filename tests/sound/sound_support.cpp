/*
 * Builds stages whose clips behave as the book's registry says, and measures what such a stage
 * plays. A stage is ticked first and its mixer rendered after; the block's RMS and peak are then
 * divided by the mixer's headroom to give the level of the voices themselves. Stages started by
 * class share one loaded book, whose root class each start overwrites.
 */
#include "sound/sound_support.h"

#include <cmath>

#include "runtime/mixer.h"
#include <cstdlib>

#include "support/real_book.h"

namespace hideaway::test {

namespace {
BehaviourFactory withMuteRoot(bool muteRoot) {
  BehaviourFactory book = bookRegistry().factory();
  return [book, muteRoot](const Symbol& s, ClipRef self) -> std::unique_ptr<Behaviour> {
    // The class "root" is answered here before the book's factory is asked about it.
    if (muteRoot && s.className == "root") return std::make_unique<MuteRoot>(self);
    return book(s, self);
  };
}
}  // namespace

RegistryStage::RegistryStage(const Book& book, bool muteRoot)
    : stage(book, withMuteRoot(muteRoot)) {}

void withBookBehaviours(FixtureBook& fb, const std::vector<std::string>& classes) {
  for (const std::string& cls : classes) fb.behaviourOf(cls, realBook());
  bookRegistry().check(fb.book());
}

Book& contentCopy() {
  static std::unique_ptr<Book> book = openBook(HIDEAWAY_CONTENT_DIR);
  return *book;
}

std::unique_ptr<RegistryStage> startAt(const std::string& rootClass) {
  Book& book = contentCopy();
  book.rootClass = rootClass;
  auto s = std::make_unique<RegistryStage>(book, false);
  s->stage.start();
  return s;
}

Levels levels(const std::int16_t* stereo, std::size_t frames) {
  Levels out;
  double l = 0, r = 0;
  for (std::size_t f = 0; f < frames; ++f) {
    double a = stereo[2 * f], b = stereo[2 * f + 1];
    l += a * a;
    r += b * b;
    out.peak = std::max({out.peak, std::abs(int(a)), std::abs(int(b))});
  }
  // An empty block leaves both levels at 0 instead of dividing by zero.
  if (frames) out.left = std::sqrt(l / double(frames)), out.right = std::sqrt(r / double(frames));
  return out;
}

Levels summed(Levels mixed) {
  mixed.left /= Mixer::kHeadroom;
  mixed.right /= Mixer::kHeadroom;
  mixed.peak = int(std::lround(mixed.peak / Mixer::kHeadroom));
  return mixed;
}

Levels tickAndMix(Stage& stage, bool settled) {
  stage.tick();
  const int frames = stage.book().samplesPerTick();
  std::vector<std::int16_t> block(std::size_t(frames) * 2);
  stage.mixer().render(block.data(), frames);
  // Counted in stereo frames, so the pointer below moves on by twice as many samples.
  int skip = settled ? Mixer::kRampFrames : 0;
  return summed(levels(block.data() + 2 * skip, std::size_t(frames - skip)));
}

}  // namespace hideaway::test
