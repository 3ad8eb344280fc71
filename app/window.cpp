// The book in real time: a window, its renderer, the audio device and the event loop.
//
// [SECTION] shape and device   [SECTION] opening   [SECTION] the loop
#include "app/window.h"

#include <SDL.h>
#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iostream>
#include <memory>
#include <string_view>

#include "app/audio_device.h"
#include "app/banner.h"
#include "app/book_reload.h"
#include "app/canvas.h"
#include "app/closing.h"
#include "app/drawer.h"
#include "app/event_script.h"
#include "app/file_watch.h"
#include "app/fixed_step.h"
#include "app/frame_stats.h"
#include "app/front_end.h"
#include "app/display_probe.h"
#include "app/input_map.h"
#include "app/input_recorder.h"
#include "app/input_replay.h"
#include "app/recording.h"
#include "app/sound_warmer.h"
#include "app/state_file.h"
#include "book/open_book.h"
#include "shell/root_state.h"

namespace hideaway {

// [SECTION] shape and device

WindowShape windowShape(const Options& o) {
  WindowShape s;
  if (o.device == "iphone5") s.width = 1136, s.height = 640;
  else if (o.device == "ipod") s.width = 960, s.height = 640;
  if (o.window) s.width = int(o.window->width), s.height = int(o.window->height);
  s.fullscreen = o.fullscreenWindow;
  return s;
}

WindowShape fitToDisplay(WindowShape s, int usableWidth, int usableHeight) {
  if (s.fullscreen || usableWidth <= 0 || usableHeight <= 0) return s;
  double fit = std::min(double(usableWidth) / s.width, double(usableHeight) / s.height);
  if (fit >= 1) return s;
  s.width = std::clamp(int(std::lround(s.width * fit)), 1, usableWidth);
  s.height = std::clamp(int(std::lround(s.height * fit)), 1, usableHeight);
  return s;
}

DeviceInfo windowDevice(int width, int height, const Options& o) {
  DeviceInfo d;
  d.screen = {double(width), double(height)};
  d.fullScreen = d.screen;
  d.arch = o.arch.value_or(buildArchitecture());
  return d;
}

PixelArea letterbox(int layoutWidth, int layoutHeight, int width, int height) {
  if (layoutWidth <= 0 || layoutHeight <= 0 || width <= 0 || height <= 0) return {0, 0, width, height};
  PixelArea a{0, 0, width, height};
  if (double(width) * layoutHeight > double(height) * layoutWidth)
    a.width = std::clamp(int(std::lround(double(height) * layoutWidth / layoutHeight)), 1, width);
  else
    a.height = std::clamp(int(std::lround(double(width) * layoutHeight / layoutWidth)), 1, height);
  a.x = (width - a.width) / 2;
  a.y = (height - a.height) / 2;
  return a;
}

// [SECTION] opening

namespace {
// An OpenGL renderer whose GL is rasterised in software: its name says so.
bool glOnTheCpu(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0)
    return false;
  using GetString = const unsigned char* (*)(unsigned);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString ? getString(0x1F01) : nullptr;  // GL_RENDERER
  if (!name) return false;
  std::string_view n(reinterpret_cast<const char*>(name));
  return n.find("llvmpipe") != n.npos || n.find("softpipe") != n.npos ||
         n.find("Software Rasterizer") != n.npos;
}

// After a stall, at most this many ticks run before the next frame; the rest is dropped.
constexpr int kMaxCatchUp = 4;

void noDisplay(const char* why) {
  std::cerr << "hideaway: no display to open a window on (" << why
            << "); run `./run-book.sh --tour DIR` to get the book as pictures and sound\n";
}

// The open window and what the loop needs to know of it.
struct Sdl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  bool software = false;  // frames drawn into the window's own surface, shown by rectangles
  int drawableWidth = 0, drawableHeight = 0;  // pixels
  double pixelsPerPoint = 1;                  // drawable pixels per window coordinate
  Uint32 windowId = 0;
  ~Sdl() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
  }
  void measure() {
    int ww = 0, wh = 0;
    SDL_GetRendererOutputSize(renderer, &drawableWidth, &drawableHeight);
    SDL_GetWindowSize(window, &ww, &wh);
    pixelsPerPoint = ww > 0 ? double(drawableWidth) / ww : 1;
  }
};

// The renderer: an accelerated one where a GPU may be there and its GL is not rasterised on
// the CPU, else the software renderer on the window's own surface, which goes to the display
// straight (not through a GL texture, which SDL would otherwise make for it) and by rectangles.
// SDL_RENDER_DRIVER set by hand is kept as it is.
bool makeRenderer(Sdl& sdl) {
  const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  const bool software = asked ? SDL_strcasecmp(asked, "software") == 0 : !gpuMayBeThere(sdl.window);
  if (!software) {
    sdl.renderer = SDL_CreateRenderer(sdl.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (sdl.renderer && !asked && glOnTheCpu(sdl.renderer)) {
      SDL_DestroyRenderer(sdl.renderer);
      sdl.renderer = nullptr;
    }
  }
  if (!sdl.renderer) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    sdl.renderer = SDL_CreateRenderer(sdl.window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!sdl.renderer) {
    std::cerr << "hideaway: cannot draw in the window (" << SDL_GetError() << ")\n";
    return false;
  }
  sdl.software = isSoftware(sdl.renderer);
  return true;
}

// Starts SDL's video and opens the window with a renderer; false after saying why.
bool openWindow(const Options& o, Sdl& sdl) {
  // Without a Wayland session, probing for one only makes the Wayland library complain.
  if (!SDL_getenv("WAYLAND_DISPLAY") && !SDL_getenv("SDL_VIDEODRIVER"))
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,kmsdrm,offscreen");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return noDisplay(SDL_GetError()), false;
  // With no display SDL falls back on a driver that shows nothing; only a test asks for it.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if (driver && (!std::strcmp(driver, "offscreen") || !std::strcmp(driver, "dummy")) &&
      !(asked && *asked))
    return noDisplay("only SDL's offscreen driver is there"), false;
  // A window larger than the display would hang off it: it is shrunk to the usable area (the
  // screen less panels and docks), in the shape asked for.
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {};
  WindowShape shape = fitToDisplay(windowShape(o), usable.w, usable.h);
  Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE |
                 (shape.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  sdl.window = SDL_CreateWindow("Hideaway", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                shape.width, shape.height, flags);
  if (!sdl.window) return noDisplay(SDL_GetError()), false;
  SDL_SetWindowMinimumSize(sdl.window, 160, 120);
  if (shape.fullscreen) {
    // With no window manager to make it full-screen, the window keeps the size it was made
    // with while SDL takes it for the display's: the book is laid out for the window there is.
    SDL_PumpEvents();
    int xw = 0, xh = 0, w = 0, h = 0;
    SDL_GetWindowSize(sdl.window, &w, &h);
    if (xWindowSize(sdl.window, xw, xh) && (xw != w || xh != h)) SDL_SetWindowFullscreen(sdl.window, 0);
  }
  if (!makeRenderer(sdl)) return false;
  sdl.measure();
  sdl.windowId = SDL_GetWindowID(sdl.window);
  return true;
}

// [SECTION] the loop

// Where the frame goes in the window: the stage's layout letterboxed into the drawable area.
struct Placement {
  PixelArea area;
  View view;      // in the area's pixels: what the drawer draws
  View inWindow;  // the same in the window's drawable pixels: where events land
};

Placement place(Size design, int layoutWidth, int layoutHeight, int width, int height) {
  Placement p;
  p.area = letterbox(layoutWidth, layoutHeight, width, height);
  p.view = placeStage(design, p.area.width, p.area.height);
  p.inWindow = p.view;
  p.inWindow.offsetX += p.area.x;
  p.inWindow.offsetY += p.area.y;
  p.inWindow.width = width;
  p.inWindow.height = height;
  return p;
}

// The book the window shows. A reload (--watch) replaces the three together; each goes before
// what it reads: the stage and the sound decoder before their book.
struct ShownBook {
  std::unique_ptr<Book> book;
  std::unique_ptr<SoundWarmer> warmer;
  std::unique_ptr<Stage> stage;
};

// While a recording plays (--replay), the window's own input does not reach the book; closing
// the window still does.
bool heldByReplay(const SDL_Event& e, bool backCloses) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
    case SDL_APP_DIDENTERFOREGROUND:
      return true;
    case SDL_KEYDOWN:
      return !(backCloses && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK));
    case SDL_WINDOWEVENT:
      return e.window.event == SDL_WINDOWEVENT_LEAVE || e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
             e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
             e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_RESTORED;
    default:
      return false;
  }
}

// What the loop runs besides the book: the event script, a recording to play, the recorder,
// the folder's watch.
struct LoopExtras {
  EventScript& script;
  ReplayFeed& replay;
  InputRecorder& recorder;
  FileWatch* files;  // with --watch
  StateKeeper& state;
  const BookMemory& startMemory;  // what the book remembered as it started: a reload's too
};

// Ticks the stage in real time, hands it every event and draws it, until the window closes
// (or the watch, when there is one, ends it).
void runLoop(const Options& o, ShownBook& shown, Sdl& sdl, LoopExtras extras, const LoopWatch& watch) {
  EventScript& script = extras.script;
  auto audio = std::make_unique<AudioDevice>(shown.stage->mixer());
  if (!audio->ok()) {
    std::cerr << "hideaway: no audio device (" << audio->error() << "); running silent\n";
    audio.reset();
  }
  shown.stage->setMixedBetweenTicks(audio != nullptr);
  // The book keeps the layout it was told of (the window it opened in, or a recording's); a
  // resize letterboxes it.
  const int layoutWidth = int(shown.stage->device().screen.width);
  const int layoutHeight = int(shown.stage->device().screen.height);
  const Size design = shown.book->design;
  auto drawer = std::make_unique<Drawer>(sdl.renderer);
  Placement at = place(design, layoutWidth, layoutHeight, sdl.drawableWidth, sdl.drawableHeight);
  // Back is the book's on ARM, where its handlers take it; elsewhere it closes the book.
  const bool backCloses = shown.stage->device().arch != "ARM";
  InputMap input(*shown.stage, at.inWindow, sdl.pixelsPerPoint, backCloses);
  watchForCloseWhileDrawing(backCloses);
  extras.recorder.attach(*shown.stage, std::cerr);
  {
    AudioLock lock(audio.get());
    shown.stage->start();
  }

  bool running = true;
  bool faultTold = false;
  bool wholeWindow = true;  // the next frame is drawn and shown whole (opened, resized, uncovered)
  bool complete = false;    // the next frame waits for its pictures (after a reload)
  Banner banner;            // a change that did not load (--watch)
  // The window's size is read again after SDL says it changed.
  auto replace = [&] {
    sdl.measure();
    at = place(design, layoutWidth, layoutHeight, sdl.drawableWidth, sdl.drawableHeight);
    input.setView(at.inWindow, sdl.pixelsPerPoint);
    wholeWindow = true;
  };
  // Draws the frame into the window (the letterbox's margins black when it is drawn whole), and
  // the banner over it.
  auto drawFrame = [&](double between, bool skipSame) {
    SDL_Rect area{at.area.x, at.area.y, at.area.width, at.area.height};
    SDL_Surface* surface = nullptr;
    if (sdl.software) {
      surface = SDL_GetWindowSurface(sdl.window);
      if (!surface) return false;
      if (wholeWindow) SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
      drawer->setSurface(surface, area);
    }
    SDL_RenderSetViewport(sdl.renderer, &area);
    if (wholeWindow) drawer->redrawWhole();
    bool drawn = drawer->draw(*shown.stage, at.view, between, skipSame && !wholeWindow);
    if (drawn && banner.shown()) {
      if (drawer->drewOnSurface()) banner.paint(surface, area);
      else banner.paint(sdl.renderer, SDL_Rect{0, 0, area.w, area.h});
    }
    return drawn;
  };
  // Shows what was drawn: on the window's surface only where the frame changed.
  auto show = [&] {
    if (!drawer->drewOnSurface()) {
      SDL_RenderPresent(sdl.renderer);
    } else if (wholeWindow || banner.shown()) {
      SDL_UpdateWindowSurface(sdl.window);
    } else if (PixelBox b = drawer->changed(); !b.empty()) {
      SDL_Rect r{at.area.x + b.left, at.area.y + b.top, b.right - b.left, b.bottom - b.top};
      SDL_UpdateWindowSurfaceRects(sdl.window, &r, 1);
    }
    wholeWindow = false;
  };
  // The problem of a change that did not load, in the window and on stderr; empty: none.
  auto tell = [&](const std::string& problem) {
    if (!problem.empty()) std::cerr << "hideaway: " << problem << "\n";
    if (problem == banner.text()) return;
    banner.set(problem);
    wholeWindow = true;
  };
  // A change under the folder (--watch): the book loaded again, in place (app/book_reload.h).
  ChangesSinceLoad unloaded;
  auto reload = [&](const std::vector<std::string>& change) {
    if (!extras.recorder.complete()) return;
    const double began = wallSeconds();
    const std::vector<std::string>& changed = unloaded.add(change);
    std::string problem;
    std::unique_ptr<Book> fresh = loadAgain(o, problem);
    if (!fresh) return tell(problem);
    // The drawer's textures and its worker hold the running book's pictures: it goes first, and
    // the next frame, drawn afresh, waits for the pictures it shows.
    std::vector<std::string> pictures;
    if (picturesOnly(changed, pictures)) {
      drawer.reset();
      const bool taken = takePictures(*shown.book, *fresh, pictures);
      drawer = std::make_unique<Drawer>(sdl.renderer);
      complete = true;
      if (taken) {
        unloaded.loaded();
        std::cerr << "hideaway: --watch: pictures drawn again\n";
        return tell({});
      }
    }
    std::unique_ptr<Stage> next =
        replayedStage(*fresh, shown.stage->device(), extras.recorder.inputs(), shown.stage->ticks(), problem,
                      [&](Stage& s) { s.memory = extras.startMemory; });
    if (!next) return tell(problem);
    drawer.reset();
    {
      AudioLock lock(audio.get());
      if (audio) audio->setMixer(next->mixer());
    }
    next->setMixedBetweenTicks(audio != nullptr);
    input.setStage(*next);
    extras.recorder.attach(*next, std::cerr);
    shown.stage = std::move(next);  // the old stage goes, then its decoder, then its book
    shown.warmer.reset();
    shown.book = std::move(fresh);
    shown.warmer = std::make_unique<SoundWarmer>(soundsByReach(*shown.book));
    drawer = std::make_unique<Drawer>(sdl.renderer);
    complete = true;
    faultTold = false;
    unloaded.loaded();
    std::cerr << "hideaway: --watch: loaded again, played to tick " << shown.stage->ticks() << " ("
              << int((wallSeconds() - began) * 1000) << " ms)\n";
    tell({});
  };
  bool fullscreen = SDL_GetWindowFlags(sdl.window) & SDL_WINDOW_FULLSCREEN;
  int windowedWidth = 1024, windowedHeight = 768;
  if (!fullscreen) SDL_GetWindowSize(sdl.window, &windowedWidth, &windowedHeight);
  // Events of the script due now go into SDL's queue; every queued event reaches the stage.
  auto events = [&] {
    Stage& stage = *shown.stage;
    if (!extras.replay.done()) {
      AudioLock lock(audio.get());
      extras.replay.due(stage);
      if (extras.replay.done())
        std::cerr << "hideaway: " << o.replay << ": played; the window's own input reaches the book from tick "
                  << stage.ticks() << "\n";
    }
    std::vector<std::string> warnings;
    std::vector<std::string> shots =
        script.due(stage.ticks(), stage, at.inWindow, sdl.windowId, 1 / sdl.pixelsPerPoint, warnings);
    for (const std::string& w : warnings) std::cerr << "hideaway: " << o.events << ": " << w << "\n";
    for (const std::string& file : shots) {
      // A shot is the whole window as it stands, every picture in it: it waits for the
      // rasteriser. The window may have changed size since its events were read.
      int w = 0, h = 0;
      SDL_GetRendererOutputSize(sdl.renderer, &w, &h);
      if (w != sdl.drawableWidth || h != sdl.drawableHeight) replace();
      drawer->setRealTime(false);
      drawFrame(1, false);
      drawer->setRealTime(true);
      SDL_RenderSetViewport(sdl.renderer, nullptr);
      std::string why;
      if (!writePng(file, readFrame(sdl.renderer, sdl.drawableWidth, sdl.drawableHeight), why))
        std::cerr << "hideaway: shot " << file << ": " << why << "\n";
      wholeWindow = true;  // the next frame is shown whole
    }
    for (SDL_Event e; SDL_PollEvent(&e);) {
      if (e.type == SDL_WINDOWEVENT && e.window.windowID == sdl.windowId) {
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) replace();
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED) wholeWindow = true;
      }
      if (e.type == SDL_KEYDOWN && !e.key.repeat &&
          (e.key.keysym.sym == SDLK_F11 || e.key.keysym.sym == SDLK_f)) {
        fullscreen = !fullscreen;
        // Back from full screen at the size it had: not every video driver restores it.
        if (fullscreen) SDL_GetWindowSize(sdl.window, &windowedWidth, &windowedHeight);
        SDL_SetWindowFullscreen(sdl.window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        if (!fullscreen) SDL_SetWindowSize(sdl.window, windowedWidth, windowedHeight);
      }
      if (!extras.replay.done() && heldByReplay(e, backCloses)) continue;
      AudioLock lock(audio.get());
      if (!input.handle(e)) running = false;
    }
  };

  FixedStep clock(1.0 / shown.book->fps, kMaxCatchUp);
  // A frame per display refresh, paced by a timer too: some drivers report vsync and do not
  // wait for the display, and the loop would spin.
  SDL_DisplayMode mode{};
  int refresh = SDL_GetWindowDisplayMode(sdl.window, &mode) == 0 && mode.refresh_rate > 0
                    ? mode.refresh_rate : 60;
  const double period = 1.0 / refresh;
  FrameStats stats(period);
  drawer->setRealTime(true);
  double last = wallSeconds(), lastShown = last;
  events();
  while (running) {
    double now = wallSeconds();
    int ticks = clock.advance(now - last);
    last = now;
    for (int i = 0; i < ticks && running; ++i) {
      {
        AudioLock lock(audio.get());
        shown.stage->tick();
      }
      events();
    }
    if (ticks == 0) events();
    extras.state.keep(shown.stage->memory, std::cerr);
    if (!shown.stage->fault().empty() && !faultTold) {
      std::cerr << "hideaway: the book stopped: " << shown.stage->fault() << "\n";
      extras.recorder.reach(shown.stage->ticks());
      faultTold = true;
    }
    if (extras.files) {
      std::vector<std::string> changed = extras.files->changes(wallSeconds());
      if (!changed.empty()) reload(changed);
    }
    // Positions between the last two ticks, by the time since the last one: pans move at the
    // display's rate while the book runs at its own.
    double between = 1 - clock.untilNext() / clock.step();
    double start = wallSeconds();
    drawer->setRealTime(!complete);
    bool drawn = drawFrame(between, true);
    drawer->setRealTime(true);
    complete = false;
    if (drawn) {
      stats.add(wallSeconds() - start);
      show();
    }
    drawer->uploadAhead();
    now = wallSeconds();
    if (drawn || drawer->missing()) {
      // At most a frame per refresh, whether or not the present waited for the display.
      double wait = period - (now - lastShown);
      if (wait > 0.0015) SDL_Delay(Uint32(wait * 1000));
      lastShown = wallSeconds();
    } else {
      // Nothing moved: sleep until the next tick or the next event.
      double wait = std::min(clock.untilNext(), 0.1);
      SDL_WaitEventTimeout(nullptr, std::max(1, int(wait * 1000)));
    }
    if (watch) {
      AudioLock lock(audio.get());
      if (!watch(*shown.stage, long(stats.frames()))) running = false;
    }
  }
  extras.recorder.finish(shown.stage->ticks());
  if (o.frameStats) std::cout << "hideaway: frame stats: " << stats.line() << "\n";
  // A drawing thread stuck in a picture is not waited for.
  leaveRunningDrawsBehind(0);
}
}  // namespace

int runWindow(const Options& o, const LoopWatch& watch) {
  CloseGuard closing;  // first: the threads made below leave SIGTERM and SIGINT to it
  // Pictures' pixels (hundreds of kB to tens of MB, made on the raster worker and freed on this
  // thread) go back to the system when freed: with glibc's sliding threshold they came to live
  // in the heaps, whose gaps random page turns kept resident (docs/performance.md, "Memory").
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
  std::string error;
  // A recording to play is read whole, and checked, before anything opens.
  Recording recording;
  if (!o.replay.empty() && !readRecording(o.replay, recording, error)) {
    std::cerr << "hideaway: " << error << "\n";
    return 2;
  }
  ShownBook shown;
  shown.book = openBookOrReport(o.content, std::cerr, {.shown = o.contentShown});
  if (!shown.book) return 2;
  // The sounds decode while the window opens and the book starts.
  shown.warmer = std::make_unique<SoundWarmer>(soundsByReach(*shown.book));
  EventScript script;
  if (!o.events.empty() && !script.load(o.events, error)) {
    std::cerr << "hideaway: " << error << "\n";
    return 2;
  }
  std::unique_ptr<FileWatch> files;
  if (o.watch) {
    files = std::make_unique<FileWatch>();
    if (!files->open(o.content, error)) {
      std::cerr << "hideaway: --watch: " << error << "\n";
      return 2;
    }
  }
  Sdl sdl;
  // A recording opens the window at the size it was made at, unless told another.
  Options shape = o;
  if (!o.replay.empty() && !o.window && o.device.empty() && !o.fullscreenWindow)
    shape.window = recording.device.screen;
  if (!openWindow(shape, sdl)) return 2;
  // A recording tells the book the device it was told then, so that its input lands where it did.
  const DeviceInfo device =
      o.replay.empty() ? windowDevice(sdl.drawableWidth, sdl.drawableHeight, o) : recording.device;
  shown.stage = std::make_unique<Stage>(*shown.book, bookRegistry().factory(), device);
  // The window shows the cache's bitmaps from their pictures at its own scale (app/drawer.h):
  // the cache keeps their sizes, not a second copy of their pixels.
  shown.stage->rasteriser().measureOnly(true);
  // The book's place and mode are kept between runs; a scripted window (--events, tests and
  // reproductions) and a replay keep none unless --state names a file. A replay starts with
  // what the book remembered when it was recorded.
  StateKeeper state(!o.stateFile.empty()                   ? o.stateFile
                    : o.events.empty() && o.replay.empty() ? defaultStateFile()
                                                           : std::string());
  state.load(shown.stage->memory);
  for (const auto& [name, value] : recording.memory) shown.stage->memory.set(name, value);
  if (o.readMode) shown.stage->memory.set(kKeptReadMode, *o.readMode);
  const BookMemory startMemory = shown.stage->memory;
  InputRecorder recorder;
  if (o.watch) recorder.keep();
  if (!o.record.empty() && !recorder.record(o.record, device, startMemory.values(), error)) {
    std::cerr << "hideaway: " << error << "\n";
    return 2;
  }
  ReplayFeed replay(std::move(recording.inputs));
  runLoop(o, shown, sdl, {script, replay, recorder, files.get(), state, startMemory}, watch);
  return 0;
}

}  // namespace hideaway
