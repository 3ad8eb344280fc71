#pragma once
// The check every picture passes when the book opens, before any renderer sees it: the SVG
// must keep to the elements, attributes and numbers the book's art needs, so that whatever
// passes draws in bounded time and memory. A document is read by a strict scanner of our own,
// not by the renderer: what the scanner cannot read is refused. The rules and their bounds are
// listed in docs/content.md; the numbers are in runtime/limits.h.

#include <string>

namespace hideaway {

// What the check learnt that drawing needs to know.
struct PictureFacts {
  // The largest font of its text in the picture's own pixels (0 without text): a draw at a
  // scale that would make it larger than limits::kMaxFontPixels is not made.
  double fontPixels = 0;
};

// True when `svg` keeps to the rules; else false with `error`, one line naming the line of the
// document, the element and what is wrong ("line 3: <text>: font-size 1e9 is past 1000").
bool checkPicture(const std::string& svg, PictureFacts& facts, std::string& error);

}  // namespace hideaway
