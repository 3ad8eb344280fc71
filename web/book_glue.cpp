// The page's book: the C functions web/site/hideaway.js calls. One book and one stage per page;
// the page owns the clock (requestAnimationFrame), the canvas, the pointers and WebAudio, and
// calls in here for everything the book decides.
//
//   hw_open(dir)            load and check the content folder; 0 with hw_error() on a fault.
//                           Its sounds' bytes come later: hw_late_sounds() lists them in the
//                           order a read reaches them, hw_sound_arrived(file) checks each once
//                           it is written (or known missing); a sound not in yet plays silent
//   hw_start(sw, sh, fw, fh, arch)  make the stage for that device, enter frame 1
//   hw_resize(w, h)          the canvas's drawing size in pixels (the stage is placed in it)
//   hw_tick()                one tick; hw_fault() is the book's fault once it stopped
//   hw_touch_* / hw_key / hw_activate / hw_deactivate    input between ticks, canvas pixels
//   hw_draw()                the frame as a draw list (web/draw_list.h), hw_draw_list() its data
//   hw_audio(frames)         the mixer's next frames, interleaved stereo floats
//   hw_decode_ahead()        decodes the next sound not decoded yet; 0 once all are
//   hw_dump(items)           the runner's "dump" on the live book (tests), hw_press_point(path)
#include <emscripten/emscripten.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/clip_query.h"
#include "app/view.h"
#include "book/open_book.h"
#include "web/draw_list.h"

using namespace hideaway;

namespace {
struct Page {
  std::unique_ptr<Book> book;
  std::unique_ptr<Stage> stage;
  std::unique_ptr<DrawList> list;
  View view;
  std::vector<float> audio;
  std::vector<const Sound*> ahead;  // the sounds in the order a run reaches them
  std::string text;  // the last string handed to the page
  double point[2] = {0, 0};
};
Page page;

const char* hand(std::string s) {
  page.text = std::move(s);
  return page.text.c_str();
}
Point toStage(double x, double y) { return page.view.toStage({x, y}); }
}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE int hw_open(const char* dir) {
  std::ostringstream err;
  LoadOptions options;
  options.soundsLater = true;
  page.book = openBookOrReport(dir, err, options);
  page.text = err.str();
  while (!page.text.empty() && page.text.back() == '\n') page.text.pop_back();
  if (!page.book) return 0;
  page.list = std::make_unique<DrawList>(*page.book);
  page.ahead = soundsByReach(*page.book);
  return 1;
}

// Sounds decode on their first play; the page decodes them ahead, one a frame, so that a first
// play seldom has to.
// A sound whose bytes are not in yet is passed over, and seen to once they are.
EMSCRIPTEN_KEEPALIVE int hw_decode_ahead() {
  for (const Sound* s : page.ahead) {
    if (!s->awaiting() && !s->decoded()) {
      s->data();
      return 1;
    }
  }
  return 0;
}

// The files of the sounds still waiting for their bytes, as a JSON list, soonest reached first.
EMSCRIPTEN_KEEPALIVE const char* hw_late_sounds() {
  nlohmann::json files = nlohmann::json::array();
  for (const Sound* s : page.ahead)
    if (page.book->lateSounds.count(s->file())) files.push_back(s->file());
  return hand(files.dump());
}

// FILE's bytes are written ("content/sounds/x.ogg"), or it is known missing: 0 with hw_error()
// when the checks the loader left for it fail.
EMSCRIPTEN_KEEPALIVE int hw_sound_arrived(const char* file) {
  std::string error;
  if (!page.book || checkLateSound(*page.book, file, error)) return 1;
  page.text = "error: " + error;
  return 0;
}

EMSCRIPTEN_KEEPALIVE const char* hw_error() { return page.text.c_str(); }

// `arch` empty: the build's own architecture.
EMSCRIPTEN_KEEPALIVE void hw_start(double sw, double sh, double fw, double fh, const char* arch) {
  DeviceInfo d;
  d.screen = {sw, sh};
  d.fullScreen = {fw, fh};
  d.arch = *arch ? arch : buildArchitecture();
  page.stage = std::make_unique<Stage>(*page.book, bookRegistry().factory(), d);
  page.stage->start();
}

EMSCRIPTEN_KEEPALIVE void hw_resize(int w, int h) {
  if (page.book) page.view = placeStage(page.book->design, w, h);
}

EMSCRIPTEN_KEEPALIVE int hw_fps() { return page.book ? page.book->fps : 24; }
EMSCRIPTEN_KEEPALIVE double hw_design_width() { return page.book ? page.book->design.width : 0; }
EMSCRIPTEN_KEEPALIVE double hw_design_height() { return page.book ? page.book->design.height : 0; }
EMSCRIPTEN_KEEPALIVE double hw_view_scale() { return page.view.scale; }

EMSCRIPTEN_KEEPALIVE void hw_tick() {
  if (page.stage && page.stage->fault().empty()) page.stage->tick();
}
EMSCRIPTEN_KEEPALIVE int hw_ticks() { return page.stage ? int(page.stage->ticks()) : 0; }
EMSCRIPTEN_KEEPALIVE const char* hw_fault() {
  return hand(page.stage ? page.stage->fault() : std::string());
}

EMSCRIPTEN_KEEPALIVE void hw_touch_begin(int id, double x, double y) {
  if (page.stage) page.stage->touchBegin(id, toStage(x, y));
}
EMSCRIPTEN_KEEPALIVE void hw_touch_move(int id, double x, double y) {
  if (page.stage) page.stage->touchMove(id, toStage(x, y));
}
EMSCRIPTEN_KEEPALIVE void hw_touch_end(int id) {
  if (page.stage) page.stage->touchEnd(id);
}
EMSCRIPTEN_KEEPALIVE void hw_key(int back) {
  if (page.stage) page.stage->key(back ? Key::Back : Key::Other);
}
EMSCRIPTEN_KEEPALIVE void hw_activate() {
  if (page.stage) page.stage->activate();
}
EMSCRIPTEN_KEEPALIVE void hw_deactivate() {
  if (page.stage) page.stage->deactivate();
}

EMSCRIPTEN_KEEPALIVE int hw_draw() {
  if (!page.stage) return 0;
  page.list->build(*page.stage, page.view);
  return page.list->count();
}
EMSCRIPTEN_KEEPALIVE const double* hw_draw_list() { return page.list->commands().data(); }
EMSCRIPTEN_KEEPALIVE int hw_smooth() {
  return page.stage && page.stage->quality == RenderQuality::High;
}

EMSCRIPTEN_KEEPALIVE int hw_picture_count() {
  return page.list ? int(page.list->pictures().size()) : 0;
}
// The picture's file under the content folder ("pictures/NAME.svg") and its size.
EMSCRIPTEN_KEEPALIVE const char* hw_picture(int i) {
  const Picture* p = page.list->pictures().at(std::size_t(i));
  return hand(nlohmann::json{{"name", p->name},
                             {"file", "pictures/" + p->name + ".svg"},
                             {"width", p->size.width},
                             {"height", p->size.height}}
                  .dump());
}
EMSCRIPTEN_KEEPALIVE const char* hw_text(int i) {
  const TextStyle* t = page.list->texts().at(std::size_t(i));
  return hand(nlohmann::json{{"words", t->text},
                             {"size", t->size},
                             {"width", t->width},
                             {"height", t->height},
                             {"lit", t->lit},
                             {"colour", t->colour},
                             {"litColour", t->litColour},
                             {"markColour", t->markColour}}
                  .dump());
}

EMSCRIPTEN_KEEPALIVE const float* hw_audio(int frames) {
  page.audio.assign(std::size_t(frames) * 2, 0.0f);
  if (page.stage) page.stage->mixer().render(page.audio.data(), frames);
  return page.audio.data();
}

// "ITEM = VALUE" lines as the runner's dump prints them; "error: ..." for a bad item.
EMSCRIPTEN_KEEPALIVE const char* hw_dump(const char* items) {
  if (!page.stage) return hand("error: the book has not started");
  std::istringstream in(items);
  std::string out;
  for (std::string item; in >> item;) {
    std::string why;
    std::size_t colon = item.rfind(':');
    if (colon != std::string::npos) {
      Value v;
      if (!readProperty(*page.stage, item.substr(0, colon), item.substr(colon + 1), v, why))
        return hand("error: " + why);
      out += item + " = " + formatValue(v) + "\n";
    } else {
      ClipRef c = resolvePath(*page.stage, item, why);
      if (!c) return hand("error: " + why);
      out += item + " = " + describeClip(c) + "\n";
    }
  }
  return hand(out);
}

// Where a press on PATH lands, in canvas pixels; false when there is no such clip.
EMSCRIPTEN_KEEPALIVE int hw_press_point(const char* path) {
  if (!page.stage) return 0;
  std::string why;
  ClipRef c = resolvePath(*page.stage, path, why);
  if (!c) return 0;
  Point p = page.view.toWindow(page.stage->pressPoint(c));
  page.point[0] = p.x;
  page.point[1] = p.y;
  return 1;
}
EMSCRIPTEN_KEEPALIVE const double* hw_point() { return page.point; }

}  // extern "C"
