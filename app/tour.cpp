#include "app/tour.h"

#include <cstdio>
#include <filesystem>
#include <iostream>

#include "app/canvas.h"
#include "app/clip_query.h"
#include "app/front_end.h"
#include "app/window.h"
#include "book/open_book.h"

namespace hideaway {

namespace {
constexpr int kDragTouch = 1;

class Tour {
 public:
  Tour(Scenario& s, View view) : s_(s), view_(view) {}

  // Runs `ticks` ticks, writing a frame every kTourFrameEvery ticks; false when the book stops.
  bool wait(int ticks) {
    for (int i = 0; i < ticks; ++i) {
      if (s_.runLine(0, "tick") != 0) return false;
      if (++ticks_ % kTourFrameEvery == 0) {
        char name[32];
        std::snprintf(name, sizeof name, "frame%04d.png", ++frames_);
        if (s_.runLine(0, std::string("shot ") + name) != 0) return false;
      }
    }
    return true;
  }
  bool has(const std::string& path) {
    std::string why;
    return bool(resolvePath(s_.stage(), path, why));
  }
  bool press(const std::string& path) { return has(path) && s_.runLine(0, "press " + path) == 0; }

  // A drag handle on show: a clip named dragger inside a holder named dragger, whose reveal
  // nest has a drive named brain (how the reveal clips are built).
  ClipRef handleInView() {
    ClipRef found;
    Stage& st = s_.stage();
    st.forEach([&](Clip& c) {
      if (found || c.name != "dragger" || c.kind != NodeKind::Clip) return;
      ClipRef handle = st.ref(c.id), holder = handle.parent();
      if (holder.name() != "dragger" || !holder.parent().child("brain")) return;
      if (dragged_ == c.id) return;
      Point p = handle.toStage({0, 0});
      if (p.x > view_.left() + 40 && p.x < view_.right() - 40 && p.y > 40 && p.y < 728)
        found = handle;
    });
    return found;
  }
  // Pulls the handle up and to the right, holds it open, lets go.
  bool drag(ClipRef handle) {
    dragged_ = handle.id();
    Stage& st = s_.stage();
    Point from = handle.toStage({0, 0});
    st.touchBegin(kDragTouch, from);
    for (int k = 1; k <= 12; ++k) {
      st.touchMove(kDragTouch, {from.x + 12.0 * k, from.y - 14.0 * k});
      if (!wait(1)) return false;
    }
    if (!wait(36)) return false;
    st.touchEnd(kDragTouch);
    return wait(30);
  }
  int frames() const { return frames_; }

 private:
  Scenario& s_;
  View view_;
  long ticks_ = 0;
  int frames_ = 0;
  ClipId dragged_;
};
}  // namespace

int runTour(const Options& o) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::create_directories(o.tour, ec);
  if (ec) {
    std::cerr << "hideaway: " << o.tour << ": cannot be made (" << ec.message() << ")\n";
    return 2;
  }
  std::unique_ptr<Book> book = openBookOrReport(o.content, std::cerr);
  if (!book) return 2;
  WindowShape shape = windowShape(o);
  Options run = o;
  run.screen = run.fullScreen = Size{double(shape.width), double(shape.height)};
  run.shots = o.tour;
  run.audioOut = (fs::path(o.tour) / "tour.wav").string();
  Scenario scenario(*book, run, std::cout, std::cerr);
  scenario.setShooter(frameShooter());
  Tour tour(scenario, placeStage(book->design, shape.width, shape.height));

  // Start-up, until the forward arrow stands (or five seconds at most), and a moment more.
  bool ok = true;
  for (int i = 0; ok && i < 120 && !tour.has("forward.butt"); ++i) ok = tour.wait(1);
  ok = ok && tour.wait(36);
  // Nine page turns; on the first page its narration, on every page one piece of furniture.
  for (int page = 1; ok && page <= 9; ++page) {
    if (!tour.press("forward.butt")) break;
    ok = tour.wait(72);
    char narration[48];
    std::snprintf(narration, sizeof narration, "cam1.megatext.sound%02d.butt", page);
    if (ok && page == 1 && tour.press(narration)) ok = tour.wait(96);
    if (ClipRef handle = tour.handleInView(); ok && handle) ok = tour.drag(handle);
  }
  if (ok) ok = tour.wait(24);
  if (!scenario.finish()) return 2;
  std::cout << "hideaway: tour of " << tour.frames() << " frames and tour.wav in " << o.tour
            << "\n";
  return ok ? 0 : 2;
}

}  // namespace hideaway
