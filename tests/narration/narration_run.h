#pragma once
// The real book walked to a page stop, with the narration's clips at hand and what a
// narration shows tick by tick after a press.

#include <string>
#include <vector>

#include "narration/pages.h"
#include "support/real_book.h"

namespace hideaway::test {

struct NarrationRun : BookRun {
  explicit NarrationRun(DeviceInfo device = defaultDevice());

  // From stop 1 (or wherever the book stands), forward presses with the pan settled after
  // each one, up to `stop`.
  void toStop(int stop);
  void forward();  // one forward press and 400 ticks of pan
  int stop() { return int(field("", "setNow")); }

  ClipRef bank() { return at("soundbank"); }
  ClipRef text(int page) { return at("cam1.megatext." + textName(page)); }
  ClipRef button(int page) { return at("cam1.megatext." + buttonName(page)); }
  // A press on the page's button, where the finger would go: on its centre, so whatever
  // lies over it would take the press.
  void pressButton(int page) { press("cam1.megatext." + buttonName(page) + ".butt"); }
};

// What `page`'s text clip and button and the bank did, one tick at a time after a press.
struct Trace {
  struct Change {
    int tick, frame;
    bool operator==(const Change&) const = default;
  };
  std::vector<Change> text;    // the text clip's frame changes
  std::vector<Change> button;  // the button's frame changes
  int bankFrame = 0;           // the bank's frame on the first tick
  int end = 0;                 // the tick on which the bank was back on frame 2 (0: never)
};
// Ticks until the bank rests again (at most `maxTicks`), watching `page`'s clips.
Trace follow(NarrationRun& run, int page, int maxTicks = 500);

// A page of content/story.json, the source of the voices.
struct StoryPage {
  int page = 0;
  std::vector<std::string> words;
  std::vector<int> steps;
  int last = 0;
};
const std::vector<StoryPage>& story();

}  // namespace hideaway::test
