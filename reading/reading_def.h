#pragma once
// What the reading modes need of the book, as the content's "readingModes" behaviour writes it.
// Every path is from the root and checked at load.
//
//   "forward", "back", "mute"   the arrows' and the sound button's buttons (the keys press them)
//   "strip"         the clip the camera eases toward the root's goX (settled: within
//                   "settledWithin" units of it)
//   "bank", "bankRest"   the sound bank and its resting frame: no page is being read there
//   "firstPageStop", "speakers"  the speaker button of the page at each stop from that one on;
//                   the last of them is the last stop (where auto-play ends)
//   "follow"        the layer the mode buttons and the continue offer move with
//   "resume"        the continue offer, a root child with the button "butt"
//   "pauseTicks"    auto-play's moment between a page's reading and its turn

#include <optional>
#include <string>
#include <vector>

#include "shell/root_state.h"

namespace hideaway {

class KindParams;
struct Book;

// The root's readMode (shell/root_state.h, which also names it in the book's memory).
enum class ReadMode { Myself = 0, ToMe = 1, Auto = 2 };

struct ReadingDef {
  std::string forward = "forward.butt";
  std::string back = "rewind.butt";
  std::string mute = "soundbutt";
  std::string strip = "cam1.cam2";
  double settledWithin = 0.5;
  std::string bank = "soundbank";
  int bankRest = 2;
  int firstPageStop = 2;
  std::vector<std::string> speakers;  // the page at stop firstPageStop + i
  std::string follow = "cam1.titleText";
  std::string resume = "resume";
  int pauseTicks = 48;  // two seconds at 24 ticks a second

  int lastStop() const { return firstPageStop + static_cast<int>(speakers.size()) - 1; }
  // The speaker button's path of the page at `stop`, or null where it has none.
  const std::string* speakerAt(int stop) const {
    const int i = stop - firstPageStop;
    return i >= 0 && i < static_cast<int>(speakers.size()) ? &speakers[std::size_t(i)] : nullptr;
  }
};

// The mode buttons below the clip, in the order of ReadMode; each has the button "butt" and
// the label "chosen" (its look while its mode is the book's; frame 1 otherwise).
inline constexpr const char* kModeButtons[kReadModes] = {"myself", "toMe", "auto"};

// The name the book keeps the stop last shown under between runs (runtime/book_memory.h),
// offered again as "continue"; the mode's is the root state's kKeptReadMode.
inline constexpr const char* kKeptStop = "stop";

// Throws ContentError naming the key.
ReadingDef readReadingDef(KindParams& p);
// The book's, as its "readingModes" behaviour defines it; none in a book without one.
std::optional<ReadingDef> readingDefOf(const Book& book);

}  // namespace hideaway
