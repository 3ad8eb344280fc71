#pragma once
// The narrated pages: when each lights its words, unlights them and ends, in ticks from
// the press (frame f of a narration clip is entered on the (f - 1)-th tick after it). The
// voices of content/sounds/narration/ are built on the same frames from content/story.json.

#include <string>
#include <vector>

#include "runtime/runtime.h"

namespace hideaway {

class KindParams;

// Sound bank frames: resting (no narration plays), and page N's narration on frame N + 2.
constexpr int kBankRest = 2;
constexpr int bankFrameOf(int page) { return page + 2; }

// Narration button frames.
constexpr int kButtonNew = 1;
constexpr int kButtonPlayed = 2;
constexpr int kButtonPlaying = 3;

// A narrated page, as its narration clip's "behaviour" in the content defines it
// (content/narration.json, written from the page table by tools/make_pages.py):
//   {"kind": "narration", "page": N, "steps": [...], "last": L}
struct NarrationPage {
  int page = 0;            // 1, 2, ...: read at stop page + 1
  std::string clipClass;   // the class of the narration clip in the sound bank
  std::string textClass;   // the class of its text clip in cam1.megatext
  std::vector<int> steps;  // frames that light the next word, increasing
  int unlight = 0;         // the second-last frame: no word lit again
  int last = 0;            // the last frame: button played, bank back to rest
  int words() const { return int(steps.size()); }
};

// Throws ContentError naming the key.
NarrationPage readNarrationPage(const std::string& clipClass, KindParams& p);
// The pages of `book`, in page order.
std::vector<NarrationPage> narrationPagesOf(const Book& book);

// "narr03", "sound03": the page's text clip and button in cam1.megatext.
std::string textName(int page);
std::string buttonName(int page);
// "sounds/narration/page03.ogg": the page's voice in the content folder.
std::string voiceFile(int page);

}  // namespace hideaway
