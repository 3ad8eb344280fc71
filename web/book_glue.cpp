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
//   hw_tick(mix)             one tick, and with `mix` its share of the book's mixer run here
//                            (the audio worklet plays the mix); hw_fault() is the book's fault
//   hw_pointer(kind, id, x, y)   the mouse and fingers, canvas pixels, as the window's input
//                            takes them (app/pointers.h); hw_key / hw_activate / hw_deactivate
//   hw_keep(text), hw_kept()  the book's place and mode as the page keeps them (localStorage)
//   hw_draw(between)         the frame as a draw list (web/draw_list.h), positions `between` the
//                            last two ticks; hw_draw_list() its data, hw_draw_same() whether it
//                            is the last one's; hw_near() the pictures to rasterise ahead,
//                            those within hw_near_reach(windows) to each side
//   hw_audio(frames)         the mixer's next frames, interleaved stereo floats (the older
//                            script processor's path)
//   hw_voice_changes()       the voice changes since the last call (Mixer::recordChanges), for
//                            the audio worklet's mixer; hw_voice_data() them, hw_sound_*(id)
//                            the samples of a sound they play
//   hw_decode_ahead()        decodes the next sound not decoded yet while the samples held are
//                            within their budget (web/sound_keeper.h); 0 when it decoded none
//   hw_release_far()         frees the sounds played longest ago past the budget; how many of
//                            those the page numbered, hw_released() their numbers
//   hw_text_layout(i, scale)  text i laid out by the window's rule (app/text_layout.h), its words
//                            measured by the page's Module.measureWord(word, px, height)
//   hw_dump(items)           the runner's "dump" on the live book (tests), hw_press_point(path)
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/clip_query.h"
#include "app/pointers.h"
#include "app/state_text.h"
#include "app/text_layout.h"
#include "app/view.h"
#include "book/open_book.h"
#include "runtime/content_files.h"
#include "web/draw_list.h"
#include "web/sound_keeper.h"

using namespace hideaway;

// A word's width (height 0) or its font's height (1) in pixels at `px`, measured by the page.
EM_JS(int, hw_measure_word, (const char* word, int px, int height), {
  return Module['measureWord'](UTF8ToString(word), px, height);
});

namespace {
// The decoded samples a page holds at most, but for what plays at once: on this book the first
// stops' sounds with every narration, 12 of its 34 MiB.
constexpr std::size_t kSoundBudget = std::size_t(12) << 20;
// A sound played this recently stays: it may well play again (a bank's effect, a retold page).
constexpr std::int64_t kRecentTicks = 240;

struct Page {
  std::unique_ptr<Book> book;
  std::unique_ptr<Stage> stage;
  std::unique_ptr<Pointers> pointers;
  std::unique_ptr<DrawList> list;
  std::vector<double> lastList;  // the frame before's commands
  View view;
  std::vector<float> audio;
  std::vector<VoiceChange> changes;  // recorded by the mixer, drained by the page
  std::vector<double> changeData;    // the last drained, kVoiceStride doubles each
  std::vector<const SoundData*> sounds;  // by the number the page and the worklet know them
  std::map<const SoundData*, int> soundNumber;
  std::vector<const Sound*> ahead;  // the sounds in the order a run reaches them
  std::unique_ptr<SoundKeeper> keeper;
  std::vector<int> released;  // the numbers of the sounds the last hw_release_far() freed
  std::string text;  // the last string handed to the page
  std::string kept;  // the memory the page kept, for the stage to start with
  unsigned long keptChanges = 0;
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
  page.keeper = std::make_unique<SoundKeeper>(page.ahead, kSoundBudget);
  return 1;
}

// Sounds decode on their first play; the page decodes them ahead, one a frame, so that a first
// play seldom has to, but only so many: the book's wasm memory keeps the most it ever held.
EMSCRIPTEN_KEEPALIVE int hw_decode_ahead() { return page.keeper && page.keeper->decodeAhead(); }

EMSCRIPTEN_KEEPALIVE int hw_release_far() {
  page.released.clear();
  if (!page.keeper || !page.stage) return 0;
  for (const SoundData* s : page.keeper->releaseFar(page.stage->mixer(), page.stage->ticks(), kRecentTicks)) {
    auto it = page.soundNumber.find(s);
    if (it != page.soundNumber.end()) page.released.push_back(it->second);
  }
  return int(page.released.size());
}
EMSCRIPTEN_KEEPALIVE const int* hw_released() { return page.released.data(); }
EMSCRIPTEN_KEEPALIVE double hw_sound_bytes_held() { return page.keeper ? double(page.keeper->bytesHeld()) : 0; }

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
  page.text = "hideaway: " + oneLine(error);  // as the native build prints it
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
  page.pointers = std::make_unique<Pointers>(*page.stage);
  page.changes.clear();
  page.stage->mixer().recordChanges(&page.changes);
  readStateText(page.kept, page.stage->memory);
  page.keptChanges = page.stage->memory.changes();
  page.stage->start();
}

EMSCRIPTEN_KEEPALIVE void hw_resize(int w, int h) {
  if (page.book) page.view = placeStage(page.book->design, w, h);
}

EMSCRIPTEN_KEEPALIVE int hw_fps() { return page.book ? page.book->fps : 24; }
EMSCRIPTEN_KEEPALIVE double hw_design_width() { return page.book ? page.book->design.width : 0; }
EMSCRIPTEN_KEEPALIVE double hw_design_height() { return page.book ? page.book->design.height : 0; }
EMSCRIPTEN_KEEPALIVE double hw_view_scale() { return page.view.scale; }

EMSCRIPTEN_KEEPALIVE void hw_tick(int mix) {
  if (!page.stage || !page.stage->fault().empty()) return;
  page.stage->tick();
  // The book's own mixer runs on with the ticks, as the runner's does, so that its voices end
  // and free their slots; what is heard is the worklet's mix of the same voices.
  if (mix) {
    int frames = page.book->samplesPerTick();
    page.audio.resize(std::size_t(frames) * 2);
    page.stage->mixer().render(page.audio.data(), frames);
  }
}
EMSCRIPTEN_KEEPALIVE int hw_ticks() { return page.stage ? int(page.stage->ticks()) : 0; }
EMSCRIPTEN_KEEPALIVE const char* hw_fault() {
  return hand(page.stage ? page.stage->fault() : std::string());
}

// `kind`: 0 mouse down, 1 mouse move, 2 mouse up, 3 mouse leaves, 4 finger down, 5 finger
// moves, 6 finger up (`id` the browser's pointer id), 7 every point lifts.
EMSCRIPTEN_KEEPALIVE void hw_pointer(int kind, int id, double x, double y) {
  if (!page.pointers) return;
  Pointers& p = *page.pointers;
  Point at = toStage(x, y);
  Pointers::Finger finger{0, id};
  switch (kind) {
    case 0: return p.mouseDown(at);
    case 1: return p.mouseMove(at);
    case 2: return p.mouseUp(at);
    case 3: return p.mouseLeave();
    case 4: return p.fingerDown(finger, at);
    case 5: return p.fingerMove(finger, at);
    case 6: return p.fingerUp(finger, at);
    case 7: return p.liftAll();
    default: return;
  }
}
// `key`: 0 any other key, 1 Back (Escape), 2 left, 3 right, 4 space, 5 M.
EMSCRIPTEN_KEEPALIVE void hw_key(int key) {
  static constexpr Key kKeys[] = {Key::Other, Key::Back, Key::Left, Key::Right, Key::Space, Key::M};
  if (page.stage) page.stage->key(key >= 0 && key < 6 ? kKeys[key] : Key::Other);
}

// The book's memory as the page keeps it (the browser's storage), in the state file's text
// (app/state_text.h): what was kept, given before hw_start (a damaged text is no memory);
// and after a frame the text to keep, or "" when nothing changed.
EMSCRIPTEN_KEEPALIVE void hw_keep(const char* text) { page.kept = text; }
EMSCRIPTEN_KEEPALIVE const char* hw_kept() {
  if (!page.stage || page.stage->memory.changes() == page.keptChanges) return "";
  page.keptChanges = page.stage->memory.changes();
  return hand(stateText(page.stage->memory));
}
EMSCRIPTEN_KEEPALIVE void hw_activate() {
  if (page.stage) page.stage->activate();
}
EMSCRIPTEN_KEEPALIVE void hw_deactivate() {
  if (page.stage) page.stage->deactivate();
}

EMSCRIPTEN_KEEPALIVE int hw_draw(double between) {
  if (!page.stage) return 0;
  page.lastList = page.list->commands();
  page.list->build(*page.stage, page.view, between);
  return page.list->count();
}
EMSCRIPTEN_KEEPALIVE int hw_draw_same() { return page.list && page.list->commands() == page.lastList; }
EMSCRIPTEN_KEEPALIVE void hw_near_reach(double windows) {
  if (page.list) page.list->setNearReach(windows);
}
EMSCRIPTEN_KEEPALIVE int hw_near_count() { return page.list ? int(page.list->near().size()) : 0; }
EMSCRIPTEN_KEEPALIVE const int* hw_near() { return page.list->near().data(); }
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

EMSCRIPTEN_KEEPALIVE const char* hw_text_layout(int i, double scale) {
  const TextStyle& t = *page.list->texts().at(std::size_t(i));
  const int px = std::max(1, int(std::lround(t.size * scale)));
  MeasureWord measure = [px](const std::string& word, int& w, int& h) {
    w = hw_measure_word(word.c_str(), px, 0);
    h = hw_measure_word(word.c_str(), px, 1);
  };
  TextLayout l = layoutText(measure, t, scale);
  nlohmann::json words = nlohmann::json::array();
  for (const WordBox& b : l.words) words.push_back({b.word, b.x, b.y, b.w, b.h});
  nlohmann::json out{{"px", px}, {"margin", l.margin}, {"width", l.width}, {"height", l.height},
                     {"words", words}, {"marker", nullptr}};
  if (t.lit > 0 && std::size_t(t.lit) <= l.words.size() && l.margin > 0) {
    MarkerBox m = markerOf(l.words[std::size_t(t.lit) - 1], t, scale, l.margin);
    out["marker"] = {m.x, m.y, m.w, m.h};
  }
  return hand(out.dump());
}

EMSCRIPTEN_KEEPALIVE const float* hw_audio(int frames) {
  page.audio.assign(std::size_t(frames) * 2, 0.0f);
  if (page.stage) page.stage->mixer().render(page.audio.data(), frames);
  return page.audio.data();
}

namespace {
constexpr int kVoiceStride = 10;  // kind, index, generation, sound, offset, loop, left, right,
                                  // the part's first and end frames
int soundNumber(const SoundData* s) {
  if (!s) return -1;
  auto [it, added] = page.soundNumber.emplace(s, int(page.sounds.size()));
  if (added) page.sounds.push_back(s);
  return it->second;
}
}  // namespace

EMSCRIPTEN_KEEPALIVE int hw_voice_changes() {
  page.changeData.clear();
  for (const VoiceChange& c : page.changes) {
    if (c.kind == VoiceChange::Start && page.keeper) page.keeper->played(c.sound, page.stage->ticks());
    page.changeData.insert(page.changeData.end(),
                           {double(c.kind), double(c.voice.index), double(c.voice.generation),
                            double(soundNumber(c.sound)), double(c.offset), c.loop ? 1.0 : 0.0,
                            c.gains.left, c.gains.right, double(c.part.first),
                            double(c.part.end)});
  }
  page.changes.clear();
  return int(page.changeData.size()) / kVoiceStride;
}
EMSCRIPTEN_KEEPALIVE const double* hw_voice_data() { return page.changeData.data(); }
EMSCRIPTEN_KEEPALIVE const std::int16_t* hw_sound_samples(int id) {
  return page.sounds.at(std::size_t(id))->samples.data();
}
EMSCRIPTEN_KEEPALIVE int hw_sound_channels(int id) { return page.sounds.at(std::size_t(id))->channels; }
EMSCRIPTEN_KEEPALIVE double hw_sound_frames(int id) {
  return double(page.sounds.at(std::size_t(id))->frames);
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
