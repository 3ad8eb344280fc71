// Reads book.json and the files it includes into a Book, checking every reference, every
// number and every size against runtime/limits.h.
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <span>

#include "runtime/book.h"
#include "runtime/content_files.h"
#include "runtime/content_keys.h"
#include "runtime/content_problems.h"
#include "runtime/limits.h"
#include "runtime/near_names.h"
#include "runtime/picture_check.h"

namespace hideaway {

using nlohmann::json;
namespace fs = std::filesystem;

const Symbol* Book::symbol(std::string_view className) const {
  auto it = symbols.find(className);
  return it == symbols.end() ? nullptr : it->second.get();
}

std::string Book::pathOf(std::string_view className) const {
  auto it = paths.find(className);
  return it == paths.end() ? "(not placed)" : it->second;
}

std::string Book::where(const Symbol& s) const {
  return s.file + ": symbol '" + shownName(s.className) + "' at " + pathOf(s.className);
}

namespace {

std::string number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.10g", v);
  return text;
}

// A value as a message shows it, short.
std::string shown(const json& v) { return shownName(v.dump()); }

// The deepest nesting of arrays and objects in JSON text, stopping once past `limit`; the
// parser and the values it builds would otherwise recurse that deep.
int jsonDepth(const std::string& text, int limit) {
  int depth = 0, deepest = 0;
  bool inString = false, escape = false;
  for (char ch : text) {
    if (inString) {
      if (escape) escape = false;
      else if (ch == '\\') escape = true;
      else if (ch == '"') inString = false;
    } else if (ch == '"') {
      inString = true;
    } else if (ch == '[' || ch == '{') {
      deepest = std::max(deepest, ++depth);
      if (deepest > limit) break;
    } else if (ch == ']' || ch == '}') {
      --depth;
    }
  }
  return deepest;
}

constexpr int kRate = 48000;  // the mixer's

// The sound FILE of the content, found at FOUND, checked; null with the loader's message.
std::unique_ptr<Sound> checkedSound(const fs::path& dir, const std::string& shownDir,
                                    const ContentFile& found,
                                    const std::string& file, const std::string& where,
                                    std::string& error) {
  const std::string head = where + ": sound '" + shownName(file) + "': ";
  OggCheck check;
  if (!checkOgg(found.full.string(), kRate, check, error)) {
    error = head + error;
    return nullptr;
  }
  if (check.deferrable)
    return std::make_unique<Sound>(found.shown, dir, shownDir, file, kRate, check.channels);
  SoundData d;
  if (!decodeOgg(found.full.string(), kRate, d, error)) {
    error = head + error;
    return nullptr;
  }
  d.file = found.shown;
  return std::make_unique<Sound>(std::move(d));
}

struct Loader {
  Book& book;
  const LoadOptions& options;
  std::set<fs::path> visited;
  // Raw JSON of each symbol, kept until references are resolved.
  std::map<std::string, json, std::less<>> raw;

  [[noreturn]] void fail(const std::string& message, std::string hint = {}) {
    throw ContentError(message, std::move(hint));
  }

  // A check's collector (LoadOptions::problems), or null for a load that stops at the first.
  ContentProblems* problems = nullptr;
  template <class Fn>
  bool attempt(Fn&& fn) {
    return attemptPart(problems, std::forward<Fn>(fn));
  }

  bool rootNamed = false;  // book.json names its root class
  // A check that could not read a file does not know the classes it defines: a class that no
  // file read defines may be one of them, and is not faulted as well.
  bool fileUnread = false;

  std::vector<std::string> classNames() const {
    std::vector<std::string> out;
    for (auto& [cls, body] : raw) out.push_back(cls);
    return out;
  }

  // A key of `j` that is none of `keys`: a warning, or in strict mode an error; a check's
  // warning always.
  bool strict = false;
  void knownKeys(const json& j, std::span<const std::string_view> keys, const std::string& where) {
    if (!j.is_object()) return;
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (std::find(keys.begin(), keys.end(), it.key()) != keys.end()) continue;
      std::string message = where + ": unknown key \"" + shownName(it.key()) + "\"";
      std::string hint = didYouMean(it.key(), std::vector<std::string>(keys.begin(), keys.end()));
      if (problems) {
        problems->warning(message, hint);
        continue;
      }
      if (strict) fail(message, hint);
      book.warnings.push_back(message);
    }
  }

  // Instance names are what paths are made of ("cam1.door"): letters, digits and '_', not
  // starting with a digit.
  void checkName(const std::string& name, const std::string& where) {
    bool ok = !name.empty() && name.size() <= limits::kMaxNameBytes &&
              !(name[0] >= '0' && name[0] <= '9');
    for (char ch : name)
      ok = ok && ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') ||
                  (ch >= '0' && ch <= '9') || ch == '_');
    if (!ok)
      fail(where + ": the name \"" + shownName(name) +
           "\" must be letters, digits and '_', not starting with a digit");
  }

  // --- checked values: each fault names the key

  static const json* find(const json& j, const char* key) {
    auto it = j.find(key);
    return it == j.end() ? nullptr : &*it;
  }

  int whole(const json& v, const std::string& where, const std::string& key, long lo, long hi) {
    bool ok = false;
    long long n = 0;
    if (v.is_number_unsigned()) {
      auto u = v.get<std::uint64_t>();
      ok = u <= static_cast<std::uint64_t>(hi) && static_cast<long long>(u) >= lo;
      n = static_cast<long long>(u);
    } else if (v.is_number_integer()) {
      n = v.get<std::int64_t>();
      ok = n >= lo && n <= hi;
    } else if (v.is_number_float()) {
      double d = v.get<double>();
      ok = d == std::floor(d) && d >= double(lo) && d <= double(hi);
      if (ok) n = static_cast<long long>(d);
    }
    if (!ok)
      fail(where + ": \"" + key + "\" must be a whole number from " + std::to_string(lo) +
           " to " + std::to_string(hi) + ", not " + shown(v));
    return static_cast<int>(n);
  }
  int whole(const json& j, const std::string& where, const char* key, int fallback, long lo,
            long hi) {
    const json* v = find(j, key);
    return v ? whole(*v, where, key, lo, hi) : fallback;
  }

  double real(const json& v, const std::string& where, const std::string& key, double lo,
              double hi) {
    double d = v.is_number() ? v.get<double>() : NAN;
    if (!(d >= lo && d <= hi))
      fail(where + ": \"" + key + "\" must be a number from " + number(lo) + " to " +
           number(hi) + ", not " + shown(v));
    return d;
  }
  double real(const json& j, const std::string& where, const char* key, double fallback,
              double lo, double hi) {
    const json* v = find(j, key);
    return v ? real(*v, where, key, lo, hi) : fallback;
  }

  bool flag(const json& j, const std::string& where, const char* key, bool fallback) {
    const json* v = find(j, key);
    if (!v) return fallback;
    if (!v->is_boolean())
      fail(where + ": \"" + key + "\" must be true or false, not " + shown(*v));
    return v->get<bool>();
  }

  std::string text(const json& v, const std::string& where, const std::string& key) {
    if (!v.is_string()) fail(where + ": \"" + key + "\" must be a string, not " + shown(v));
    return v.get<std::string>();
  }
  std::string text(const json& j, const std::string& where, const char* key,
                   const std::string& fallback) {
    const json* v = find(j, key);
    return v ? text(*v, where, key) : fallback;
  }

  // The array under `key`, or null when absent.
  const json* list(const json& j, const std::string& where, const char* key) {
    const json* v = find(j, key);
    if (v && !v->is_array()) fail(where + ": \"" + key + "\" must be a list, not " + shown(*v));
    return v;
  }

  // "#rrggbb" (opaque) or "#rrggbbaa".
  unsigned colour(const json& j, const std::string& where, const char* key, unsigned fallback) {
    const json* v = find(j, key);
    if (!v) return fallback;
    std::string s = v->is_string() ? v->get<std::string>() : std::string();
    unsigned value = 0;
    bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#';
    if (ok) {
      auto [end, ec] = std::from_chars(s.data() + 1, s.data() + s.size(), value, 16);
      ok = ec == std::errc() && end == s.data() + s.size();
    }
    if (!ok) fail(where + ": \"" + key + "\" must be a colour \"#rrggbb\" or \"#rrggbbaa\", not " +
                  shown(*v));
    return s.size() == 7 ? (value << 8) | 0xff : value;
  }

  // --- files

  json readJson(const ContentFile& file) {
    std::string bytes, error;
    if (!readContentFile(file, limits::kMaxJsonBytes, bytes, error)) fail(error);
    if (jsonDepth(bytes, limits::kMaxJsonDepth) > limits::kMaxJsonDepth)
      fail(file.shown + ": lists and objects nested more than " +
           std::to_string(limits::kMaxJsonDepth) + " deep");
    // The last key read, so that a value the parser cannot hold (1e309) is named by it.
    std::string key;
    auto noteKey = [&key](int, json::parse_event_t event, json& parsed) {
      if (event == json::parse_event_t::key && parsed.is_string()) key = parsed.get<std::string>();
      return true;
    };
    try {
      return json::parse(bytes, noteKey);
    } catch (const json::parse_error& e) {
      fail(file.shown + ": malformed JSON: " + e.what());
    } catch (const json::exception& e) {
      fail(file.shown + (key.empty() ? "" : ": \"" + shownName(key) + "\"") +
           ": a value JSON cannot hold: " + e.what());
    }
  }

  // False when a check found the file unreadable (a load throws instead).
  bool readFile(const ContentFile& file, bool top, int depth) {
    if (!visited.insert(file.full).second) return true;
    json doc;
    const std::string& name = file.shown;
    if (!attempt([&] {
          doc = readJson(file);
          if (!doc.is_object()) fail(name + ": the document must be a JSON object");
        })) {
      fileUnread = true;
      return false;
    }
    if (top) knownKeys(doc, content_keys::kBook, name);
    else knownKeys(doc, content_keys::kIncluded, name);
    if (top) {
      if (const json* st = find(doc, "stage")) {
        attempt([&] {
          if (!st->is_object()) fail(name + ": \"stage\" must be an object");
          std::string where = name + ": stage";
          knownKeys(*st, content_keys::kStage, where);
          attempt([&] {
            book.design.width = real(*st, where, "width", 1024.0, limits::kMinStageSide,
                                     limits::kMaxStageSide);
          });
          attempt([&] {
            book.design.height = real(*st, where, "height", 768.0, limits::kMinStageSide,
                                      limits::kMaxStageSide);
          });
          attempt([&] {
            int fps = whole(*st, where, "fps", 24, limits::kMinFps, limits::kMaxFps);
            if (48000 % fps != 0)
              fail(name + ": stage fps " + std::to_string(fps) + " must divide 48000");
            book.fps = fps;
          });
        });
      }
      attempt([&] {
        const json* root = find(doc, "root");
        if (!root || !root->is_string())
          fail(name + ": missing \"root\", the class of the root clip");
        book.rootClass = root->get<std::string>();
        rootNamed = true;
      });
    }
    if (json* symbols = doc.contains("symbols") ? &doc["symbols"] : nullptr) {
      attempt([&] {
        if (!symbols->is_object()) fail(name + ": \"symbols\" must be an object");
        for (auto it = symbols->begin(); it != symbols->end(); ++it) {
          attempt([&] {
            const std::string& cls = it.key();
            if (auto old = book.symbols.find(cls); old != book.symbols.end())
              fail(name + ": symbol '" + shownName(cls) + "' is defined again (first in " +
                   old->second->file + ")");
            if (!it->is_object())
              fail(name + ": symbol '" + shownName(cls) + "' must be an object");
            auto s = std::make_unique<Symbol>();
            s->className = cls;
            s->file = name;
            book.symbols[cls] = std::move(s);
            raw[cls] = std::move(*it);
          });
        }
      });
    }
    if (const json* shared = find(doc, "shared")) {
      attempt([&] {
        if (!shared->is_object()) fail(name + ": \"shared\" must be an object of named objects");
        for (auto it = shared->begin(); it != shared->end(); ++it) {
          attempt([&] {
            const std::string at = name + ": shared '" + shownName(it.key()) + "'";
            if (auto old = book.shared.find(it.key()); old != book.shared.end())
              fail(at + " is defined again (first in " + old->second.file + ")");
            if (!it->is_object()) fail(at + " must be an object");
            book.shared[it.key()] = SharedParams{name, std::make_shared<const json>(*it)};
          });
        }
      });
    }
    const json* includes = nullptr;
    attempt([&] { includes = list(doc, name, "include"); });
    if (includes) {
      attempt([&] {
        if (depth >= limits::kMaxIncludeDepth)
          fail(name + ": includes nested more than " + std::to_string(limits::kMaxIncludeDepth) +
               " files deep");
        for (const json& inc : *includes) {
          attempt([&] {
            if (!inc.is_string())
              fail(name + ": \"include\" lists file names, not " + shown(inc));
            ContentFile next;
            std::string error;
            if (!findContentFile(book.dir, book.shownDir, "include", inc.get<std::string>(),
                                 limits::kMaxJsonBytes, next, error)) {
              fileUnread = true;
              fail(name + ": " + error, nearestFileHint(book.dir, inc.get<std::string>()));
            }
            readFile(next, false, depth + 1);
          });
        }
      });
    }
    return true;
  }

  // --- the clip tree

  // The classes a class places, as their keys in `raw`.
  std::vector<const std::string*> placed(const json& body) {
    std::vector<const std::string*> out;
    auto children = body.find("children");
    if (children == body.end() || !children->is_array()) return out;
    for (const json& c : *children) {
      if (!c.is_object()) continue;
      auto clip = c.find("clip");
      if (clip == c.end() || !clip->is_string()) continue;
      auto it = raw.find(clip->get<std::string>());
      if (it != raw.end()) out.push_back(&it->first);
    }
    return out;
  }

  // No class contains itself, and no chain of classes inside each other is deeper than the
  // limit: the stage builds, walks and removes the clip tree recursively. Iterative here.
  void checkNesting() {
    std::map<const std::string*, std::vector<const std::string*>> edges;
    for (auto& [cls, body] : raw) edges[&cls] = placed(body);
    enum State { Unseen, Open, Done };
    std::map<const std::string*, State> state;
    std::map<const std::string*, int> height;  // classes in the deepest chain from here, itself too
    std::map<const std::string*, long> clips;  // nodes of the tree from here
    std::map<const std::string*, long> others;  // its placements that are no class of the book
    for (auto& [cls, body] : raw) {
      auto children = body.find("children");
      long all = children != body.end() && children->is_array() ? long(children->size()) : 0;
      others[&cls] = all - long(edges[&cls].size());
    }
    // Started from each class in name order, so that the same book always names the same chain.
    for (auto& [name, body] : raw) {
      const std::string* start = &name;
      if (state[start] != Unseen) continue;
      std::vector<std::pair<const std::string*, std::size_t>> stack{{start, 0}};
      state[start] = Open;
      while (!stack.empty()) {
        auto& [cls, next] = stack.back();
        const auto& out = edges[cls];
        if (next < out.size()) {
          const std::string* child = out[next++];
          if (state[child] == Open) {
            std::string chain;
            bool on = false;
            for (auto& [c, n] : stack) {
              on = on || c == child;
              if (on) chain += shownName(*c) + " -> ";
            }
            fail(book.symbols[*child]->file + ": symbol '" + shownName(*child) +
                 "' contains itself: " + chain + shownName(*child));
          }
          if (state[child] == Unseen) {
            state[child] = Open;
            stack.push_back({child, 0});
          }
          continue;
        }
        int h = 1;
        for (const std::string* child : out) h = std::max(h, height[child] + 1);
        // Clips in the tree below, every placement counted (an upper bound: spans may part
        // them), stopping past the limit.
        long n = 1 + others[cls];
        for (const std::string* child : out) n = std::min(n + clips[child], limits::kMaxClips + 1);
        clips[cls] = n;
        if (h > limits::kMaxClipDepth)
          fail(book.symbols[*cls]->file + ": symbol '" + shownName(*cls) +
               "' holds classes nested more than " + std::to_string(limits::kMaxClipDepth) +
               " deep");
        height[cls] = h;
        state[cls] = Done;
        stack.pop_back();
      }
    }
    // The stage makes the whole tree of the root's first frame before anything runs. (A check
    // goes on without a root class, and has none to count.)
    if (!raw.count(book.rootClass)) return;
    const std::string* root = &raw.find(book.rootClass)->first;
    if (clips[root] > limits::kMaxClips)
      fail(book.symbols[book.rootClass]->file + ": the root '" + shownName(book.rootClass) +
           "' holds more than " + std::to_string(limits::kMaxClips) +
           " clips in its tree (each placement counted)");
  }

  // Every symbol's first instance path, breadth first from the root.
  void assignPaths() {
    std::vector<std::pair<std::string, std::string>> queue{{book.rootClass, "root"}};
    book.paths[book.rootClass] = "root";
    for (std::size_t i = 0; i < queue.size(); ++i) {
      auto [cls, path] = queue[i];
      auto it = raw.find(cls);
      if (it == raw.end()) continue;
      auto children = it->second.find("children");
      if (children == it->second.end() || !children->is_array()) continue;
      for (const json& c : *children) {
        if (!c.is_object() || !c.contains("clip") || !c["clip"].is_string()) continue;
        std::string child = c["clip"];
        if (book.paths.count(child)) continue;
        auto name = c.find("name");
        std::string seg = name != c.end() && name->is_string()
                              ? shownName(name->get<std::string>())
                              : "(unnamed " + shownName(child) + ")";
        book.paths[child] = path + "." + seg;
        queue.push_back({child, path + "." + seg});
      }
    }
  }

  // --- symbols

  Transform readTransform(const json& j, Transform t, const std::string& where) {
    using namespace limits;
    // Each property on its own: a check finds every bad one, and keeps the rest.
    attempt([&] { t.x = real(j, where, "x", t.x, -kMaxCoordinate, kMaxCoordinate); });
    attempt([&] { t.y = real(j, where, "y", t.y, -kMaxCoordinate, kMaxCoordinate); });
    attempt([&] {
      if (j.contains("scale"))
        t.scaleX = t.scaleY = real(j, where, "scale", 1, -kMaxScale, kMaxScale);
    });
    attempt([&] { t.scaleX = real(j, where, "scaleX", t.scaleX, -kMaxScale, kMaxScale); });
    attempt([&] { t.scaleY = real(j, where, "scaleY", t.scaleY, -kMaxScale, kMaxScale); });
    attempt([&] {
      t.rotation = real(j, where, "rotation", t.rotation, -kMaxRotation, kMaxRotation);
    });
    attempt([&] { t.alpha = real(j, where, "alpha", t.alpha, 0, 1); });
    attempt([&] { t.skewX = real(j, where, "skewX", t.skewX, -kMaxSkew, kMaxSkew); });
    return t;
  }

  std::pair<int, int> readSpan(const json& j, const Symbol& s, const std::string& where) {
    int from = 1, to = s.frames;
    if (const json* sp = find(j, "span")) {
      if (sp->is_array() && sp->size() == 2) {
        from = whole((*sp)[0], where, "span", 1, limits::kMaxFrames);
        to = whole((*sp)[1], where, "span", 1, limits::kMaxFrames);
      } else if (sp->is_number()) {
        from = to = whole(*sp, where, "span", 1, limits::kMaxFrames);
      } else {
        fail(where + ": \"span\" must be a frame or [from, to]");
      }
    }
    if (from < 1 || to < from || to > s.frames)
      fail(where + ": span " + std::to_string(from) + " to " + std::to_string(to) +
           " lies outside frames 1 to " + std::to_string(s.frames));
    return {from, to};
  }

  const Picture* picture(const std::string& name, const std::string& where) {
    std::string error;
    const Picture* p = addPicture(book, name, error);
    if (!p) fail(where + ": " + error, nearestPictureHint(book.dir, name));
    return p;
  }

  // A sound is checked here and decoded when first played: opening a book reads its headers,
  // not its samples. A stream that only a whole decode can judge is decoded now.
  const Sound* sound(const std::string& file, const std::string& where) {
    ContentFile found;
    std::string error;
    if (!findContentFile(book.dir, book.shownDir, "sound", file, limits::kMaxSoundBytes, found, error))
      fail(where + ": " + error, nearestFileHint(book.dir, file));
    if (auto it = book.sounds.find(found.shown); it != book.sounds.end()) return it->second.get();
    if (options.soundsLater) {
      auto s = std::make_unique<Sound>(found.shown, book.dir, book.shownDir, file, kRate, 1);
      s->awaitBytes();
      book.lateSounds[found.shown] = {file, where};
      return (book.sounds[found.shown] = std::move(s)).get();
    }
    std::unique_ptr<Sound> s = checkedSound(book.dir, book.shownDir, found, file, where, error);
    if (!s) fail(error);
    return (book.sounds[found.shown] = std::move(s)).get();
  }

  void readSymbol(Symbol& s, const json& j) {
    const std::string where = book.where(s);
    knownKeys(j, content_keys::kSymbol, where);
    // Each part on its own: a check skips a bad part and goes on with the rest.
    attempt([&] { s.button = flag(j, where, "button", false); });
    if (const json* b = find(j, "behaviour")) {
      attempt([&] {
        if (!b->is_object()) fail(where + ": \"behaviour\" must be an object");
        const json* kind = find(*b, "kind");
        if (!kind || !kind->is_string() || kind->get<std::string>().empty())
          fail(where + ": behaviour: \"kind\" must name a kind of behaviour");
        s.behaviour = BehaviourSpec{kind->get<std::string>(), std::make_shared<const json>(*b), {}};
      });
    }
    if (const json* h = find(j, "hit")) {
      attempt([&] {
        if (!h->is_array() || h->size() != 4) fail(where + ": \"hit\" must be [x, y, w, h]");
        double v[4];
        for (int i = 0; i < 4; ++i)
          v[i] = real((*h)[i], where, "hit", i < 2 ? -limits::kMaxCoordinate : 0,
                      limits::kMaxCoordinate);
        s.hitArea = Rect{v[0], v[1], v[2], v[3]};
      });
    }
    if (const json* labels = find(j, "labels")) {
      attempt([&] {
        if (!labels->is_object()) fail(where + ": \"labels\" must be an object");
        for (auto it = labels->begin(); it != labels->end(); ++it) {
          attempt([&] {
            int f = whole(*it, where, "labels." + shownName(it.key()), 1, limits::kMaxFrames);
            if (f > s.frames)
              fail(where + ": label \"" + shownName(it.key()) + "\" on frame " +
                   std::to_string(f) + " beyond its " + std::to_string(s.frames) + " frames");
            s.labels.push_back({it.key(), f});
          });
        }
      });
    }
    const json* children = nullptr;
    attempt([&] { children = list(j, where, "children"); });
    if (children)
      for (const json& c : *children) attempt([&] { readPlacement(s, c, where); });
    const json* sounds = nullptr;
    attempt([&] { sounds = list(j, where, "sounds"); });
    if (sounds) {
      for (const json& c : *sounds) {
        attempt([&] {
          if (!c.is_object()) fail(where + ": each sound must be an object");
          SoundPlacement sp;
          const json* file = find(c, "file");
          if (!file) fail(where + ": a sound without \"file\"");
          sp.file = text(*file, where, "file");
          std::string at = where + ": sound '" + shownName(sp.file) + "'";
          knownKeys(c, content_keys::kSound, at);
          auto [from, to] = readSpan(c, s, at);
          sp.from = from;
          sp.to = to;
          sp.loop = flag(c, at, "loop", false);
          sp.sound = sound(sp.file, where);
          s.sounds.push_back(sp);
        });
      }
    }
  }

  void readPlacement(Symbol& s, const json& c, const std::string& symbolWhere) {
    using namespace limits;
    if (!c.is_object()) fail(symbolWhere + ": each child must be an object");
    Placement p;
    attempt([&] { p.name = text(c, symbolWhere, "name", std::string()); });
    const std::string where = symbolWhere + ": child '" +
                              (p.name.empty() ? std::string("(unnamed)") : shownName(p.name)) +
                              "'";
    // A check keeps a child with a bad part (by its name, for the needs that reach it).
    if (!p.name.empty()) attempt([&] { checkName(p.name, where); });
    knownKeys(c, content_keys::kChild, where);
    p.to = s.frames;
    attempt([&] {
      auto [from, to] = readSpan(c, s, where);
      p.from = from;
      p.to = to;
    });
    if (const json* clip = find(c, "clip")) {
      // A check keeps a child of an unknown class as a clip of none, which needs cannot see
      // into (rather than missing: its name is there).
      p.kind = NodeKind::Clip;
      attempt([&] {
        std::string cls = text(*clip, where, "clip");
        p.symbol = book.symbol(cls);
        if (!p.symbol && !fileUnread)
          fail(where + " uses the class '" + shownName(cls) + "', which no content file defines",
               didYouMean(cls, classNames()));
      });
    } else if (const json* pic = find(c, "picture")) {
      p.kind = NodeKind::Picture;
      attempt([&] {
        p.pictureName = text(*pic, where, "picture");
        p.picture = picture(p.pictureName, symbolWhere);
      });
    } else if (const json* t = find(c, "text")) {
      p.kind = NodeKind::Text;
      attempt([&] {
        if (!t->is_object()) fail(where + ": \"text\" must be an object");
        std::string at = where + ": text";
        knownKeys(*t, content_keys::kText, at);
        attempt([&] { p.text.text = text(*t, at, "words", std::string()); });
        attempt([&] { p.text.size = real(*t, at, "size", p.text.size, 1, kMaxTextSize); });
        attempt([&] { p.text.width = real(*t, at, "width", p.text.width, 1, kMaxTextWidth); });
        attempt([&] { p.text.height = real(*t, at, "height", p.text.height, 0, kMaxTextWidth); });
        attempt([&] { p.text.lit = whole(*t, at, "lit", 0, 0, 1'000'000); });
        attempt([&] { p.text.colour = colour(*t, at, "colour", p.text.colour); });
        attempt([&] { p.text.litColour = colour(*t, at, "litColour", p.text.litColour); });
        attempt([&] { p.text.markColour = colour(*t, at, "markColour", p.text.markColour); });
      });
    } else if (const json* b = find(c, "box")) {
      p.kind = NodeKind::Box;
      attempt([&] {
        if (!b->is_array() || b->size() != 2) fail(where + ": box is [w, h]");
        p.box = {real((*b)[0], where, "box", 0, kMaxCoordinate),
                 real((*b)[1], where, "box", 0, kMaxCoordinate)};
      });
      attempt([&] { p.colour = colour(c, where, "colour", p.colour); });
    } else {
      fail(where + " names no clip, picture, text or box");
    }
    Keyframe first;
    first.frame = p.from;
    first.transform = readTransform(c, {}, where);
    attempt([&] { first.tween = flag(c, where, "tween", true); });
    p.keys.push_back(first);
    const json* keys = nullptr;
    attempt([&] { keys = list(c, where, "keys"); });
    if (keys) {
      for (const json& k : *keys) {
        attempt([&] {
          if (!k.is_object()) fail(where + ": each key must be an object");
          knownKeys(k, content_keys::kKey, where + ": key");
          Keyframe key;
          key.frame = whole(k, where + ": key", "frame", 0, 0, kMaxFrames);
          if (key.frame <= p.keys.back().frame || key.frame > p.to)
            fail(where + ": keyframe " + std::to_string(key.frame) +
                 " must follow the one before and lie in the span");
          key.transform = readTransform(k, p.keys.back().transform, where + ": key");
          attempt([&] { key.tween = flag(k, where + ": key", "tween", true); });
          p.keys.push_back(key);
        });
      }
    }
    s.placements.push_back(std::move(p));
  }

  void run() {
    ContentFile top;
    std::string error;
    if (!findContentFile(book.dir, book.shownDir, "book", "book.json", limits::kMaxJsonBytes, top, error))
      fail(error);
    // A check with no book.json to read, or none naming its root, has nothing more to check.
    if (!readFile(top, true, 0) || !rootNamed) return;
    attempt([&] {
      if (!raw.count(book.rootClass) && !fileUnread)
        fail(book.shownDir + "/book.json: the root class '" + shownName(book.rootClass) +
                 "' is defined by no content file",
             didYouMean(book.rootClass, classNames()));
    });
    // A class inside itself, or a tree too deep or too large, is what the rest would walk: a
    // check stops there too.
    if (!attempt([&] { checkNesting(); })) return;
    // Frame counts first, so that spans and keys can be checked against them. A check takes
    // a bad count for the largest, so that no span or label is faulted for it as well.
    // (Named, not bound: a lambda may not capture a structured binding in C++20.)
    for (auto& entry : raw) {
      const std::string& cls = entry.first;
      const json& body = entry.second;
      Symbol& s = *book.symbols[cls];
      if (!attempt([&] {
            s.frames = whole(body, s.file + ": symbol '" + shownName(cls) + "'", "frames", 1, 1,
                             limits::kMaxFrames);
          }))
        s.frames = limits::kMaxFrames;
    }
    assignPaths();
    for (auto& entry : raw) {
      const std::string& cls = entry.first;
      const json& body = entry.second;
      attempt([&] {
        try {
          readSymbol(*book.symbols[cls], body);
        } catch (const json::exception& e) {
          fail(book.where(*book.symbols[cls]) + ": malformed value: " + e.what());
        }
      });
    }
  }
};

bool plainName(const std::string& name) {
  if (name.empty() || name.size() > limits::kMaxNameBytes - 4) return false;  // room for ".svg"
  for (char ch : name) {
    bool ok = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
              ch == '_' || ch == '-';
    if (!ok) return false;
  }
  return true;
}

}  // namespace

const Picture* addPicture(Book& book, const std::string& name, std::string& error) {
  if (!plainName(name)) {
    error = "picture '" + shownName(name) + "': a picture is named by up to " +
            std::to_string(limits::kMaxNameBytes - 4) +
            " letters, digits, '_' or '-', and a path leaves content/pictures/";
    return nullptr;
  }
  if (auto it = book.pictures.find(name); it != book.pictures.end()) return it->second.get();
  ContentFile file;
  if (!findContentFile(book.dir, book.shownDir, "picture", "pictures/" + name + ".svg", limits::kMaxPictureBytes,
                       file, error)) {
    // Named by its name, not by the path made of it.
    error = "picture '" + name + "'" + error.substr(error.find("': ") + 1);
    return nullptr;
  }
  auto p = std::make_unique<Picture>();
  p->name = name;
  p->file = file.shown;
  std::string why;
  if (!readContentFile(file, limits::kMaxPictureBytes, p->svg, why)) {
    error = "picture '" + name + "': " + why;
    return nullptr;
  }
  // Our own check first: the renderer sees only what is known to draw in bounded time.
  if (!checkPicture(p->svg, p->facts, why)) {
    error = "picture '" + name + "': " + file.shown + ": " + why;
    return nullptr;
  }
  if (!measureSvg(p->svg, p->size, why)) {
    error = "picture '" + name + "': " + file.shown + ": " + why;
    return nullptr;
  }
  if (p->size.width > limits::kMaxPictureSide || p->size.height > limits::kMaxPictureSide ||
      p->size.width * p->size.height > limits::kMaxPicturePixels) {
    error = "picture '" + name + "': " + file.shown + ": " + number(p->size.width) + " x " +
            number(p->size.height) + " is larger than " + number(limits::kMaxPictureSide) +
            " on a side or " + number(limits::kMaxPicturePixels) + " pixels";
    return nullptr;
  }
  return (book.pictures[name] = std::move(p)).get();
}

std::unique_ptr<Book> loadBook(const fs::path& dir, const LoadOptions& options) {
  auto book = std::make_unique<Book>();
  book->shownDir = options.shown;
  attemptPart(options.problems, [&] {
    std::error_code ec;
    book->dir = fs::weakly_canonical(dir, ec);
    if (ec || !fs::is_directory(book->dir, ec))
      throw ContentError(shownName(dir.string()) + ": no such content folder");
    // These name the folder as it was given; the rest name its files under `shown`.
    if (!fs::exists(book->dir / "book.json", ec))
      throw ContentError(shownName(dir.string()) +
                         ": no book.json in this folder, so it holds no book");
    Loader loader{*book, options, {}, {}};
    loader.problems = options.problems;
    // Unknown keys are errors, not warnings, with HIDEAWAY_STRICT_CONTENT=1 (the tests' mode).
    const char* strict = std::getenv("HIDEAWAY_STRICT_CONTENT");
    loader.strict = strict && std::string_view(strict) == "1";
    try {
      loader.run();
    } catch (const nlohmann::json::exception& e) {
      throw ContentError(book->shownDir + ": malformed value: " + std::string(e.what()));
    }
  });
  return book;
}

bool checkLateSound(Book& book, const std::string& file, std::string& error) {
  auto late = book.lateSounds.find(file);
  if (late == book.lateSounds.end()) return true;
  const Book::LateSound l = late->second;
  ContentFile found;
  if (!findContentFile(book.dir, book.shownDir, "sound", l.relative, limits::kMaxSoundBytes, found, error)) {
    error = l.where + ": " + error;
    return false;
  }
  std::unique_ptr<Sound> checked = checkedSound(book.dir, book.shownDir, found, l.relative, l.where, error);
  if (!checked) return false;
  book.lateSounds.erase(late);
  // The book's own Sound stays (placements point at it); only what the checks decoded moves.
  SoundData decoded;
  bool whole = checked->decoded();
  if (whole) decoded = checked->data();
  book.sounds.at(file)->arrive(checked->channels(), whole ? &decoded : nullptr);
  return true;
}

}  // namespace hideaway
