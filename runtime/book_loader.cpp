// Reads book.json and the files it includes into a Book, checking every reference.
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>

#include "runtime/book.h"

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
  return s.file + ": symbol '" + s.className + "' at " + pathOf(s.className);
}

namespace {

struct Loader {
  Book& book;
  std::set<fs::path> visited;
  // Raw JSON of each symbol, kept until references are resolved.
  std::map<std::string, json, std::less<>> raw;

  [[noreturn]] void fail(const std::string& message) { throw ContentError(message); }

  std::string rel(const fs::path& p) const {
    return (fs::path("content") / fs::relative(p, book.dir)).generic_string();
  }

  // A path inside the content folder, or a fault when it would leave it.
  fs::path inside(const std::string& file, const std::string& what, const std::string& where) {
    fs::path p = fs::path(file);
    fs::path full = fs::weakly_canonical(book.dir / p);
    fs::path base = fs::weakly_canonical(book.dir);
    auto [b, f] = std::mismatch(base.begin(), base.end(), full.begin(), full.end());
    if (p.is_absolute() || b != base.end())
      fail(where + ": " + what + " path '" + file + "' leaves content/");
    return full;
  }

  json readJson(const fs::path& file) {
    std::ifstream in(file);
    if (!in) fail(rel(file) + ": cannot be read");
    try {
      return json::parse(in);
    } catch (const json::parse_error& e) {
      fail(rel(file) + ": malformed JSON: " + e.what());
    }
  }

  void readFile(const fs::path& file, bool top) {
    fs::path canon = fs::weakly_canonical(file);
    if (!visited.insert(canon).second) return;
    json doc = readJson(file);
    std::string name = rel(file);
    if (!doc.is_object()) fail(name + ": the document must be a JSON object");
    if (top) {
      if (doc.contains("stage")) {
        const json& st = doc["stage"];
        book.design.width = st.value("width", 1024.0);
        book.design.height = st.value("height", 768.0);
        book.fps = st.value("fps", 24);
        if (book.fps <= 0 || 48000 % book.fps != 0)
          fail(name + ": stage fps " + std::to_string(book.fps) + " must divide 48000");
      }
      if (!doc.contains("root") || !doc["root"].is_string())
        fail(name + ": missing \"root\", the class of the root clip");
      book.rootClass = doc["root"];
    }
    if (doc.contains("symbols")) {
      if (!doc["symbols"].is_object()) fail(name + ": \"symbols\" must be an object");
      for (auto& [cls, body] : doc["symbols"].items()) {
        if (book.symbols.count(cls))
          fail(name + ": symbol '" + cls + "' is defined again (first in " +
               book.symbols[cls]->file + ")");
        if (!body.is_object()) fail(name + ": symbol '" + cls + "' must be an object");
        auto s = std::make_unique<Symbol>();
        s->className = cls;
        s->file = name;
        book.symbols[cls] = std::move(s);
        raw[cls] = body;
      }
    }
    if (doc.contains("include")) {
      for (const json& inc : doc["include"]) {
        if (!inc.is_string()) fail(name + ": \"include\" lists file names");
        readFile(inside(inc.get<std::string>(), "include", name), false);
      }
    }
  }

  // Every symbol's first instance path, breadth first from the root.
  void assignPaths() {
    std::vector<std::pair<std::string, std::string>> queue{{book.rootClass, "root"}};
    book.paths[book.rootClass] = "root";
    for (std::size_t i = 0; i < queue.size(); ++i) {
      auto [cls, path] = queue[i];
      auto it = raw.find(cls);
      if (it == raw.end() || !it->second.contains("children")) continue;
      for (const json& c : it->second["children"]) {
        if (!c.is_object() || !c.contains("clip") || !c["clip"].is_string()) continue;
        std::string child = c["clip"];
        if (book.paths.count(child)) continue;
        std::string seg = c.value("name", std::string("(unnamed ") + child + ")");
        book.paths[child] = path + "." + seg;
        queue.push_back({child, path + "." + seg});
      }
    }
  }

  static unsigned colour(const json& j, unsigned fallback) {
    if (!j.is_string()) return fallback;
    std::string s = j;
    if (s.size() != 7 && s.size() != 9) return fallback;
    if (s[0] != '#') return fallback;
    unsigned v = static_cast<unsigned>(std::stoul(s.substr(1), nullptr, 16));
    return s.size() == 7 ? (v << 8) | 0xff : v;
  }

  static Transform readTransform(const json& j, Transform t) {
    t.x = j.value("x", t.x);
    t.y = j.value("y", t.y);
    if (j.contains("scale")) t.scaleX = t.scaleY = j["scale"].get<double>();
    t.scaleX = j.value("scaleX", t.scaleX);
    t.scaleY = j.value("scaleY", t.scaleY);
    t.rotation = j.value("rotation", t.rotation);
    t.alpha = j.value("alpha", t.alpha);
    t.skewX = j.value("skewX", t.skewX);
    return t;
  }

  std::pair<int, int> readSpan(const json& j, const Symbol& s, const std::string& what) {
    int from = 1, to = s.frames;
    if (j.contains("span")) {
      const json& sp = j["span"];
      if (sp.is_number_integer()) {
        from = to = sp;
      } else if (sp.is_array() && sp.size() == 2) {
        from = sp[0];
        to = sp[1];
      } else {
        fail(book.where(s) + ": " + what + ": \"span\" must be a frame or [from, to]");
      }
    }
    if (from < 1 || to < from || to > s.frames)
      fail(book.where(s) + ": " + what + ": span " + std::to_string(from) + " to " +
           std::to_string(to) + " lies outside frames 1 to " + std::to_string(s.frames));
    return {from, to};
  }

  const Picture* picture(const std::string& name, const Symbol& s) {
    std::string error;
    const Picture* p = addPicture(book, name, error);
    if (!p) fail(book.where(s) + ": " + error);
    return p;
  }

  const SoundData* sound(const std::string& file, const Symbol& s) {
    fs::path full = inside(file, "sound", book.where(s));
    std::string key = rel(full);
    if (auto it = book.sounds.find(key); it != book.sounds.end()) return it->second.get();
    if (!fs::exists(full)) fail(book.where(s) + ": sound '" + file + "': " + key + " is missing");
    auto d = std::make_unique<SoundData>();
    std::string error;
    if (!decodeOgg(full.string(), 48000, *d, error))
      fail(book.where(s) + ": sound '" + file + "': " + error);
    d->file = key;
    return (book.sounds[key] = std::move(d)).get();
  }

  void readSymbol(Symbol& s, const json& j) {
    s.frames = j.value("frames", 1);
    if (s.frames < 1) fail(book.where(s) + ": \"frames\" must be at least 1");
    s.button = j.value("button", false);
    if (j.contains("hit")) {
      const json& h = j["hit"];
      if (!h.is_array() || h.size() != 4) fail(book.where(s) + ": \"hit\" must be [x, y, w, h]");
      s.hitArea = Rect{h[0], h[1], h[2], h[3]};
    }
    if (j.contains("labels")) {
      for (auto& [name, frame] : j["labels"].items()) {
        int f = frame.get<int>();
        if (f < 1 || f > s.frames)
          fail(book.where(s) + ": label \"" + name + "\" on frame " + std::to_string(f) +
               " beyond its " + std::to_string(s.frames) + " frames");
        s.labels.push_back({name, f});
      }
    }
    if (j.contains("children")) {
      for (const json& c : j["children"]) readPlacement(s, c);
    }
    if (j.contains("sounds")) {
      for (const json& c : j["sounds"]) {
        SoundPlacement sp;
        if (!c.contains("file")) fail(book.where(s) + ": a sound without \"file\"");
        sp.file = c["file"];
        auto [from, to] = readSpan(c, s, "sound '" + sp.file + "'");
        sp.from = from;
        sp.to = to;
        sp.loop = c.value("loop", false);
        sp.sound = sound(sp.file, s);
        s.sounds.push_back(sp);
      }
    }
  }

  void readPlacement(Symbol& s, const json& c) {
    if (!c.is_object()) fail(book.where(s) + ": each child must be an object");
    Placement p;
    p.name = c.value("name", std::string());
    std::string what = "child '" + (p.name.empty() ? std::string("(unnamed)") : p.name) + "'";
    auto [from, to] = readSpan(c, s, what);
    p.from = from;
    p.to = to;
    if (c.contains("clip")) {
      std::string cls = c["clip"];
      p.kind = NodeKind::Clip;
      p.symbol = book.symbol(cls);
      if (!p.symbol)
        fail(book.where(s) + ": " + what + " uses the class '" + cls +
             "', which no content file defines");
    } else if (c.contains("picture")) {
      p.kind = NodeKind::Picture;
      p.pictureName = c["picture"];
      p.picture = picture(p.pictureName, s);
    } else if (c.contains("text")) {
      p.kind = NodeKind::Text;
      const json& t = c["text"];
      p.text.text = t.value("words", std::string());
      p.text.size = t.value("size", p.text.size);
      p.text.width = t.value("width", p.text.width);
      p.text.height = t.value("height", p.text.height);
      p.text.lit = t.value("lit", 0);
      if (t.contains("colour")) p.text.colour = colour(t["colour"], p.text.colour);
      if (t.contains("litColour")) p.text.litColour = colour(t["litColour"], p.text.litColour);
      if (t.contains("markColour")) p.text.markColour = colour(t["markColour"], p.text.markColour);
    } else if (c.contains("box")) {
      p.kind = NodeKind::Box;
      const json& b = c["box"];
      if (!b.is_array() || b.size() != 2) fail(book.where(s) + ": " + what + ": box is [w, h]");
      p.box = {b[0], b[1]};
      if (c.contains("colour")) p.colour = colour(c["colour"], p.colour);
    } else {
      fail(book.where(s) + ": " + what + " names no clip, picture, text or box");
    }
    Keyframe first;
    first.frame = p.from;
    first.transform = readTransform(c, {});
    first.tween = c.value("tween", true);
    p.keys.push_back(first);
    if (c.contains("keys")) {
      for (const json& k : c["keys"]) {
        Keyframe key;
        key.frame = k.value("frame", 0);
        if (key.frame <= p.keys.back().frame || key.frame > p.to)
          fail(book.where(s) + ": " + what + ": keyframe " + std::to_string(key.frame) +
               " must follow the one before and lie in the span");
        key.transform = readTransform(k, p.keys.back().transform);
        key.tween = k.value("tween", true);
        p.keys.push_back(key);
      }
    }
    s.placements.push_back(std::move(p));
  }

  void run() {
    readFile(book.dir / "book.json", true);
    if (!raw.count(book.rootClass))
      fail("content/book.json: the root class '" + book.rootClass +
           "' is defined by no content file");
    // Frame counts first, so that spans and keys can be checked against them.
    for (auto& [cls, body] : raw) book.symbols[cls]->frames = body.value("frames", 1);
    assignPaths();
    for (auto& [cls, body] : raw) {
      try {
        readSymbol(*book.symbols[cls], body);
      } catch (const json::exception& e) {
        fail(book.where(*book.symbols[cls]) + ": malformed value: " + e.what());
      }
    }
  }
};

}  // namespace

const Picture* addPicture(Book& book, const std::string& name, std::string& error) {
  static const std::regex plain("[A-Za-z0-9_-]+");
  if (!std::regex_match(name, plain)) {
    error = "picture path '" + name + "' leaves content/pictures/";
    return nullptr;
  }
  if (auto it = book.pictures.find(name); it != book.pictures.end()) return it->second.get();
  fs::path file = book.dir / "pictures" / (name + ".svg");
  std::string shown = "content/pictures/" + name + ".svg";
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "picture '" + name + "': " + shown + " is missing";
    return nullptr;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  auto p = std::make_unique<Picture>();
  p->name = name;
  p->file = shown;
  p->svg = ss.str();
  std::string why;
  if (!measureSvg(p->svg, p->size, why)) {
    error = "picture '" + name + "': " + shown + ": " + why;
    return nullptr;
  }
  return (book.pictures[name] = std::move(p)).get();
}

std::unique_ptr<Book> loadBook(const fs::path& dir) {
  auto book = std::make_unique<Book>();
  book->dir = fs::weakly_canonical(dir);
  if (!fs::is_directory(book->dir))
    throw ContentError(dir.string() + ": no such content folder");
  Loader loader{*book, {}, {}};
  try {
    loader.run();
  } catch (const nlohmann::json::exception& e) {
    throw ContentError("content: malformed value: " + std::string(e.what()));
  }
  return book;
}

}  // namespace hideaway
