/*
 * Loads the content folder's book on first use and shares it, together with the stops and narrated
 * pages worked out from it, for the rest of the process. Each of these is a function-local static,
 * so a test may ask for them in whatever order it likes. A BookRun then plays the shared book on a
 * stage of its own, already started when the constructor returns.
 */
#include "support/real_book.h"

#include "navigation/page_stops.h"

#include <stdexcept>

#include "app/scenario.h"

namespace hideaway::test {

namespace {
const StopTable& realStops() {
  static const StopTable table = stopTableOf(realBook()).value();
  return table;
}
}  // namespace

int stopCount() { return realStops().count(); }
// Stops count from 1, so stop 1 reads targetX[0]; a stop of 0 wraps to a huge index, which at()
// refuses by throwing.
int stopX(int stop) { return realStops().targetX.at(std::size_t(stop - 1)); }

const std::vector<NarrationPage>& narrationPages() {
  static const std::vector<NarrationPage> pages = narrationPagesOf(realBook());
  return pages;
}

const Book& realBook() {
  static std::unique_ptr<Book> book = openBook(HIDEAWAY_CONTENT_DIR);
  return *book;
}

DeviceInfo BookRun::defaultDevice() {
  DeviceInfo d;
  d.arch = "x86_64";
  return d;
}

BookRun::BookRun(DeviceInfo device) : stage(realBook(), bookRegistry().factory(), device) {
  stage.start();
}

void BookRun::ticks(int n) {
  for (int i = 0; i < n; ++i) stage.tick();
}

double BookRun::field(const std::string& path, const std::string& name) {
  ClipRef c = path.empty() ? stage.root() : at(path);
  const Behaviour* b = c.behaviour();
  const Field* f = b ? b->field(name) : nullptr;
  // Throwing keeps a misspelt field name from passing for a value of 0.
  if (!f) throw std::runtime_error("no field " + name + " at " + path);
  return f->value();
}

// Gives no tick to a root already at frame 15 or beyond, and returns without a word when maxTicks
// run out first.
void BookRun::untilLayout(int maxTicks) {
  for (int i = 0; i < maxTicks && stage.root().frame() < 15; ++i) stage.tick();
}

void BookRun::press(const std::string& path) {
  ClipRef c = at(path);
  if (!c) throw std::runtime_error("no clip at " + path);
  pressClip(stage, c);
}

}  // namespace hideaway::test
