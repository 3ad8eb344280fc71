#pragma once
// --watch: what a change under the content folder does to the book in the window. The folder is
// loaded afresh first, so a change that does not load leaves the running book alone and gives
// its problem's one line. When only pictures changed (their SVG files, each keeping its size),
// their documents go into the running book, which is drawn again and nothing played again.
// Any other change makes a new stage of the new book, on the same device, into which the
// input since the start is played at its ticks to the tick the window is on, as the runner
// plays a recording: the same stop, the furniture as open as it was.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/recorded_input.h"
#include "runtime/runtime.h"

namespace hideaway {

// The book in the folder of `options`, checked as at the start; null with `problem`, the
// load's one line, when it does not load.
std::unique_ptr<Book> loadAgain(const Options& options, std::string& problem);

// The names of the pictures whose files `changed` lists (paths from the folder, as FileWatch
// gives them), when it lists nothing else; false when anything else changed.
bool picturesOnly(const std::vector<std::string>& changed, std::vector<std::string>& names);

// The files changed since the running book was loaded: a change that did not load is still to
// be taken by the next one that does (a JSON file fixed by one save and a picture broken in the
// same burst, then the picture mended alone, is more than a picture).
class ChangesSinceLoad {
 public:
  // The files of a new change; all of those since the last load, sorted, once each.
  const std::vector<std::string>& add(const std::vector<std::string>& changed);
  // The running book now holds them all.
  void loaded() { files_.clear(); }

 private:
  std::vector<std::string> files_;
};

// Takes the documents of the pictures `names` from `fresh` into `book` (the running one), where
// each keeps its size; false, with nothing taken, when one was resized, added or removed, which
// moves what the book lays out by it. Nothing may be drawing `book`'s pictures meanwhile.
bool takePictures(Book& book, const Book& fresh, const std::vector<std::string>& names);

// A stage of `book` on `device`, started and played to `toTick` with `inputs`, its mix rendered
// tick by tick as the runner's; null with `problem` when the book stops on the way.
// `beforeStart` gives the new stage what the window gave its first one before it started.
std::unique_ptr<Stage> replayedStage(const Book& book, const DeviceInfo& device,
                                     const std::vector<TimedInput>& inputs, long toTick,
                                     std::string& problem,
                                     const std::function<void(Stage&)>& beforeStart = {});

}  // namespace hideaway
