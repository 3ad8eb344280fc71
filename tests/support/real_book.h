#pragma once
// The real book of content/, loaded once per test binary and run on a fresh stage per test.

#include <memory>
#include <string>
#include <vector>

#include "book/open_book.h"
#include "narration/pages.h"
#include "runtime/runtime.h"

namespace hideaway::test {

// The repo's content/, loaded and checked once.
const Book& realBook();
// Its page stops, as its camera defines them: the count, and the strip's x at stop N (1..).
int stopCount();
int stopX(int stop);
// Its narrated pages, as their narration clips define them (narrationPagesOf), in page order.
const std::vector<NarrationPage>& narrationPages();

struct BookRun {
  explicit BookRun(DeviceInfo device = defaultDevice());
  static DeviceInfo defaultDevice();  // 1024x768, full screen 1024x768, "x86_64"
  Stage stage;

  void ticks(int n);
  ClipRef at(const std::string& path) { return stage.root().path(path); }
  // A behaviour field of the clip at `path` ("" for the root), as a number.
  double field(const std::string& path, const std::string& name);
  // Runs the start-up until the root stands on its layout frame.
  void untilLayout(int maxTicks = 200);
  // Press and tap on the centre of a clip, as the scenario runner does.
  void press(const std::string& path);
};

}  // namespace hideaway::test
