/*
 * Reads loader definitions from the content and runs the clips built from them. On frame 1 a clip
 * looks its picture up in the book, shows it from the root state's cache and stops.
 */
#include "scenery/loader.h"

#include "runtime/kind_params.h"

#include "scenery/cache_operations.h"
#include "shell/root_state.h"

namespace hideaway {

LoaderDef readLoader(const std::string& className, KindParams& p) {
  LoaderDef d;
  d.className = className;
  d.picture = p.textRequired("picture");
  d.x = p.real("x", 0, -1e6, 1e6);
  d.y = p.real("y", 0, -1e6, 1e6);
  d.inputOff = p.flag("inputOff", false);
  return d;
}

std::vector<LoaderDef> loaderDefsOf(const Book& book) {
  std::vector<LoaderDef> out;
  for (const auto& [cls, s] : book.symbols)
    if (s->behaviour && s->behaviour->kind == "loader") {
      KindParams p(*s->behaviour->params, book.where(*s));
      out.push_back(readLoader(cls, p));
    }
  return out;
}

Needs Loader::needs(const LoaderDef& def) {
  Needs n;
  n.pictures.emplace_back(def.picture);
  return n;
}

// def_ is a reference, so whoever creates the loader must keep the definition alive as long as the
// clip.
Loader::Loader(ClipRef self, const LoaderDef& def) : Behaviour(self), def_(def) {
  script(1, [this] { show(); });
}

// Runs on every entry to frame 1, so a loader sent back there adds one more node.
void Loader::show() {
  const auto& pictures = stage().book().pictures;
  auto it = pictures.find(def_.picture);
  // CacheShit does not draw, so the picture must be cached before this frame. Without a root state
  // or a known picture nothing is shown, but the input switch and the stop still apply.
  if (RootState* state = rootState(stage()); state && it != pictures.end())
    CacheOperations(state->cachedData, stage().rasteriser())
        .CacheShit(*it->second, def_.x, def_.y, self());
  if (def_.inputOff) {
    self().setInput(false);
    self().setInputChildren(false);
  }
  self().stop();
}

}  // namespace hideaway
