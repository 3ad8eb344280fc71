#pragma once
// The parameters of a behaviour kind, as a symbol's "behaviour" object in the content writes
// them. A kind reads each key it knows with its bound and default into its definition struct;
// a wrong value or a key no kind reads stops the load with one line naming the file, the
// symbol and the key.

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <set>
#include <string>
#include <vector>

namespace hideaway {

struct Book;
class ContentProblems;

class KindParams {
 public:
  // `where` heads every message: "content/FILE.json: symbol 'CLASS' at root.PATH".
  KindParams(const nlohmann::json& object, std::string where);
  // With the book whose shared objects (a content file's "shared") objectOrShared finds.
  KindParams(const nlohmann::json& object, std::string where, const Book* book);
  ~KindParams();
  KindParams(KindParams&&) noexcept;

  bool has(const char* key) const;
  int whole(const char* key, int fallback, int lo, int hi);
  bool flag(const char* key, bool fallback);
  double real(const char* key, double fallback, double lo, double hi);
  int wholeRequired(const char* key, int lo, int hi);
  std::string text(const char* key, const std::string& fallback);
  std::string textRequired(const char* key);
  // One of `choices`; the fallback when the key is absent.
  std::string choice(const char* key, const std::string& fallback,
                     const std::vector<std::string>& choices);
  std::vector<int> wholes(const char* key, int lo, int hi);
  std::vector<std::string> names(const char* key);
  // An object read on its own ("needs" in its messages); absent: an empty one.
  KindParams object(const char* key);
  // The objects of a list, each read on its own ("cues[2]" in its messages).
  std::vector<KindParams> objects(const char* key);
  // The object written at the key, or the book's shared object that the key names; the messages
  // of a shared one say where it is defined. Absent: an empty one.
  KindParams objectOrShared(const char* key);
  // The items of a list, each a name or an object, each read on its own ("do[1]"): a name N
  // reads as the object {N: true}, so an item that takes nothing is written bare.
  std::vector<KindParams> namesOrObjects(const char* key);
  // What the key holds, so that a kind can take more than one form of a value.
  enum class Written { Missing, Null, Flag, Number, Text, List, Object };
  Written written(const char* key) const;
  // The keys written, in name order.
  std::vector<std::string> keys() const;
  // Every key read? Throws ContentError naming the first one no read asked for; with
  // `problems`, records every such key there instead.
  void done(ContentProblems* problems = nullptr) const;

  [[noreturn]] void fail(const std::string& key, const std::string& what,
                         std::string hint = {}) const;
  const std::string& where() const { return where_; }

  // What the kinds read, for `hideaway check --list-keys`: while a listener is set, every key
  // that a kind asks for (there or not) is told to it: its place ("tapCharacter" for the
  // behaviour object itself, "tapCharacter.cues[]" for each object of its list "cues",
  // "tapCharacter.needs" for its object "needs"), how it is read ("whole", "real", "flag",
  // "text", "choice", "wholes", "names", "object", "objects") and a choice's choices. One
  // listener at a time, on the thread that sets it; none by default.
  struct KeyRead {
    const std::string& place;
    const char* key;
    const char* how;
    const std::vector<std::string>* choices;  // for "choice", else null
  };
  using KeyListener = std::function<void(const KeyRead&)>;
  static void listenForKeys(KeyListener listener);

 private:
  // `how` tells the key listener what the read makes of the value ("value": no more is said).
  const nlohmann::json* find(const char* key, const char* how = "value",
                             const std::vector<std::string>* choices = nullptr);
  // An object within this one: its key listener's place is `place`, and a "kind" in it is not
  // read for it.
  KindParams inner(const nlohmann::json& object, std::string where, std::string place) const;
  std::string textAs(const char* key, const std::string& fallback, const char* how,
                     const std::vector<std::string>* choices = nullptr);
  std::unique_ptr<const nlohmann::json> object_;
  std::string where_;
  const Book* book_ = nullptr;
  std::string place_;  // for the key listener: the kind, then ".key" or ".key[]" inward
  std::set<std::string> read_;
};

}  // namespace hideaway
