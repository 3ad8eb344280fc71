/*
 * Keeps one clip's frame scripts and named fields, and passes its handlers on to the stage.
 * script() fills the list that runFrame() walks. Fields hold pointers to the behaviour's own
 * variables or a function to call, so value() gives the number of the moment. Tick handlers and
 * listeners are filed with the stage under this clip's id, and the has... queries let the header's
 * templates skip a registration already made.
 */
#include "runtime/behaviour.h"

#include <cassert>

#include "runtime/stage.h"

namespace hideaway {

double Field::value() const {
  switch (kind) {
    case Kind::Int: return *integer;
    case Kind::Real: return *real;
    case Kind::Computed: return computed();
  }
  return 0;
}

ClipRef Behaviour::root() const { return self_.stage()->root(); }

// With "soundbank.cuckoo" declared, "soundbank" passes because a '.' stands at index 9, while
// "sound" fails on the 'b' at index 5. The size test comes first and keeps that index inside the
// string.
bool declaredReach(const std::vector<std::string>* declared, std::string_view path) {
  if (!declared) return false;
  for (const std::string& d : *declared)
    if (d == path || (d.size() > path.size() && d.compare(0, path.size(), path) == 0 &&
                      d[path.size()] == '.'))
      return true;
  return false;
}

ClipRef Behaviour::reach(std::string_view path) const {
  // A behaviour the registry made always knows its declared paths; one a test makes by hand
  // (reachable_ null) is not checked.
  assert((!reachable_ || declaredReach(reachable_.get(), path)) &&
         "a path from the root its needs do not declare");
  return root().path(path);
}

void Behaviour::runFrame(int frame) {
  for (std::size_t i = 0; i < scripts_.size(); ++i) {
    const Script& s = scripts_[i];
    // Steps count from `from`, not from frame 1: from 2, to 10, step 3 runs on 2, 5 and 8.
    if (frame >= s.from && frame <= s.to && (frame - s.from) % s.step == 0) s.fn();
  }
}

void Behaviour::script(int from, int to, int step, std::function<void()> fn) {
  // A step below 1 becomes 1, since runFrame() divides by it.
  scripts_.push_back({from, to, step < 1 ? 1 : step, std::move(fn)});
}

void Behaviour::expose(std::string name, int& value) {
  fields_.push_back({std::move(name), Field::Kind::Int, &value, nullptr, {}});
}

void Behaviour::expose(std::string name, double& value) {
  fields_.push_back({std::move(name), Field::Kind::Real, nullptr, &value, {}});
}

void Behaviour::expose(std::string name, std::function<double()> read) {
  fields_.push_back({std::move(name), Field::Kind::Computed, nullptr, nullptr, std::move(read)});
}

// The first field exposed under a name wins. The pointer aims into fields_, so a later expose()
// may invalidate it; intField() and realField() return the variable's own address, which does not
// move.
const Field* Behaviour::field(std::string_view name) const {
  for (const Field& f : fields_)
    if (f.name == name) return &f;
  return nullptr;
}

int* Behaviour::intField(std::string_view name) {
  const Field* f = field(name);
  return f && f->kind == Field::Kind::Int ? f->integer : nullptr;
}

double* Behaviour::realField(std::string_view name) {
  const Field* f = field(name);
  return f && f->kind == Field::Kind::Real ? f->real : nullptr;
}

bool Behaviour::hasTickHandler(HandlerKey key) const {
  return stage().hasTickHandler(self_.id(), key);
}

bool Behaviour::hasListener(ClipRef target, InputKind kind, HandlerKey key) const {
  return stage().hasListener(target.id(), kind, key);
}

bool Behaviour::hasAppListener(AppEvent kind, HandlerKey key) const {
  return stage().hasAppListener(kind, key);
}

void Behaviour::addTickHandler(HandlerKey key, std::function<void()> fn) {
  stage().addTickHandler(self_.id(), key, std::move(fn));
}

void Behaviour::addListener(ClipRef target, InputKind kind, HandlerKey key,
                            std::function<void(const InputEvent&)> fn) {
  if (!target.alive()) return;
  stage().addListener(self_.id(), target.id(), kind, key, std::move(fn));
}

void Behaviour::addAppListener(AppEvent kind, HandlerKey key,
                               std::function<void(const KeyEvent&)> fn) {
  stage().addAppListener(self_.id(), kind, key, std::move(fn));
}

}  // namespace hideaway
