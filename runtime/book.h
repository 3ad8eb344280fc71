#pragma once
// The loaded book: stage settings, symbols, pictures and sounds read from a content folder.

#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/media.h"
#include "runtime/symbol.h"

namespace hideaway {

// A content fault found while loading: one message naming the file, the symbol, the instance
// path and what is missing. The hint ("did you mean `cuckoo01`?") is what would be right where
// the loader knows it; `hideaway check` prints it, a load prints the message alone.
class ContentError : public std::runtime_error {
 public:
  explicit ContentError(const std::string& message, std::string hint = {})
      : std::runtime_error(message), hint_(std::move(hint)) {}
  const std::string& hint() const { return hint_; }

 private:
  std::string hint_;
};

struct SharedParams {
  std::string file;  // the content file that defines it, for messages
  std::shared_ptr<const nlohmann::json> object;
};

class ContentProblems;

struct Book {
  std::filesystem::path dir;       // the content folder
  std::string shownDir = "content";  // the folder as messages name it: as the user gave it
  Size design{1024, 768};          // the stage's design size
  int fps = 24;                    // ticks per second
  std::string rootClass;
  std::map<std::string, std::unique_ptr<Symbol>, std::less<>> symbols;
  std::map<std::string, std::unique_ptr<Picture>, std::less<>> pictures;
  std::map<std::string, std::unique_ptr<Sound>, std::less<>> sounds;  // decoded when first played
  // What the load let pass but said: unknown keys outside strict mode, one line each.
  std::vector<std::string> warnings;
  // Loaded with soundsLater: each sound's checks, waiting for its bytes, by its file as shown.
  struct LateSound {
    std::string relative;  // as the content names it
    std::string where;     // the head of the loader's messages about it
  };
  std::map<std::string, LateSound, std::less<>> lateSounds;
  // The first instance path at which each symbol is placed ("root.cam1.cam2"), for messages.
  std::map<std::string, std::string, std::less<>> paths;
  // Parameter objects that behaviours share by name (a file's "shared"): a kind reads one as
  // it reads its own parameters (KindParams::objectOrShared).
  std::map<std::string, SharedParams, std::less<>> shared;

  const Symbol* symbol(std::string_view className) const;
  std::string pathOf(std::string_view className) const;  // "(not placed)" when never placed
  // "content/nav.json: symbol 'x' at root.forward" — the head of a message about a symbol.
  std::string where(const Symbol& s) const;
  int samplesPerTick() const { return 48000 / fps; }
};

// Makes the picture NAME from content/pictures/NAME.svg once and keeps it in the book; null
// with a message when the name would leave the folder, the file is missing or unreadable.
const Picture* addPicture(Book& book, const std::string& name, std::string& error);

// Every sound of the book once, in the order a run can reach them: breadth first through the
// classes placed from the root class down, each class's own sounds and then its children, the
// earliest frames first; then the sounds of classes that only behaviours place. A front end
// decodes them ahead in this order. (runtime/sound_reach.cpp)
std::vector<const Sound*> soundsByReach(const Book& book);

struct LoadOptions {
  std::string shown = "content";  // the folder as messages name it: as the user gave it
  // Sound files are found but not read: their bytes come later (the web page streams them in),
  // each sound stays silent until checkLateSound has checked it.
  bool soundsLater = false;
  // Every problem goes here and the load goes on past it, skipping the bad part of a symbol,
  // instead of throwing the first (runtime/content_problems.h). The book it gives is for
  // checking only: it may lack what the problems name. Unknown keys are warnings here, in
  // strict mode too.
  ContentProblems* problems = nullptr;
};

// Loads DIR/book.json and the files it includes; throws ContentError on the first fault (with
// LoadOptions::problems, only where nothing can be read at all: no folder, no book.json).
// Messages name the folder LoadOptions::shown ("content/nav.json"), as the user named it.
std::unique_ptr<Book> loadBook(const std::filesystem::path& dir, const LoadOptions& options = {});

// The checks loadBook left for the sound shown as FILE ("content/sounds/x.ogg"), now that its
// bytes are in the folder (or known to be missing); false with the message loadBook would have
// thrown. Checked once: a later call for the same file is true.
bool checkLateSound(Book& book, const std::string& file, std::string& error);

}  // namespace hideaway
