#pragma once
// Behaviour: the code attached to one clip. It binds frame scripts to frames, shows its
// fields by name, and registers tick handlers and listeners that end with its clip.

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/clip_ref.h"
#include "runtime/events.h"

namespace hideaway {

// Identifies a registration (an owner and one of its member functions), so that registering
// the same handler twice has no further effect.
struct HandlerKey {
  const void* owner = nullptr;
  std::array<unsigned char, 16> method{};
  bool operator==(const HandlerKey&) const = default;

  template <class M>
  static HandlerKey of(const void* owner, M method) {
    static_assert(sizeof(M) <= 16, "member function pointer too large");
    HandlerKey k;
    k.owner = owner;
    std::memcpy(k.method.data(), &method, sizeof(M));
    return k;
  }
};

// A field that a behaviour shows: a whole number, a real, or a value computed when read
// (a map shows its number of entries).
struct Field {
  enum class Kind { Int, Real, Computed };
  std::string name;
  Kind kind = Kind::Int;
  int* integer = nullptr;
  double* real = nullptr;
  std::function<double()> computed;
  double value() const;
};

class Behaviour {
 public:
  explicit Behaviour(ClipRef self) : self_(self) {}
  virtual ~Behaviour() = default;
  Behaviour(const Behaviour&) = delete;
  Behaviour& operator=(const Behaviour&) = delete;

  // The runtime calls this when the clip enters `frame`; scripts run in registration order.
  void runFrame(int frame);

  const std::vector<Field>& fields() const { return fields_; }
  const Field* field(std::string_view name) const;
  // Another behaviour's field, bound once at set-up; null when there is no such field.
  int* intField(std::string_view name);
  double* realField(std::string_view name);

  ClipRef self() const { return self_; }

  // The paths from the root its class declared in its needs (the registry sets them when it
  // makes the behaviour); reach() looks only those up.
  void declareReach(std::shared_ptr<const std::vector<std::string>> paths) {
    reachable_ = std::move(paths);
  }

 protected:
  Stage& stage() const { return *self_.stage(); }
  ClipRef root() const;
  // A clip by its path from the root. The path must be one its needs declare (or lie above one
  // of them: "soundbank" above "soundbank.cuckoo"); in a debug build an undeclared path stops
  // the program, so a lookup the load did not check cannot slip in. (A behaviour made outside
  // a registry, by a test's own maker, declares nothing and is not checked.)
  ClipRef reach(std::string_view path) const;

  // Frame scripts: on one frame, on every frame of a range, or on every `step`-th frame of it.
  void script(int frame, std::function<void()> fn) { script(frame, frame, 1, std::move(fn)); }
  void script(int from, int to, std::function<void()> fn) { script(from, to, 1, std::move(fn)); }
  void script(int from, int to, int step, std::function<void()> fn);

  void expose(std::string name, int& value);
  void expose(std::string name, double& value);
  void expose(std::string name, std::function<double()> read);

  // Runs `method` on every tick from the next one on, for as long as this clip lives.
  // A registration already made returns before its handler is built: the handler does not fit
  // std::function's own room, and a frame that registers and is landed on again (a clip that
  // loops) would allocate on every pass.
  template <class B>
  void everyTick(void (B::*method)()) {
    const HandlerKey key = HandlerKey::of(this, method);
    if (hasTickHandler(key)) return;
    B* self = static_cast<B*>(this);
    addTickHandler(key, [self, method] { (self->*method)(); });
  }
  // Runs `method` for every event of `kind` on `target` (or bubbling up to it).
  template <class B>
  void listen(ClipRef target, InputKind kind, void (B::*method)(const InputEvent&)) {
    const HandlerKey key = HandlerKey::of(this, method);
    if (hasListener(target, kind, key)) return;
    B* self = static_cast<B*>(this);
    addListener(target, kind, key, [self, method](const InputEvent& e) { (self->*method)(e); });
  }
  // Runs `method` on the application's activation, deactivation or key presses.
  template <class B>
  void listenApp(AppEvent kind, void (B::*method)(const KeyEvent&)) {
    const HandlerKey key = HandlerKey::of(this, method);
    if (hasAppListener(kind, key)) return;
    B* self = static_cast<B*>(this);
    addAppListener(kind, key, [self, method](const KeyEvent& e) { (self->*method)(e); });
  }

 private:
  bool hasTickHandler(HandlerKey key) const;
  bool hasListener(ClipRef target, InputKind kind, HandlerKey key) const;
  bool hasAppListener(AppEvent kind, HandlerKey key) const;
  void addTickHandler(HandlerKey key, std::function<void()> fn);
  void addListener(ClipRef target, InputKind kind, HandlerKey key,
                   std::function<void(const InputEvent&)> fn);
  void addAppListener(AppEvent kind, HandlerKey key, std::function<void(const KeyEvent&)> fn);

  struct Script {
    int from, to, step;
    std::function<void()> fn;
  };
  ClipRef self_;
  std::shared_ptr<const std::vector<std::string>> reachable_;
  std::vector<Script> scripts_;
  std::vector<Field> fields_;
};

}  // namespace hideaway
