#pragma once
// The stage: owns every clip, runs the tick, dispatches input and lifecycle events, keeps the
// sound transforms and the services behaviours use (device, random, mixer, rasteriser).
//
// A tick: (a) clear the "moved this tick" marks; (b) run tick handlers in registration order;
// (c) advance every playing clip that was neither created nor landed on by a go-to this tick,
// parents first, in display order; (d) update the sound. Events come between ticks.
// The advance pass visits only the clips that play (advance.cpp), so a tick costs what plays,
// however many stopped clips the book holds.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/behaviour.h"
#include "runtime/book.h"
#include "runtime/book_memory.h"
#include "runtime/clip.h"
#include "runtime/device.h"
#include "runtime/events.h"
#include "runtime/mixer.h"
#include "runtime/stop_news.h"

namespace hideaway {

// Makes the behaviour of a new clip of class `symbol`, or null for a plain clip.
using BehaviourFactory = std::function<std::unique_ptr<Behaviour>(const Symbol&, ClipRef)>;

class Stage {
 public:
  Stage(const Book& book, BehaviourFactory factory, DeviceInfo device = {});
  ~Stage();
  Stage(const Stage&) = delete;
  Stage& operator=(const Stage&) = delete;

  // --- Running
  void start();  // creates the root, which enters its frame 1
  void tick();
  long ticks() const { return ticks_; }
  // Empty while the book runs well; once set (a go-to chain that never ends), ticks stop.
  const std::string& fault() const { return fault_; }

  // --- Input and lifecycle, between ticks. Points are in stage coordinates.
  void touchBegin(int id, Point p);
  void touchMove(int id, Point p);
  void touchEnd(int id);
  void key(Key k);
  void activate();
  void deactivate();
  // A touch-point drag: `clip` follows touch point `id`, keeping its offset from the finger.
  void startTouchDrag(int id, ClipRef clip);
  void stopTouchDrag(int id, ClipRef clip);
  bool touchDown(int id) const;
  bool anyTouchDown() const { return !touches_.empty(); }
  ClipRef hitTest(Point p);  // the clip that a touch at p lands on, or null
  // Tells `watch` of every input call above made from outside the stage (not of those its
  // handlers make), before it acts: what a recorder needs to play the run again. Empty: none.
  void watchInput(std::function<void(const InputCall&)> watch) { inputWatch_ = std::move(watch); }

  // --- Stop news (stop_news.cpp). A listener hears every announcement made after it was added,
  // for as long as its owner lives; see StopTurn for the order in which listeners hear it.
  void listenStops(ClipId owner, StopTurn turn, std::function<void(const StopNews&)> fn);
  void announceStop(const StopNews& news);

  // --- Tree
  ClipRef root() { return {this, root_}; }
  ClipRef ref(ClipId id) { return {this, id}; }
  Clip* get(ClipId id);
  const Clip* get(ClipId id) const;
  std::string pathOf(ClipId id) const;  // "root.cam1.cam2"
  // Every live node, in no particular order (the runner's "#CLASS" lookup).
  void forEach(const std::function<void(Clip&)>& fn);
  Rect bounds(const Clip& c) const;   // in the clip's own coordinates
  // Where a press on the clip lands: the centre of its hit area (its bounds where it has
  // none), in stage coordinates.
  Point pressPoint(ClipRef clip) const;
  Affine worldMatrix(const Clip& c) const;

  // --- Services
  const Book& book() const { return book_; }
  DeviceInfo& device() { return device_; }
  RandomSource& random() { return random_; }
  Mixer& mixer() { return mixer_; }
  // A front end whose mixer plays between ticks (a sound card) says so: a sound that an event
  // starts is then heard at once, from where the next tick would have placed it, instead of
  // waiting for that tick. The mix after the press is the same as the runner's, only sooner.
  void setMixedBetweenTicks(bool on) { mixedBetweenTicks_ = on; }
  Rasteriser& rasteriser() { return rasteriser_; }
  SoundTransform globalSound;  // applies to all sound
  BookMemory memory;           // what the book keeps between runs (book_memory.h)
  RenderQuality quality = RenderQuality::High;
  static constexpr int kMaxGotoDepth = 40;

  // --- Used by ClipRef and Behaviour
  void gotoFrame(Clip& c, int frame, bool play);
  void setPlaying(Clip& c, bool play);
  void bringToTop(Clip& c);
  ClipId addBitmap(Clip& parent, BitmapPtr bitmap, double x, double y, double scale);
  // Whether the registration is made already (an add of it would have no effect).
  bool hasTickHandler(ClipId owner, HandlerKey key) const;
  bool hasListener(ClipId target, InputKind kind, HandlerKey key) const;
  bool hasAppListener(AppEvent kind, HandlerKey key) const;
  void addTickHandler(ClipId owner, HandlerKey key, std::function<void()> fn);
  void addListener(ClipId owner, ClipId target, InputKind kind, HandlerKey key,
                   std::function<void(const InputEvent&)> fn);
  void addAppListener(ClipId owner, AppEvent kind, HandlerKey key,
                      std::function<void(const KeyEvent&)> fn);

 private:
  struct Slot {
    std::uint32_t generation = 1;
    std::unique_ptr<Clip> clip;
  };
  struct TickHandler {
    ClipId owner;
    HandlerKey key;
    std::function<void()> fn;
  };
  struct Listener {
    ClipId owner, target;
    InputKind kind;
    HandlerKey key;
    std::function<void(const InputEvent&)> fn;
  };
  struct AppListener {
    ClipId owner;
    AppEvent kind;
    HandlerKey key;
    std::function<void(const KeyEvent&)> fn;
  };
  struct StopListener {
    ClipId owner;
    StopTurn turn;
    std::function<void(const StopNews&)> fn;
  };
  struct TouchPoint {
    int id = 0;
    Point at;
    ClipId over;       // the clip under the point (the dragged one while dragging)
    ClipId pressed;    // the target of the press, for taps
    bool primary = false;
    ClipId dragging;
    Point dragOffset;  // clip position minus finger, in the clip's parent coordinates
  };
  // Holds the outermost call's place: removed clips are freed only when it returns.
  struct Entry {
    Stage& s;
    explicit Entry(Stage& st) : s(st) { ++s.depth_; }
    ~Entry();
  };

  // Slots and the tree (stage.cpp)
  ClipId allocate(std::unique_ptr<Clip> clip);
  void remove(ClipId id);
  void mark(Clip& c, bool created);
  // Timeline (timeline.cpp)
  ClipId createNode(Clip& parent, int placementIndex);
  ClipId createRoot();
  void buildChildren(Clip& c);
  void updateTimeline(Clip& c, std::vector<ClipId>* created);
  void enterFrame(Clip& c, int frame, bool advancing);
  void runFirstScripts(Clip& c);
  void applyTimelineTransform(Clip& c);
  // The advance pass (advance.cpp)
  void advanceAll();
  void listPlaying(Clip& c);
  void mergePlaying();
  void dropStopped(std::vector<ClipId>& list);
  void placeBuilt(ClipId id);
  void placeOrder(Clip& c);
  void relabel();
  std::uint64_t orderBefore(const Clip& c) const;
  std::uint64_t orderAfter(const Clip& c) const;
  // Stop news (stop_news.cpp)
  bool displayedBefore(ClipId a, ClipId b);
  // Input (input.cpp)
  TouchPoint* touch(int id);
  ClipId findIn(const Clip& c, const Affine& parentWorld, Point p) const;
  bool geometryHit(const Clip& c, const Affine& world, Point p) const;
  ClipId under(const TouchPoint& t);
  void told(const InputCall& call) {
    if (inputWatch_ && depth_ == 0) inputWatch_(call);
  }
  void dispatch(InputKind kind, ClipId target, const TouchPoint& t);
  void dispatchApp(AppEvent kind, const KeyEvent& e);
  // Sound (sound.cpp)
  void syncSounds(Clip& c, bool continuing);
  void silence(Clip& c);
  void updateSounds();
  Gains chainGains(const Clip& c) const;

  const Book& book_;
  BehaviourFactory factory_;
  DeviceInfo device_;
  RandomSource random_;
  Mixer mixer_;
  Rasteriser rasteriser_;

  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_;
  std::vector<std::unique_ptr<Clip>> graveyard_;
  ClipId root_;
  long ticks_ = 0;
  int depth_ = 0;
  int gotoDepth_ = 0;
  bool inTick_ = false;
  bool mixedBetweenTicks_ = false;
  std::string fault_;

  std::vector<ClipId> marked_;  // clips with a created or landed mark to clear
  // The clips that may advance, sorted by `Clip::order`; clips played since they were last
  // sorted in wait in `pending_`. `scratch_` is the merge's room, kept to spare allocations.
  std::vector<ClipId> order_, pending_, scratch_;
  bool orderDirty_ = false;       // a clip was brought to the top: sort order_ again
  bool orderStale_ = false;       // ... while a subtree was being built: number all afresh
  int building_ = 0;              // new subtrees being built, not numbered yet
  std::uint64_t advancing_ = 0;   // the order of the clip the pass is at (0 outside it)
  std::vector<std::unique_ptr<TickHandler>> tickHandlers_;
  std::vector<std::unique_ptr<Listener>> listeners_;
  std::vector<std::unique_ptr<AppListener>> appListeners_;
  std::vector<std::unique_ptr<StopListener>> stopListeners_;
  // The announcement's room, kept to spare allocations: its listeners in order, and the two
  // ancestor chains an order test compares.
  std::vector<StopListener*> hearing_;
  int announcing_ = 0;
  std::vector<ClipId> chainA_, chainB_;
  std::vector<TouchPoint> touches_;
  std::vector<ClipId> sounding_;  // clips that hold voices
  std::function<void(const InputCall&)> inputWatch_;
};

}  // namespace hideaway
