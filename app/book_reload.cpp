/*
 * Loads a book again from its folder and carries the change into what is running. `loadAgain`
 * gives the fresh book or one line saying why there is none; `ChangesSinceLoad` gathers the
 * changed paths, and `picturesOnly` tells whether they are all pictures. From there `takePictures`
 * copies documents into the old book, or `replayedStage` plays the recorded input into a new
 * stage.
 */
#include "app/book_reload.h"

#include <algorithm>
#include <sstream>

#include "app/input_replay.h"
#include "book/open_book.h"
#include "runtime/content_files.h"

namespace hideaway {

std::unique_ptr<Book> loadAgain(const Options& o, std::string& problem) {
  std::ostringstream said;
  std::unique_ptr<Book> book = openBookOrReport(o.content, said, {.shown = o.contentShown});
  if (!book) {
    problem = said.str();
    // One line without the program's name, which the window's stderr line puts back.
    if (problem.rfind("hideaway: ", 0) == 0) problem.erase(0, 10);
    while (!problem.empty() && problem.back() == '\n') problem.pop_back();
    if (problem.empty()) problem = o.contentShown + ": the book could not be loaded";
  }
  return book;
}

// `pictures/boat.svg` gives `boat`; `pictures/.svg`, with no name, and `pictures/a/b.svg`, a
// folder deeper, give false. On false, `names` may still hold those found before the path that
// failed.
bool picturesOnly(const std::vector<std::string>& changed, std::vector<std::string>& names) {
  names.clear();
  const std::string folder = "pictures/", suffix = ".svg";
  for (const std::string& path : changed) {
    if (path.size() <= folder.size() + suffix.size() || path.rfind(folder, 0) != 0 ||
        path.compare(path.size() - suffix.size(), suffix.size(), suffix) != 0)
      return false;
    std::string name = path.substr(folder.size(), path.size() - folder.size() - suffix.size());
    if (name.find('/') != std::string::npos) return false;
    names.push_back(std::move(name));
  }
  return !names.empty();
}

// The list returned is the member itself, so a later `add` or `loaded` changes it for a caller who
// keeps the reference.
const std::vector<std::string>& ChangesSinceLoad::add(const std::vector<std::string>& changed) {
  files_.insert(files_.end(), changed.begin(), changed.end());
  std::sort(files_.begin(), files_.end());
  // `unique` drops only equal neighbours, hence the sort first.
  files_.erase(std::unique(files_.begin(), files_.end()), files_.end());
  return files_;
}

bool takePictures(Book& book, const Book& fresh, const std::vector<std::string>& names) {
  // Every name is compared before one is copied, so a false leaves `book` as it was. A name in
  // neither book passes.
  for (const std::string& name : names) {
    auto old = book.pictures.find(name);
    auto now = fresh.pictures.find(name);
    const bool held = old != book.pictures.end(), holds = now != fresh.pictures.end();
    if (held != holds) return false;
    if (held && !(old->second->size.width == now->second->size.width &&
                  old->second->size.height == now->second->size.height))
      return false;
  }
  for (const std::string& name : names) {
    auto old = book.pictures.find(name);
    if (old == book.pictures.end()) continue;  // neither book shows it
    const Picture& now = *fresh.pictures.find(name)->second;
    // Written into the picture object the book already holds, so pointers to that object stay
    // good.
    old->second->svg = now.svg;
    old->second->facts = now.facts;
  }
  return true;
}

std::unique_ptr<Stage> replayedStage(const Book& book, const DeviceInfo& device,
                                     const std::vector<TimedInput>& inputs, long toTick,
                                     std::string& problem,
                                     const std::function<void(Stage&)>& beforeStart) {
  try {
    auto stage = std::make_unique<Stage>(book, bookRegistry().factory(), device);
    // As in the window: bitmaps keep their sizes and the window draws their pictures.
    stage->rasteriser().measureOnly(true);
    if (beforeStart) beforeStart(*stage);
    stage->start();
    std::vector<std::int16_t> mix(std::size_t(book.samplesPerTick()) * 2);
    // Each tick's mix overwrites the last and goes with the buffer: it is rendered for its effect
    // on the mixer, not to be heard.
    replayInto(*stage, inputs, toTick, [&] { stage->mixer().render(mix.data(), book.samplesPerTick()); });
    // A stage can stop with a fault and throw nothing, so this and the catch below both fill
    // `problem`.
    if (!stage->fault().empty()) {
      problem = "the book stopped: " + stage->fault();
      return nullptr;
    }
    return stage;
  } catch (const std::exception& e) {
    problem = oneLine(e.what());
  }
  return nullptr;
}

}  // namespace hideaway
