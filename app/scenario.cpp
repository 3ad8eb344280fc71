/*
 * Runs a book with no window, driven by script lines. Each line is split into words, matched
 * against the command table, and handed to a function that acts on the one Stage the Scenario
 * owns. Codes travel back the same way: 0 means go on, and the first other value ends the script.
 * Commands that need time call Scenario::tick, not the stage, so the sound and the hook keep up.
 * runScenario sets the order: open the book, read a recording, build the scenario, check its
 * output file, replay, run the script, finish the sound file.
 */
#include "app/scenario.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/clip_query.h"
#include "app/recording.h"
#include "app/script_syntax.h"
#include "book/open_book.h"
#include "shell/root_state.h"
#include "runtime/content_files.h"
#include "runtime/limits.h"
#include "runtime/wav.h"

namespace hideaway {

namespace {
// "PATH:PROP" split at the last colon.
bool splitItem(const std::string& item, std::string& path, std::string& prop) {
  // Either half may come out empty, as the path does for ':x'. A path may hold colons itself:
  // 'a:b:c' gives 'a:b' and 'c'. Without a colon the outputs stay untouched.
  std::size_t colon = item.rfind(':');
  if (colon == std::string::npos) return false;
  path = item.substr(0, colon);
  prop = item.substr(colon + 1);
  return true;
}

// The value an expect compares with: a number, or true and false for booleans.
bool expectedNumber(const std::string& word, double& out) {
  if (word == "true") return out = 1, true;
  if (word == "false") return out = 0, true;
  return scriptNumber(word, out);
}
}  // namespace

// Takes the press point first, then ends a press still held on this touch point, so that
// touchBegin starts a new one. No tick runs between down and up.
void pressClip(Stage& stage, ClipRef clip) {
  Point p = stage.pressPoint(clip);
  if (stage.touchDown(kPressTouch)) stage.touchEnd(kPressTouch);
  stage.touchBegin(kPressTouch, p);
  stage.touchEnd(kPressTouch);
}

DeviceInfo deviceFromOptions(const Options& o) {
  DeviceInfo d;
  d.screen = o.screen.value_or(Size{1024, 768});
  d.fullScreen = o.fullScreen.value_or(Size{1024, 768});
  d.arch = o.arch.value_or(buildArchitecture());
  return d;
}

// The runner's commands: each reads its words and acts on the stage; 0 or the line's code.
struct Scenario::Commands {
  using Run = int (*)(Scenario&, ScriptArgs&);
  static const std::vector<ScriptCommand<Run>>& table();

  static int tick(Scenario& s, ScriptArgs& a) {
    long long count = 1;
    if (a.size() >= 1 &&
        !a.whole(0, 0, double(limits::kMaxTicksPerCommand), count,
                 "tick takes a count from 0 to " + std::to_string(limits::kMaxTicksPerCommand)))
      return s.error(a.error());
    // "until PATH": no more ticks once PATH is in the tree.
    std::string until;
    if (a.size() == 2 || (a.size() == 3 && a[1] != "until"))
      return s.error("expected: tick [N] [until PATH]");
    if (a.size() == 3) until = a[2];
    std::string why;
    // A fault ends the loop but still returns 0: runLine looks at the fault after the command and
    // reports it. PATH is looked up before each tick, so one already there costs no tick.
    for (long long i = 0; i < count && s.stage_->fault().empty(); ++i) {
      if (!until.empty() && resolvePath(*s.stage_, until, why)) break;
      if (int code = s.tick()) return code;
    }
    return 0;
  }
  // "PATH" (in the tree) or "PATH:PROP OP VALUE", VALUE a number, a text or another
  // PATH:PROP, OP as expect's or "near" with a distance after VALUE. Whether it holds, with
  // `seen` telling what was found; false with `error` set when it cannot be read or is malformed.
  static bool holds(Scenario& s, const std::vector<std::string>& w, std::size_t at, bool& yes,
                    std::string& seen, std::string& error) {
    std::string path, prop, why;
    if (w.size() == at + 1 && !splitItem(w[at], path, prop)) {
      yes = bool(resolvePath(*s.stage_, w[at], why));
      seen = yes ? "there" : "not there";
      return true;
    }
    const bool near = w.size() == at + 4 && w[at + 1] == "near";
    if (w.size() != at + 3 && !near) return error = "expected: PATH or PATH:PROP OP VALUE", false;
    if (!splitItem(w[at], path, prop)) return error = "a condition needs PATH:PROP", false;
    Value v;
    // A property that cannot be read is an error, not a condition still unmet, so wait stops at
    // once instead of using up its ticks.
    if (!readProperty(*s.stage_, path, prop, v, error)) return false;
    seen = w[at] + " " + formatValue(v);
    const std::string& op = w[at + 1];
    std::string want = w[at + 2];
    Value other;
    std::string otherPath, otherProp;
    // VALUE is tried as a second property first; if that cannot be read, the word is kept as plain
    // text and the reason in why is dropped. A value that is read becomes text again, so both
    // kinds pass through the same comparison below.
    if (splitItem(want, otherPath, otherProp) && !otherPath.empty() &&
        readProperty(*s.stage_, otherPath, otherProp, other, why)) {
      seen += ", " + want + " " + formatValue(other);
      want = formatValue(other);
    }
    if (const std::string* text = std::get_if<std::string>(&v)) {
      // Quotes around the text are optional and come off as a pair; the size test keeps a lone
      // quote from counting as both.
      if (want.size() >= 2 && want.front() == '"' && want.back() == '"')
        want = want.substr(1, want.size() - 2);
      if (op == "==") return yes = *text == want, true;
      if (op == "!=") return yes = *text != want, true;
      return error = "a text property compares only with == or !=", false;
    }
    // Text returned above, so a bool or a double is left; std::get would throw on any other kind.
    double actual = std::holds_alternative<bool>(v) ? double(std::get<bool>(v)) : std::get<double>(v);
    // within is the tolerance of ~=, and near replaces it with its own distance: 'near 100 5'
    // holds for 103 and fails for 106. The == operator compares exactly.
    double expected, within = 1e-6;
    if (!expectedNumber(want, expected)) return error = "'" + want + "' is not a number", false;
    if (near && (!scriptNumber(w[at + 3], within) || within < 0))
      return error = "near takes a distance", false;
    if (op == "==") yes = actual == expected;
    else if (op == "!=") yes = actual != expected;
    else if (op == "<") yes = actual < expected;
    else if (op == "<=") yes = actual <= expected;
    else if (op == ">") yes = actual > expected;
    else if (op == ">=") yes = actual >= expected;
    else if (op == "~=" || op == "near") yes = std::fabs(actual - expected) <= within;
    else return error = "unknown operator '" + op + "'", false;
    return true;
  }
  // "wait N until CONDITION": ticks until the condition holds, at most N; an error if it never
  // does, so a script that waits for something cannot go on without it.
  static int wait(Scenario& s, ScriptArgs& a) {
    long long count;
    if (!a.whole(0, 0, double(limits::kMaxTicksPerCommand), count,
                 "wait takes a count of ticks from 0 to " +
                     std::to_string(limits::kMaxTicksPerCommand)))
      return s.error(a.error());
    if (a[1] != "until") return s.error("expected: wait N until CONDITION");
    std::vector<std::string> w;
    for (std::size_t i = 2; i < a.size(); ++i) w.push_back(a[i]);
    // The condition is tested before each tick and once more after the last: N = 2 gives up to
    // three tests and two ticks, and N = 0 tests once without a tick.
    for (long long i = 0;; ++i) {
      bool yes = false;
      std::string seen, why;
      if (!holds(s, w, 0, yes, seen, why)) return s.error(why);
      if (yes) return 0;
      if (i == count || !s.stage_->fault().empty()) {
        std::string cond;
        for (const std::string& x : w) cond += (cond.empty() ? "" : " ") + x;
        return s.error("not so after " + std::to_string(count) + " ticks: " + cond + " (" + seen +
                       ")");
      }
      if (int code = s.tick()) return code;
    }
  }
  // "drag ID PATH DX DY N": touch point ID down on PATH's origin, then moved by (DX, DY) stage
  // units in N even steps, one a tick; the finger stays down.
  static int drag(Scenario& s, ScriptArgs& a) {
    int id;
    if (!touchId(a, id)) return s.error(a.error());
    Point by;
    long long steps;
    if (!a.number(2, by.x, -1e9, 1e9, "drag takes DX DY") ||
        !a.number(3, by.y, -1e9, 1e9, "drag takes DX DY") ||
        !a.whole(4, 1, 1e6, steps, "drag takes a count of ticks"))
      return s.error(a.error());
    ClipRef c;
    if (int code = s.clip(a[1], c)) return code;
    // The start is taken once, so a clip that moves along with the finger does not shift the path.
    Point from = c.toStage({0, 0});
    s.stage_->touchBegin(id, from);
    for (long long k = 1; k <= steps; ++k) {
      // Each point is worked out from the start, not from the last point, so rounding does not add
      // up. With DX 100 and N 4 the finger goes to 25, 50, 75 and 100 past the start, and k ==
      // steps gives exactly 1.
      double f = double(k) / double(steps);
      s.stage_->touchMove(id, {from.x + by.x * f, from.y + by.y * f});
      if (int code = s.tick()) return code;
    }
    return 0;
  }
  static int press(Scenario& s, ScriptArgs& a) {
    ClipRef c;
    if (int code = s.clip(a[0], c)) return code;
    pressClip(*s.stage_, c);
    return 0;
  }
  // The touch point id, the first word of every touch command.
  static bool touchId(ScriptArgs& a, int& id) {
    // The top id is 1048575, one below kPressTouch, so a script's finger never shares the touch
    // point pressClip uses. The range also fits an int.
    long long v;
    if (!a.whole(0, 0, kPressTouch - 1, v,
                 "touch point id must be a whole number from 0 to " +
                     std::to_string(kPressTouch - 1)))
      return false;
    id = static_cast<int>(v);
    return true;
  }
  static int touchBegin(Scenario& s, ScriptArgs& a) {
    int id;
    if (!touchId(a, id)) return s.error(a.error());
    // "touch begin ID X Y": at a stage point, as a recording of the window writes it.
    if (a.size() == 3) {
      Point p;
      if (!a.number(1, p.x, -1e9, 1e9, "touch begin takes ID PATH or ID X Y") ||
          !a.number(2, p.y, -1e9, 1e9, "touch begin takes ID PATH or ID X Y"))
        return s.error(a.error());
      s.stage_->touchBegin(id, p);
      return 0;
    }
    ClipRef c;
    if (int code = s.clip(a[1], c)) return code;
    // With a path the finger lands on the clip's own origin (0, 0), not on the press point that
    // pressClip uses.
    s.stage_->touchBegin(id, c.toStage({0, 0}));
    return 0;
  }
  static int touchMove(Scenario& s, ScriptArgs& a) {
    int id;
    if (!touchId(a, id)) return s.error(a.error());
    if (a.size() == 4 || (a.size() == 5 && a[3] != "in"))
      return s.error("expected: touch move ID X Y [in PATH]");
    Point p;
    if (!a.number(1, p.x, -1e9, 1e9, "touch move takes X Y") ||
        !a.number(2, p.y, -1e9, 1e9, "touch move takes X Y"))
      return s.error(a.error());
    if (a.size() == 5) {
      ClipRef c;
      if (int code = s.clip(a[4], c)) return code;
      p = c.toStage(p);
    }
    s.stage_->touchMove(id, p);
    return 0;
  }
  static int touchEnd(Scenario& s, ScriptArgs& a) {
    int id;
    if (!touchId(a, id)) return s.error(a.error());
    s.stage_->touchEnd(id);
    return 0;
  }
  static int key(Scenario& s, ScriptArgs& a) {
    // The order must match the word list below, since choice gives an index into this array:
    // 'space' is 4, Key::Space.
    static constexpr Key kKeys[] = {Key::Back, Key::Other, Key::Left, Key::Right, Key::Space, Key::M};
    int k;
    if (!a.choice(0, {"back", "other", "left", "right", "space", "m"}, k)) return s.error(a.error());
    s.stage_->key(kKeys[k]);
    return 0;
  }
  static int app(Scenario& s, ScriptArgs& a) {
    int k;
    if (!a.choice(0, {"activate", "deactivate"}, k)) return s.error(a.error());
    if (k == 0) s.stage_->activate();
    else s.stage_->deactivate();
    return 0;
  }
  static int random(Scenario& s, ScriptArgs& a) {
    double u;
    if (!a.number(0, u, 0, 1, "random takes U in (0, 1]") || u == 0)
      return s.error("random takes U in (0, 1]");
    s.stage_->random().fix(u);
    return 0;
  }
  static int randomSeed(Scenario& s, ScriptArgs& a) {
    long long seed;
    if (!a.whole(0, 0, 1e18, seed, "random seed takes a whole number from 0"))
      return s.error(a.error());
    s.stage_->random().seed(static_cast<std::uint64_t>(seed));
    return 0;
  }
  static int dump(Scenario& s, ScriptArgs& a) {
    for (std::size_t i = 0; i < a.size(); ++i) {
      std::string path, prop, why;
      if (splitItem(a[i], path, prop)) {
        Value v;
        // The path 'global' is exempt from this check and goes straight to readProperty. For other
        // paths a missing clip ends the line as skipped, with no message, before readProperty can
        // fail on it.
        if (s.skipMissing_ && path != "global" && !resolvePath(*s.stage_, path, why))
          return kSkipped;
        if (!readProperty(*s.stage_, path, prop, v, why)) return s.error(why);
        s.out_ << a[i] << " = " << formatValue(v) << "\n";
      } else {
        ClipRef c;
        if (int code = s.clip(a[i], c)) return code;
        s.out_ << a[i] << " = " << describeClip(c) << "\n";
      }
    }
    return 0;
  }
  // Compares once, with no tick. Unlike in holds, VALUE is always taken literally and there is no
  // near. An unreadable property or a malformed line gives 2, a comparison that fails gives 1.
  static int expect(Scenario& s, ScriptArgs& a) {
    std::string path, prop, why;
    if (!splitItem(a[0], path, prop)) return s.error("expect needs PATH:PROP");
    Value v;
    if (!readProperty(*s.stage_, path, prop, v, why)) return s.error(why);
    const std::string& op = a[1];
    std::string want = a[2];
    bool pass = false;
    if (const std::string* text = std::get_if<std::string>(&v)) {
      if (want.size() >= 2 && want.front() == '"' && want.back() == '"')
        want = want.substr(1, want.size() - 2);
      if (op == "==") pass = *text == want;
      else if (op == "!=") pass = *text != want;
      else return s.error("a text property compares only with == or !=");
    } else {
      double actual = std::holds_alternative<bool>(v) ? double(std::get<bool>(v)) : std::get<double>(v);
      double expected;
      if (!expectedNumber(want, expected)) return s.error("'" + want + "' is not a number");
      if (op == "==") pass = actual == expected;
      else if (op == "!=") pass = actual != expected;
      else if (op == "<") pass = actual < expected;
      else if (op == "<=") pass = actual <= expected;
      else if (op == ">") pass = actual > expected;
      else if (op == ">=") pass = actual >= expected;
      else if (op == "~=") pass = std::fabs(actual - expected) <= 1e-6;
      else return s.error("unknown operator '" + op + "'");
    }
    if (pass) return 0;
    // error() would return 2, so the message is written here and the line returns 1. It shows a[2]
    // as the script has it, quotes included.
    s.err_ << "line " << s.line_ << ": expect " << a[0] << " " << op << " " << a[2]
           << " failed: expected " << op << " " << a[2] << ", actual " << formatValue(v) << "\n";
    return 1;
  }
  static int shot(Scenario& s, ScriptArgs& a) {
    std::string file = s.options_.shots.empty() ? a[0] : s.options_.shots + "/" + a[0];
    if (!s.shooter_) return s.error("shot: this build cannot draw frames");
    std::string why;
    if (!s.shooter_(*s.stage_, file, why)) return s.error("shot " + file + ": " + why);
    return 0;
  }
};

const std::vector<ScriptCommand<Scenario::Commands::Run>>& Scenario::Commands::table() {
  // Each row holds the name, the form shown in messages, and the least and most words after the
  // name. These counts let a command index its words unchecked: expect reads a[2] because its row
  // demands exactly three. 'random seed 5' finds the two-word row, while 'random 0.5' falls to the
  // one-word row.
  static const std::vector<ScriptCommand<Run>> commands = {
      {"tick", "tick [N] [until PATH]", 0, 3, tick},
      {"wait", "wait N until PATH | wait N until PATH:PROP OP VALUE [D]", 3, 6, wait},
      {"drag", "drag ID PATH DX DY N", 5, 5, drag},
      {"press", "press PATH", 1, 1, press},
      {"tap", "tap PATH", 1, 1, press},
      {"touch begin", "touch begin ID PATH", 2, 3, touchBegin},  // or ID X Y (a recording's)
      {"touch move", "touch move ID X Y [in PATH]", 3, 5, touchMove},
      {"touch end", "touch end ID", 1, 1, touchEnd},
      {"key", "key back|other|left|right|space|m", 1, 1, key},
      {"app", "app activate|deactivate", 1, 1, app},
      {"random seed", "random seed N", 1, 1, randomSeed},
      {"random", "random U", 1, 1, random},
      {"dump", "dump PATH[:PROP] ...", 1, kAnyCount, dump},
      {"expect", "expect PATH:PROP OP VALUE", 3, 3, expect},
      {"shot", "shot FILE.png", 1, 1, shot},
  };
  return commands;
}

Scenario::Scenario(const Book& book, const Options& options, std::ostream& out, std::ostream& err)
    : book_(book), options_(options), out_(out), err_(err), state_(options.stateFile) {
  // The output is made before anything runs, so that a run never ends learning it is lost.
  if (!options.audioOut.empty()) wav_.open(options.audioOut, kMixRate, outputError_);
  stage_ = std::make_unique<Stage>(book_, bookRegistry().factory(), deviceFromOptions(options));
  // The book's place and mode: from --state (none unless asked), the mode from --mode.
  state_.load(stage_->memory);
  // Later settings go over earlier ones: the state file, then the memory options, then the mode.
  // All come before start(), so the book begins with them.
  for (const auto& [name, value] : options.memory) stage_->memory.set(name, value);
  if (options.readMode) stage_->memory.set(kKeptReadMode, *options.readMode);
  stage_->start();
}

Scenario::~Scenario() = default;

int Scenario::error(const std::string& message) {
  // One line of bounded length, whatever the script's words held.
  constexpr std::size_t kMost = 500;
  std::string shown = oneLine(message.size() > kMost ? message.substr(0, kMost) : message);
  if (message.size() > kMost) shown += "... (" + std::to_string(message.size()) + " bytes)";
  err_ << "hideaway: line " << line_ << ": " << shown << "\n";
  return 2;
}

int Scenario::tick() {
  stage_->tick();
  if (wav_.isOpen() || keepMix_) {
    std::size_t frames = static_cast<std::size_t>(book_.samplesPerTick());
    // Two values for each frame: 735 frames would need 1470. Zeroing also clears the last tick's
    // samples. render and write take the count of frames, not of values.
    tickMix_.assign(frames * 2, 0);
    stage_->mixer().render(tickMix_.data(), static_cast<int>(frames));
    if (keepMix_) audio_.insert(audio_.end(), tickMix_.begin(), tickMix_.end());
    if (wav_.isOpen() && !wav_.write(tickMix_.data(), frames)) return error(wav_.error());
  }
  if (tickHook_)
    if (std::string why = tickHook_(); !why.empty()) return error(why);
  return 0;
}

int Scenario::clip(const std::string& path, ClipRef& out) {
  std::string why;
  // out is assigned even when nothing is found, so it must not be used after a nonzero code.
  // kSkipped is -1, which stops a command just as an error does.
  out = resolvePath(*stage_, path, why);
  if (out) return 0;
  return skipMissing_ ? kSkipped : error(why);
}

int Scenario::runLine(int n, const std::string& line) {
  std::vector<std::string> words = scriptWords(line);
  if (words.empty()) return 0;
  line_ = n;
  std::vector<std::string> args;
  std::string why;
  const ScriptCommand<Commands::Run>* command = findCommand(Commands::table(), words, args, why);
  if (!command) return error(why);
  ScriptArgs a(std::string(command->name), std::move(args));
  if (int code = command->run(*this, a)) return code;
  // Commands such as tick stop quietly at a fault, and it becomes an error here. The state is kept
  // only after a line with no failure.
  if (!stage_->fault().empty()) return error("the book stopped: " + stage_->fault());
  state_.keep(stage_->memory, err_);
  return 0;
}

int Scenario::runFile(const std::string& path) {
  std::error_code ec;
  // Opening a folder as a stream succeeds on some systems, so the kind of file is checked first;
  // pipes and devices are refused as well. The ec overloads report through ec instead of throwing.
  if (!std::filesystem::is_regular_file(path, ec)) {
    err_ << "hideaway: " << path << ": "
         << (std::filesystem::is_directory(path, ec) ? "a folder, not a script" : "cannot be read")
         << "\n";
    return 2;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    err_ << "hideaway: " << path << ": cannot be read\n";
    return 2;
  }
  return runLines(in);
}

int Scenario::runLines(std::istream& in) {
  int n = 0;
  for (std::string line, fault; readScriptLine(in, line, fault);) {
    if (!fault.empty()) {
      line_ = ++n;
      return error(fault);
    }
    if (int code = runLine(++n, line)) return code;
  }
  return 0;
}

bool Scenario::finish() {
  if (!wav_.isOpen()) return true;
  bool failedBefore = !wav_.error().empty();  // already said by the tick that met it
  // finish() stands first so that it runs even after an earlier write failed. Only a failure new
  // at this point falls through to the message.
  if (wav_.finish() || failedBefore) return wav_.error().empty();
  err_ << "hideaway: " << wav_.error() << "\n";
  return false;
}

int runScenario(const Options& options, Scenario::Shooter shooter) {
  // Declared before the scenario, which holds a reference to the book, so the book is destroyed
  // after it.
  std::unique_ptr<Book> book = openBookOrReport(options.content, std::cerr, {.shown = options.contentShown});
  if (!book) return 2;
  // A recording tells the device the book was told, unless the command line names one.
  Options run = options;
  Recording recording;
  if (!options.replay.empty()) {
    std::string why;
    if (!readRecording(options.replay, recording, why)) {
      std::cerr << "hideaway: " << why << "\n";
      return 2;
    }
    if (!run.screen) run.screen = recording.device.screen;
    if (!run.fullScreen) run.fullScreen = recording.device.fullScreen;
    if (!run.arch) run.arch = recording.device.arch;
    // The recording's memory replaces the command line's outright, while the device fields above
    // only fill in what was not given.
    run.memory = recording.memory;
  }
  Scenario scenario(*book, run, std::cout, std::cerr);
  if (!scenario.outputError().empty()) {
    std::cerr << "hideaway: " << scenario.outputError() << "\n";
    return 2;
  }
  scenario.setShooter(std::move(shooter));
  int code = options.replay.empty() ? 0 : scenario.playRecording(recording, options.replay);
  if (code == 0) code = scenario.runFile(options.script);
  // finish() runs whatever the code is, so a failed script still gets its sound file finished. Its
  // own failure turns 0 into 2 but leaves a failed expect at 1.
  if (!scenario.finish() && code == 0) code = 2;
  return code;
}

}  // namespace hideaway
