/*
 * Reads one JSON object key by key, checks each value against its bounds and turns a wrong one
 * into a ContentError headed by where_. The typed reads go through find, which notes the key in
 * read_ and tells the key listener. Then done compares the keys written with read_, so it must
 * come after the last read. Nested objects are handed out as separate KindParams with a read_ of
 * their own, so done on the outer one does not check the keys inside them.
 */
#include "runtime/kind_params.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "runtime/book.h"
#include "runtime/content_files.h"
#include "runtime/content_problems.h"
#include "runtime/limits.h"
#include "runtime/near_names.h"

namespace hideaway {

using nlohmann::json;

namespace {
thread_local KindParams::KeyListener keyListener;
}

// An empty function turns the listening off, as find tests it before calling.
void KindParams::listenForKeys(KeyListener listener) { keyListener = std::move(listener); }

// Keeps its own copy of the object, so the caller's JSON need not outlive this.
KindParams::KindParams(const json& object, std::string where)
    : object_(std::make_unique<const json>(object)), where_(std::move(where)) {
  // Counted as read from the start, so done accepts "kind" although no typed read asked for it.
  read_.insert("kind");
  if (object_->is_object()) {
    auto kind = object_->find("kind");
    if (kind != object_->end() && kind->is_string()) place_ = kind->get<std::string>();
  }
  if (!object_->is_object()) fail("", "must be an object, not " + shownName(object_->dump()));
}
KindParams::KindParams(const json& object, std::string where, const Book* book)
    : KindParams(object, std::move(where)) {
  book_ = book;
}
// Defined here because the header only forward-declares json, and destroying the unique_ptr needs
// the complete type.
KindParams::~KindParams() = default;
KindParams::KindParams(KindParams&&) noexcept = default;

KindParams KindParams::inner(const json& object, std::string where, std::string place) const {
  KindParams item(object, std::move(where), book_);
  // Undoes what the constructor does for a behaviour object: in an inner object "kind" is a key
  // like the others, and done reports it unless it was read.
  item.read_.erase("kind");
  item.place_ = std::move(place);
  return item;
}

// With where_ "a.json: symbol 'B'" and key "fps" the message begins a.json: symbol 'B': "fps". An
// empty key leaves out the colon and the quoted name, for faults of the object as a whole.
void KindParams::fail(const std::string& key, const std::string& what, std::string hint) const {
  throw ContentError(where_ + (key.empty() ? std::string() : ": \"" + key + "\"") + " " + what,
                     std::move(hint));
}

// Does not mark the key as read: a key that is only tested here is still reported by done.
bool KindParams::has(const char* key) const { return object_->contains(key); }

const json* KindParams::find(const char* key, const char* how,
                             const std::vector<std::string>* choices) {
  read_.insert(key);
  // KeyRead refers to place_ and to the caller's arguments, so a listener that keeps any of it
  // past the call must copy it.
  if (keyListener) keyListener(KeyRead{place_, key, how, choices});
  auto it = object_->find(key);
  // Points into the copy that object_ owns, so it is valid only as long as that copy.
  return it == object_->end() ? nullptr : &*it;
}

int KindParams::whole(const char* key, int fallback, int lo, int hi) {
  const json* v = find(key, "whole");
  if (!v) return fallback;
  // The value is compared as a double: 3.0 passes as 3 and 2.5 is refused. The type test comes
  // first because get<double> throws json's own error on a string, and the range test keeps the
  // cast below within int.
  if (!v->is_number() || v->get<double>() != std::floor(v->get<double>()) ||
      v->get<double>() < lo || v->get<double>() > hi)
    fail(key, "must be a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) +
                  ", not " + shownName(v->dump()));
  return static_cast<int>(v->get<double>());
}

double KindParams::real(const char* key, double fallback, double lo, double hi) {
  const json* v = find(key, "real");
  if (!v) return fallback;
  // Written as a negated "within range" so that a value that is not a number would be refused too,
  // as each comparison with it is false.
  if (!v->is_number() || !(v->get<double>() >= lo && v->get<double>() <= hi))
    fail(key, "must be a number from " + std::to_string(lo) + " to " + std::to_string(hi) +
                  ", not " + shownName(v->dump()));
  return v->get<double>();
}

bool KindParams::flag(const char* key, bool fallback) {
  const json* v = find(key, "flag");
  if (!v) return fallback;
  if (!v->is_boolean()) fail(key, "must be true or false, not " + shownName(v->dump()));
  return v->get<bool>();
}

int KindParams::wholeRequired(const char* key, int lo, int hi) {
  if (!has(key)) fail(key, "is missing");
  // The key is known to be there, so the 0 is not used and need not lie between lo and hi.
  return whole(key, 0, lo, hi);
}

std::string KindParams::text(const char* key, const std::string& fallback) {
  return textAs(key, fallback, "text");
}

std::string KindParams::textAs(const char* key, const std::string& fallback, const char* how,
                               const std::vector<std::string>* choices) {
  const json* v = find(key, how, choices);
  if (!v) return fallback;
  // Empty text is an error and does not give the fallback. The length is in bytes: 1024 pass, 1025
  // do not.
  if (!v->is_string() || v->get<std::string>().empty() ||
      v->get<std::string>().size() > limits::kMaxPathBytes)
    fail(key, "must be a name, not " + shownName(v->dump()));
  return v->get<std::string>();
}

std::string KindParams::textRequired(const char* key) {
  if (!has(key)) fail(key, "is missing");
  return text(key, "");
}

std::string KindParams::choice(const char* key, const std::string& fallback,
                               const std::vector<std::string>& choices) {
  // The fallback goes through the same comparison, so it must be one of the choices, or an absent
  // key fails as well.
  std::string v = textAs(key, fallback, "choice", &choices);
  for (const std::string& c : choices)
    if (c == v) return v;
  std::string known;
  for (const std::string& c : choices) known += (known.empty() ? "" : ", ") + c;
  fail(key, "must be one of " + known + ", not \"" + shownName(v) + "\"", didYouMean(v, choices));
}

std::vector<int> KindParams::wholes(const char* key, int lo, int hi) {
  std::vector<int> out;
  const json* v = find(key, "wholes");
  if (!v) return out;
  if (!v->is_array()) fail(key, "must be a list of whole numbers");
  for (std::size_t i = 0; i < v->size(); ++i) {
    const json& n = (*v)[i];
    // The same test as in whole, but the message names the item, counted from 0: a bad third item
    // of "cues" is reported as "cues[2]".
    if (!n.is_number() || n.get<double>() != std::floor(n.get<double>()) || n.get<double>() < lo ||
        n.get<double>() > hi)
      fail(std::string(key) + "[" + std::to_string(i) + "]",
           "must be a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) +
               ", not " + shownName(n.dump()));
    out.push_back(static_cast<int>(n.get<double>()));
  }
  return out;
}

std::vector<std::string> KindParams::names(const char* key) {
  std::vector<std::string> out;
  const json* v = find(key, "names");
  if (!v) return out;
  if (!v->is_array()) fail(key, "must be a list of names");
  for (std::size_t i = 0; i < v->size(); ++i) {
    const json& n = (*v)[i];
    if (!n.is_string() || n.get<std::string>().empty() ||
        n.get<std::string>().size() > limits::kMaxPathBytes)
      fail(std::string(key) + "[" + std::to_string(i) + "]", "must be a name, not " + shownName(n.dump()));
    out.push_back(n.get<std::string>());
  }
  return out;
}

KindParams KindParams::object(const char* key) {
  const json* v = find(key, "object");
  // A value of another type is passed on as it is, and the constructor that inner calls refuses
  // it, with this key already in the heading.
  return inner(v ? *v : json::object(), where_ + ": " + key, place_ + "." + key);
}

KindParams KindParams::objectOrShared(const char* key) {
  const json* v = find(key, "objectOrShared");
  // Anything but a string goes to object, which looks the key up again, so a listener hears of it
  // twice, under both ways of reading.
  if (!v || !v->is_string()) return object(key);
  const std::string& name = v->get<std::string>();
  const SharedParams* shared = nullptr;
  std::string known;
  if (book_) {
    if (auto it = book_->shared.find(name); it != book_->shared.end()) shared = &it->second;
    for (const auto& [n, s] : book_->shared) known += (known.empty() ? "" : ", ") + shownName(n);
  }
  // Without a book there is nothing to look in, so every name is refused and the list reads
  // "none".
  if (!shared)
    fail(key, "names no shared object \"" + shownName(name) + "\" (the shared: " +
                  (known.empty() ? "none" : known) + ")");
  // Each use gets its own copy and its own read_, so keys read through one reference do not count
  // as read for another.
  return inner(*shared->object,
               where_ + ": " + key + " '" + shownName(name) + "' (shared in " + shared->file + ")",
               place_ + "." + key);
}

std::vector<KindParams> KindParams::namesOrObjects(const char* key) {
  std::vector<KindParams> out;
  const json* v = find(key, "namesOrObjects");
  if (!v) return out;
  if (!v->is_array()) fail(key, "must be a list of names and objects");
  for (std::size_t i = 0; i < v->size(); ++i) {
    const json& item = (*v)[i];
    std::string at = where_ + ": " + key + "[" + std::to_string(i) + "]";
    // Starts as null; assigning by key below turns it into an object, so the name "wait" becomes
    // {"wait": true}.
    json object;
    if (item.is_string() && !item.get<std::string>().empty() &&
        item.get<std::string>().size() <= limits::kMaxPathBytes)
      object[item.get<std::string>()] = true;
    else if (item.is_object())
      object = item;
    else
      throw ContentError(at + " must be a name or an object, not " + shownName(item.dump()));
    out.push_back(inner(object, std::move(at), place_ + "." + key + "[]"));
  }
  return out;
}

// Like has, this does not mark the key, so a typed read must follow or done reports it.
KindParams::Written KindParams::written(const char* key) const {
  auto it = object_->find(key);
  if (it == object_->end()) return Written::Missing;
  if (it->is_boolean()) return Written::Flag;
  if (it->is_number()) return Written::Number;
  if (it->is_string()) return Written::Text;
  if (it->is_array()) return Written::List;
  if (it->is_object()) return Written::Object;
  return Written::Null;
}

std::vector<std::string> KindParams::keys() const {
  std::vector<std::string> out;
  for (auto it = object_->begin(); it != object_->end(); ++it) out.push_back(it.key());
  return out;
}

std::vector<KindParams> KindParams::objects(const char* key) {
  std::vector<KindParams> out;
  const json* v = find(key, "objects");
  if (!v) return out;
  if (!v->is_array()) fail(key, "must be a list of objects");
  for (std::size_t i = 0; i < v->size(); ++i) {
    std::string at = where_ + ": " + key + "[" + std::to_string(i) + "]";
    // Checked here so that the message is short; the constructor would also refuse the item, but
    // quote it.
    if (!(*v)[i].is_object()) throw ContentError(at + " must be an object");
    out.push_back(inner((*v)[i], at, place_ + "." + key + "[]"));
  }
  return out;
}

void KindParams::done(ContentProblems* problems) const {
  // Holds the keys asked for, even those absent from the object. If "cues" was read and "cuse" is
  // written, "cues" is among the names the hint can draw on.
  const std::vector<std::string> known(read_.begin(), read_.end());
  for (auto it = object_->begin(); it != object_->end(); ++it) {
    if (read_.count(it.key())) continue;
    attemptPart(problems, [&] {
      fail(it.key(), "is not a key of this kind", didYouMean(it.key(), known));
    });
  }
}

}  // namespace hideaway
