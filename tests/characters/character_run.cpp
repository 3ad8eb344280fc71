/*
 * Steps the real book tick by tick: the constructor runs untilLayout(), then standAt() pins the
 * strip and until() waits for one clip's frame.
 */
#include "characters/character_run.h"

#include "shell/root_state.h"

namespace hideaway::test {

CharacterRun::CharacterRun() { untilLayout(); }

void CharacterRun::standAt(double x) {
  if (RootState* s = rootState(stage)) s->goX = x;
  at("cam1.cam2").setX(x);
  ticks(1);
}

bool CharacterRun::until(const std::string& path, int frame, int limit) {
  for (int i = 0; i < limit; ++i) {
    if (at(path).frame() == frame) return true;
    stage.tick();
  }
  // The loop's last tick comes after its last comparison, so the frame is compared once more.
  return at(path).frame() == frame;
}

}  // namespace hideaway::test
