#include "app/front_end.h"

#include <memory>

#include "app/canvas.h"

namespace hideaway {

Scenario::Shooter frameShooter(FrameStats* stats) {
  // One canvas for all the shots of a run, so that pictures are rasterised once; made anew
  // only when the shot size changes.
  auto canvas = std::make_shared<std::unique_ptr<Canvas>>();
  return [canvas, stats](Stage& stage, const std::string& file, std::string& error) {
    int w = 0, h = 0;
    shotSize(stage, w, h);
    std::unique_ptr<Canvas>& c = *canvas;
    if (!c || c->width() != w || c->height() != h) c = std::make_unique<Canvas>(w, h);
    if (!c->ok()) {
      error = "cannot draw: " + c->error();
      return false;
    }
    double start = wallSeconds();
    c->draw(stage);
    if (stats) stats->add(wallSeconds() - start);
    return writePng(file, c->frame(), error);
  };
}

}  // namespace hideaway
