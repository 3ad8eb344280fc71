#pragma once
// Small books built in code, for runtime and behaviour tests: symbols with children, labels,
// spans and sounds, and a stage that attaches behaviours made by the test.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "runtime/runtime.h"
#include "shell/root_state.h"

namespace hideaway::test {

class FixtureBook {
 public:
  FixtureBook();
  // Adds a symbol; children and sounds are added with the helpers below.
  Symbol& symbol(const std::string& className, int frames = 1);
  // A clip child of class `cls` named `name` on frames from..to (0: the whole timeline).
  Placement& child(const std::string& parent, const std::string& name, const std::string& cls,
                   int from = 0, int to = 0);
  // A filled box leaf, w x h at (x, y).
  Placement& box(const std::string& parent, double x, double y, double w, double h,
                 int from = 0, int to = 0);
  void label(const std::string& cls, const std::string& name, int frame);
  // The class takes a behaviour of the content, written as its "behaviour" object is.
  void behaviour(const std::string& cls, const std::string& json);
  // The class takes the behaviour that class `fromClass` of `from` (by default the same class)
  // takes in its content, and the shared objects of `from` it may name.
  void behaviourOf(const std::string& cls, const Book& from, const std::string& fromClass = "");
  // A sound of `ticks` ticks of constant level `level` (left and right) on frames from..to.
  SoundPlacement& sound(const std::string& cls, int ticks, double level, int from, int to,
                        bool loop = false, double right = -1);
  void root(const std::string& cls) { book_->rootClass = cls; }

  Book& book() { return *book_; }
  // Resolves placements' symbols; call after the last change.
  void finish();

 private:
  std::unique_ptr<Book> book_;
};

// A stage over a fixture book whose behaviours come from `makers` by class name.
using Maker = std::function<std::unique_ptr<Behaviour>(ClipRef)>;
struct FixtureStage {
  FixtureStage(FixtureBook& book, std::map<std::string, Maker> makers = {},
               DeviceInfo device = {});
  Stage stage;
  ClipRef at(const std::string& path) { return stage.root().path(path); }
};

// A behaviour built from lambdas: tests give each frame a script.
class ScriptedBehaviour : public Behaviour {
 public:
  explicit ScriptedBehaviour(ClipRef self) : Behaviour(self) {}
  using Behaviour::script;
  using Behaviour::expose;
  template <class B>
  void tickHandler(void (B::*m)()) { everyTick(m); }
};

// A test root that holds the root state, as the shell's root does.
class StateRoot : public ScriptedBehaviour, public RootStateHolder {
 public:
  using ScriptedBehaviour::ScriptedBehaviour;
};

}  // namespace hideaway::test
