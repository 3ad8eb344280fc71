#include "sound/bank_clips.h"

#include <cstdio>

namespace hideaway {

std::string lineLabel(int line) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "talk%02d", line);
  return buf;
}

Needs BankSound::needs() {
  Needs n;
  n.frames = 2;  // a silent frame 1 and at least one frame of sound
  return n;
}

BankSound::BankSound(ClipRef self) : Behaviour(self) {
  script(1, [this] { this->self().stop(); });
}

Needs VoiceClip::needs(int lines) {
  Needs n;
  for (int k = 1; k <= lines; ++k) n.labels.push_back(lineLabel(k));
  n.frames = 2;
  return n;
}

VoiceClip::VoiceClip(ClipRef self, int lines) : Behaviour(self) {
  script(1, [this] { this->self().stop(); });
  // The frame before each later line is the silent end of the line before it: without a stop
  // there, one line would run on into the next.
  for (int k = 2; k <= lines; ++k) {
    int end = self.labelFrame(lineLabel(k)) - 1;
    if (end > 1) script(end, [this] { this->self().gotoAndStop(1); });
  }
}

}  // namespace hideaway
