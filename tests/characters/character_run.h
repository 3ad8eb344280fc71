#pragma once
// The real book with the camera held still at a chosen x of the strip, so that a character can
// be tapped where it stands and a mother sees exactly that x.

#include <string>

#include "support/real_book.h"

namespace hideaway::test {

struct CharacterRun : BookRun {
  CharacterRun();
  // The strip stands at x and the camera's target is x, so it stays there exactly.
  void standAt(double x);
  // Taps the centre of the clip at `path` (finger down and up).
  void tap(const std::string& path) { press(path); }
  // Ticks until the clip at `path` shows `frame`; false if it has not after `limit` ticks.
  bool until(const std::string& path, int frame, int limit = 2000);
  void fix(double u) { stage.random().fix(u); }
};


}  // namespace hideaway::test
