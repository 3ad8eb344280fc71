// The web build draws nothing ahead: its "drawing" only notes a picture's size, and the page
// rasterises the SVG itself. Every take leaves the draw to the caller, in the tick.
#include "runtime/draw_ahead.h"

namespace hideaway {

struct DrawAhead::Work {};

DrawAhead::DrawAhead(Draw draw) : draw_(std::move(draw)) {}
DrawAhead::~DrawAhead() = default;
void DrawAhead::request(const std::vector<Key>&) {}
BitmapPtr DrawAhead::take(Key) { return nullptr; }
bool DrawAhead::idle() const { return true; }

}  // namespace hideaway
