/*
 * Answers questions about a running stage in text: which clip a path leads to, what one of its
 * properties is, and a one-line summary. `readProperty` finds its clip through `resolvePath` and
 * hands back a `Value`, which `formatValue` turns into words. Failures are told by an empty ref or
 * false, with the reason in `error`.
 */
#include "app/clip_query.h"

#include <cmath>
#include <cstdio>
#include <utility>

namespace hideaway {

// Six decimals at most, with the idle ones cut: 1.5 prints as `1.500000` and ends as `1.5`. For
// 100 the zeros go as far as the point, which stops the loop, so `100.` becomes `100` and not `1`.
std::string formatNumber(double v) {
  if (std::isnan(v)) return "nan";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.6f", v);
  std::string s = buf;
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  // A tiny negative such as -0.0000001 rounds to `-0.000000` and is cut down to `-0`.
  if (s == "-0") s = "0";
  return s;
}

std::string formatValue(const Value& v) {
  if (const double* d = std::get_if<double>(&v)) return formatNumber(*d);
  if (const bool* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
  return std::get<std::string>(v);
}

ClipRef resolvePath(Stage& stage, const std::string& path, std::string& error) {
  if (path.empty()) {
    error = "empty path";
    return {};
  }
  error.clear();
  ClipRef at = stage.root();
  bool first = true;
  PathWalk w = walkPath(path, [&](std::string_view segment) {
    // Only the first segment may be `root` or `#Class`. Any other first segment is looked up from
    // the root like the later ones, so `root` may be left out of a path.
    if (std::exchange(first, false)) {
      if (segment == "root") return true;
      if (segment.starts_with('#')) {
        std::string_view cls = segment.substr(1);
        int found = 0;
        // The search goes on after a match, so that the error can give the full count; `at` keeps
        // the first one.
        stage.forEach([&](Clip& c) {
          if (c.symbol && c.symbol->className == cls && ++found == 1) at = stage.ref(c.id);
        });
        if (found == 1) return true;
        error = found == 0 ? "no live instance of class '" + std::string(cls) + "'"
                           : std::to_string(found) + " live instances of class '" +
                                 std::string(cls) + "', not one";
        return false;
      }
    }
    at = segment == "^" ? at.parent() : at.child(segment);
    return bool(at);
  });
  if (w.ok) return at;
  // A failed class search has already written its own reason, which this must not replace.
  if (error.empty())
    error = "no clip at '" + path + "': " + (w.walked.empty() ? "root" : std::string(w.walked)) +
            (w.failed == "^" ? " has no parent" : " has no child '" + std::string(w.failed) + "'");
  return {};
}

bool readProperty(Stage& stage, const std::string& path, const std::string& prop, Value& out,
                  std::string& error) {
  // Taken before any path is walked, so a child of the root named `global` is reached only by a
  // path that starts at `root`.
  if (path == "global") {
    // The comma assigns `out` first, then returns true.
    if (prop == "volume") return out = stage.globalSound.volume, true;
    if (prop == "pan") return out = stage.globalSound.pan, true;
    if (prop == "ticks") return out = double(stage.ticks()), true;
    error = "unknown property '" + prop + "' of global (volume, pan, ticks)";
    return false;
  }
  ClipRef c = resolvePath(stage, path, error);
  if (!c) return false;
  Clip* node = c.get();
  // The clip's own origin in stage coordinates, for `stageX` and `stageY`; `x` and `y` come from
  // the clip itself.
  Point origin = c.toStage({0, 0});
  // The names in this chain come before the behaviour's fields, so a field called `frame` or `x`
  // cannot be read here.
  if (prop == "frame") out = double(c.frame());
  else if (prop == "frames") out = double(c.frames());
  else if (prop == "label") out = std::string(node->symbol ? node->symbol->labelAt(c.frame()) : "");
  else if (prop == "playing") out = c.playing();
  else if (prop == "x") out = c.x();
  else if (prop == "y") out = c.y();
  else if (prop == "stageX") out = origin.x;
  else if (prop == "stageY") out = origin.y;
  else if (prop == "scaleX") out = c.scaleX();
  else if (prop == "scaleY") out = c.scaleY();
  else if (prop == "rotation") out = node->transform.rotation;
  else if (prop == "visible") out = c.visible();
  else if (prop == "alpha") out = c.alpha();
  else if (prop == "inputSelf") out = c.input();
  else if (prop == "inputChildren") out = c.inputChildren();
  else if (prop == "volume") out = c.soundTransform().volume;
  else if (prop == "pan") out = c.soundTransform().pan;
  else if (prop == "children") out = double(c.childCount());
  else if (prop == "class") out = std::string(c.className());
  else if (prop == "name") out = std::string(c.name());
  else if (const Behaviour* b = c.behaviour(); b && b->field(prop)) out = b->field(prop)->value();
  else {
    error = "unknown property '" + prop + "' of " + path +
            (c.behaviour() ? "" : " (class " + std::string(c.className()) + " has no behaviour)");
    return false;
  }
  return true;
}

// Gives, for example, `Door frame=3/10 playing=true x=12.5 y=0 visible=true`, with `(node)` in
// place of an empty class name.
std::string describeClip(ClipRef clip) {
  std::string s = clip.className().empty() ? "(node)" : std::string(clip.className());
  s += " frame=" + std::to_string(clip.frame()) + "/" + std::to_string(clip.frames());
  s += clip.playing() ? " playing=true" : " playing=false";
  s += " x=" + formatNumber(clip.x()) + " y=" + formatNumber(clip.y());
  s += clip.visible() ? " visible=true" : " visible=false";
  return s;
}

}  // namespace hideaway
