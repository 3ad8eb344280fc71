/*
 * Binds the world strip and its layers once on frame 1, then moves them all on every tick from the
 * strip's position and the root's target.
 */
#include "navigation/camera.h"

#include "shell/root_state.h"

namespace hideaway {

Needs Camera::needs() {
  Needs n;
  n.children = {"cam2", "megatextloader", "megatext", "titleText", "credits", "monster"};
  return n;
}

Camera::Camera(ClipRef self) : Behaviour(self) {
  script(1, [this] { setUp(); });
}

void Camera::setUp() {
  // Set up once: a second pass would lift the monster layer again.
  if (!ready_) {
    ready_ = true;
    ClipRef me = self();
    strip_ = me.child("cam2");
    megatext_ = me.child("megatext");
    loader_ = me.child("megatextloader");
    title_ = me.child("titleText");
    credits_ = me.child("credits");
    monster_ = me.child("monster");

    const RootState* state = rootState(stage());
    // A root without state counts as off iPad, so the layer is lifted there too.
    if (!state || state->ipad != 1) monster_.setY(monster_.y() - kMonsterLift);
    // Keeps the address, not the value, so each tick sees the current target.
    if (state) goX_ = &state->goX;
    everyTick(&Camera::moveWorld);
  }
  self().stop();
}

void Camera::moveWorld() {
  const double current = strip_.x();
  const double remaining = *goX_ - current;
  // From 0 toward -500 the strip goes to -10, then to -19.8: each step is shorter.
  strip_.setX(current + remaining / kEase);

  // Read after the move, so the layers match the strip's new place within the same tick.
  const double x = strip_.x();
  const double text = x * 1.25;
  loader_.setX(text);
  megatext_.setX(text);
  title_.setX(x * 1.5);
  credits_.setX(x * 1.75);
  monster_.setX(x * 2);
}

}  // namespace hideaway
