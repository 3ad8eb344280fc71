/*
 * Turns input calls into script lines and back, and makes them again on a stage. inputLine() and
 * parseInputLine() mirror each other: what one writes, the other has to read to the same call, so
 * their command words and key names must change together. Parsing goes through a table whose
 * entries each hold a usage text, argument counts and a reader that fills the call. A new kind of
 * input needs a case in both switches and an entry in that table.
 */
#include "app/recorded_input.h"

#include <cstdio>
#include <iterator>
#include <cstdlib>

#include "app/scenario.h"
#include "app/script_syntax.h"

namespace hideaway {

namespace {
// The shortest text that reads back as the same double (17 significant digits always do).
std::string exact(double v) {
  char text[32];
  // 384.5 already reads back at 15 digits and stays "384.5"; the sum 0.1 + 0.2 fails at 15 and 16
  // and is written as 0.30000000000000004.
  for (int digits = 15; digits <= 17; ++digits) {
    std::snprintf(text, sizeof text, "%.*g", digits, v);
    if (std::strtod(text, nullptr) == v) break;
  }
  return text;
}

// The keys by the runner's names for them (its "key" command), in the same order.
constexpr Key kKeys[] = {Key::Back, Key::Other, Key::Left, Key::Right, Key::Space, Key::M};
constexpr const char* kKeyWords[] = {"back", "other", "left", "right", "space", "m"};

// A key without an entry in kKeys is written as "other", and so reads back as Key::Other.
std::string keyWord(Key k) {
  for (std::size_t i = 0; i < std::size(kKeys); ++i)
    if (kKeys[i] == k) return kKeyWords[i];
  return "other";
}
}  // namespace

std::string inputLine(const InputCall& c) {
  const std::string id = std::to_string(c.id);
  const std::string at = exact(c.at.x) + " " + exact(c.at.y);
  switch (c.kind) {
    case InputCall::Kind::TouchBegin:
      return "touch begin " + id + " " + at;
    case InputCall::Kind::TouchMove:
      return "touch move " + id + " " + at;
    case InputCall::Kind::TouchEnd:
      return "touch end " + id;
    case InputCall::Kind::Key:
      return "key " + keyWord(c.key);
    case InputCall::Kind::Activate:
      return "app activate";
    case InputCall::Kind::Deactivate:
      return "app deactivate";
  }
  // Reached only when `kind` holds a value outside the cases above.
  return {};
}

bool parseInputLine(const std::vector<std::string>& words, InputCall& out, std::string& error) {
  using Kind = InputCall::Kind;
  using Read = bool (*)(ScriptArgs&, InputCall&);
  // The same bounds as the runner's own commands, so that what reads here plays there.
  static const Read touchPoint = [](ScriptArgs& a, InputCall& c) {
    long long id;
    if (!a.whole(0, 0, kPressTouch - 1, id,
                 "touch point id must be a whole number from 0 to " + std::to_string(kPressTouch - 1)))
      return false;
    c.id = int(id);
    // An id alone is the form of "touch end"; begin and move have three arguments by the table's
    // counts, so their X and Y are read here.
    return a.size() == 1 || (a.number(1, c.at.x, -1e9, 1e9, a.command() + " takes X Y from -1e9 to 1e9") &&
                             a.number(2, c.at.y, -1e9, 1e9, a.command() + " takes X Y from -1e9 to 1e9"));
  };
  // The readers are plain function pointers, so their lambdas capture nothing; touchPoint is
  // static so that they can still call it.
  static const std::vector<ScriptCommand<Read>> table = {
      {"touch begin", "touch begin ID X Y", 3, 3,
       [](ScriptArgs& a, InputCall& c) { return c.kind = Kind::TouchBegin, touchPoint(a, c); }},
      {"touch move", "touch move ID X Y", 3, 3,
       [](ScriptArgs& a, InputCall& c) { return c.kind = Kind::TouchMove, touchPoint(a, c); }},
      {"touch end", "touch end ID", 1, 1,
       [](ScriptArgs& a, InputCall& c) { return c.kind = Kind::TouchEnd, touchPoint(a, c); }},
      {"key", "key back|other|left|right|space|m", 1, 1,
       [](ScriptArgs& a, InputCall& c) {
         int k;
         // `k` is the position in this list and indexes kKeys, so both must keep the same order:
         // "left" gives 2, which is Key::Left.
         if (!a.choice(0, {"back", "other", "left", "right", "space", "m"}, k)) return false;
         c.kind = Kind::Key, c.key = kKeys[k];
         return true;
       }},
      {"app", "app activate|deactivate", 1, 1,
       [](ScriptArgs& a, InputCall& c) {
         int k;
         if (!a.choice(0, {"activate", "deactivate"}, k)) return false;
         c.kind = k == 0 ? Kind::Activate : Kind::Deactivate;
         return true;
       }},
  };
  std::vector<std::string> args;
  const ScriptCommand<Read>* command = findCommand(table, words, args, error, {}, "input");
  if (!command) return false;
  ScriptArgs a(std::string(command->name), std::move(args));
  // Cleared first, so that a call reused from an earlier line keeps none of its fields. A reader
  // that fails may leave it partly filled.
  out = {};
  if (command->run(a, out)) return true;
  error = a.error();
  return false;
}

// Each kind uses just its own fields: a touch that begins or moves takes the id and point, one
// that ends the id alone, a key its key, and the app calls nothing.
void applyInput(Stage& stage, const InputCall& c) {
  switch (c.kind) {
    case InputCall::Kind::TouchBegin:
      return stage.touchBegin(c.id, c.at);
    case InputCall::Kind::TouchMove:
      return stage.touchMove(c.id, c.at);
    case InputCall::Kind::TouchEnd:
      return stage.touchEnd(c.id);
    case InputCall::Kind::Key:
      return stage.key(c.key);
    case InputCall::Kind::Activate:
      return stage.activate();
    case InputCall::Kind::Deactivate:
      return stage.deactivate();
  }
}

}  // namespace hideaway
