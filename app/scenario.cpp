#include "app/scenario.h"

#include <cmath>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/clip_query.h"
#include "book/open_book.h"
#include "runtime/wav.h"

namespace hideaway {

namespace {

std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> w;
  for (std::string s; in >> s;) w.push_back(s);
  return w;
}

bool number(const std::string& s, double& out) {
  if (s == "true") return out = 1, true;
  if (s == "false") return out = 0, true;
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return !s.empty() && *end == '\0';
}

// "PATH:PROP" split at the last colon.
bool splitItem(const std::string& item, std::string& path, std::string& prop) {
  std::size_t colon = item.rfind(':');
  if (colon == std::string::npos) return false;
  path = item.substr(0, colon);
  prop = item.substr(colon + 1);
  return true;
}
}  // namespace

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

Scenario::Scenario(const Book& book, const Options& options, std::ostream& out, std::ostream& err)
    : book_(book), options_(options), out_(out), err_(err) {
  stage_ = std::make_unique<Stage>(book_, bookRegistry().factory(), deviceFromOptions(options));
  stage_->start();
}

Scenario::~Scenario() = default;

int Scenario::error(int line, const std::string& message) {
  err_ << "line " << line << ": " << message << "\n";
  return 2;
}

void Scenario::tick() {
  stage_->tick();
  if (options_.audioOut.empty()) return;
  std::size_t at = audio_.size();
  std::size_t frames = static_cast<std::size_t>(book_.samplesPerTick());
  audio_.resize(at + frames * 2, 0);
  stage_->mixer().render(audio_.data() + at, static_cast<int>(frames));
}

bool Scenario::press(const std::string& path, int line, int& code) {
  std::string why;
  ClipRef c = resolvePath(*stage_, path, why);
  if (!c) {
    code = error(line, why);
    return false;
  }
  pressClip(*stage_, c);
  return true;
}

int Scenario::runLine(int n, const std::string& raw) {
  std::string line = raw.substr(0, raw.find('\r'));
  std::vector<std::string> w = words(line);
  if (w.empty() || w[0][0] == '#') return 0;
  const std::string& cmd = w[0];
  int code = 0;
  auto need = [&](std::size_t count, const char* form) {
    if (w.size() >= count) return true;
    code = error(n, std::string("expected: ") + form);
    return false;
  };

  if (cmd == "tick") {
    long count = 1;
    if (w.size() > 1) {
      double v;
      if (!number(w[1], v) || v < 0 || v != std::floor(v) || v > 1e9)
        return error(n, "tick takes a count");
      count = static_cast<long>(v);
    }
    for (long i = 0; i < count && stage_->fault().empty(); ++i) tick();
  } else if (cmd == "press" || cmd == "tap") {
    if (!need(2, "press PATH")) return code;
    if (!press(w[1], n, code)) return code;
  } else if (cmd == "touch") {
    if (!need(3, "touch begin|move|end ID ...")) return code;
    double idv;
    if (!number(w[2], idv) || idv != std::floor(idv) || idv < 0 || idv >= kPressTouch)
      return error(n, "touch point id must be a whole number from 0 to " +
                          std::to_string(kPressTouch - 1));
    int id = static_cast<int>(idv);
    if (w[1] == "begin") {
      if (!need(4, "touch begin ID PATH")) return code;
      std::string why;
      ClipRef c = resolvePath(*stage_, w[3], why);
      if (!c) return error(n, why);
      stage_->touchBegin(id, c.toStage({0, 0}));
    } else if (w[1] == "move") {
      if (!need(5, "touch move ID X Y [in PATH]")) return code;
      double x, y;
      if (!number(w[3], x) || !number(w[4], y)) return error(n, "touch move takes X Y");
      Point p{x, y};
      if (w.size() >= 7 && w[5] == "in") {
        std::string why;
        ClipRef c = resolvePath(*stage_, w[6], why);
        if (!c) return error(n, why);
        p = c.toStage(p);
      } else if (w.size() != 5) {
        return error(n, "expected: touch move ID X Y [in PATH]");
      }
      stage_->touchMove(id, p);
    } else if (w[1] == "end") {
      stage_->touchEnd(id);
    } else {
      return error(n, "touch takes begin, move or end");
    }
  } else if (cmd == "key") {
    if (!need(2, "key back|other")) return code;
    if (w[1] != "back" && w[1] != "other") return error(n, "key takes back or other");
    stage_->key(w[1] == "back" ? Key::Back : Key::Other);
  } else if (cmd == "app") {
    if (!need(2, "app activate|deactivate")) return code;
    if (w[1] == "activate") stage_->activate();
    else if (w[1] == "deactivate") stage_->deactivate();
    else return error(n, "app takes activate or deactivate");
  } else if (cmd == "random") {
    if (!need(2, "random U | random seed N")) return code;
    double v;
    if (w[1] == "seed") {
      if (w.size() < 3 || !number(w[2], v) || v < 0 || v != std::floor(v) || v > 1e18)
        return error(n, "random seed takes a whole number from 0");
      stage_->random().seed(static_cast<std::uint64_t>(v));
    } else {
      if (!number(w[1], v) || v <= 0 || v > 1) return error(n, "random takes U in (0, 1]");
      stage_->random().fix(v);
    }
  } else if (cmd == "dump") {
    if (!need(2, "dump PATH[:PROP] ...")) return code;
    for (std::size_t i = 1; i < w.size(); ++i) {
      std::string path, prop, why;
      if (splitItem(w[i], path, prop)) {
        Value v;
        if (!readProperty(*stage_, path, prop, v, why)) return error(n, why);
        out_ << w[i] << " = " << formatValue(v) << "\n";
      } else {
        ClipRef c = resolvePath(*stage_, w[i], why);
        if (!c) return error(n, why);
        out_ << w[i] << " = " << describeClip(c) << "\n";
      }
    }
  } else if (cmd == "expect") {
    if (w.size() != 4) return error(n, "expected: expect PATH:PROP OP VALUE");
    std::string path, prop, why;
    if (!splitItem(w[1], path, prop)) return error(n, "expect needs PATH:PROP");
    Value v;
    if (!readProperty(*stage_, path, prop, v, why)) return error(n, why);
    const std::string& op = w[2];
    std::string want = w[3];
    bool pass = false;
    if (const std::string* s = std::get_if<std::string>(&v)) {
      if (want.size() >= 2 && want.front() == '"' && want.back() == '"')
        want = want.substr(1, want.size() - 2);
      if (op == "==") pass = *s == want;
      else if (op == "!=") pass = *s != want;
      else return error(n, "a text property compares only with == or !=");
    } else {
      double actual = std::holds_alternative<bool>(v) ? double(std::get<bool>(v)) : std::get<double>(v);
      double expected;
      if (!number(want, expected)) return error(n, "'" + want + "' is not a number");
      if (op == "==") pass = actual == expected;
      else if (op == "!=") pass = actual != expected;
      else if (op == "<") pass = actual < expected;
      else if (op == "<=") pass = actual <= expected;
      else if (op == ">") pass = actual > expected;
      else if (op == ">=") pass = actual >= expected;
      else if (op == "~=") pass = std::fabs(actual - expected) <= 1e-6;
      else return error(n, "unknown operator '" + op + "'");
    }
    if (!pass) {
      err_ << "line " << n << ": expect " << w[1] << " " << op << " " << w[3]
           << " failed: expected " << op << " " << w[3] << ", actual " << formatValue(v) << "\n";
      return 1;
    }
  } else if (cmd == "shot") {
    if (!need(2, "shot FILE.png")) return code;
    std::string file = options_.shots.empty() ? w[1] : options_.shots + "/" + w[1];
    if (!shooter_) return error(n, "shot: this build cannot draw frames");
    std::string why;
    if (!shooter_(*stage_, file, why)) return error(n, "shot " + file + ": " + why);
  } else {
    return error(n, "unknown command '" + cmd + "'");
  }
  if (!stage_->fault().empty()) return error(n, "the book stopped: " + stage_->fault());
  return 0;
}

int Scenario::runFile(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    err_ << path << ": cannot be read\n";
    return 2;
  }
  int n = 0;
  for (std::string line; std::getline(in, line);) {
    if (int code = runLine(++n, line)) return code;
  }
  return 0;
}

bool Scenario::finish() {
  if (options_.audioOut.empty()) return true;
  if (writeWav(options_.audioOut, audio_, kMixRate)) return true;
  err_ << options_.audioOut << ": cannot be written\n";
  return false;
}

int runScenario(const Options& options, Scenario::Shooter shooter) {
  std::unique_ptr<Book> book = openBookOrReport(options.content, std::cerr);
  if (!book) return 2;
  Scenario scenario(*book, options, std::cout, std::cerr);
  scenario.setShooter(std::move(shooter));
  int code = scenario.runFile(options.script);
  if (!scenario.finish() && code == 0) code = 2;
  return code;
}

}  // namespace hideaway
