/*
 * Assembles a book in memory, with placements, labels, behaviours and sounds added to its symbols
 * by class name. The helpers look the class up with at(), which throws if the symbol was not added
 * first. A child's own class is kept as a name until finish() turns it into a pointer, so it may
 * be added after the placement, but finish() must come before a stage plays the book. FixtureStage
 * runs such a book with behaviours picked by class name.
 */
#include "support/fixture_book.h"

#include <nlohmann/json.hpp>

namespace hideaway::test {

FixtureBook::FixtureBook() : book_(std::make_unique<Book>()) { book_->rootClass = "root"; }

// Adding a class name again replaces and destroys the earlier symbol, so references to it no
// longer hold.
Symbol& FixtureBook::symbol(const std::string& className, int frames) {
  auto s = std::make_unique<Symbol>();
  s->className = className;
  s->file = "fixture";
  s->frames = frames;
  Symbol& ref = *s;
  book_->symbols[className] = std::move(s);
  return ref;
}

// The returned reference points into the parent's placement vector, so use it before the next
// child or box is added to that parent, which may move the elements.
Placement& FixtureBook::child(const std::string& parent, const std::string& name,
                              const std::string& cls, int from, int to) {
  Symbol& p = *book_->symbols.at(parent);
  Placement pl;
  pl.kind = NodeKind::Clip;
  pl.name = name;
  pl.pictureName = cls;  // resolved to the symbol in finish()
  pl.from = from ? from : 1;
  // The parent's frame count is read now; changing it later does not stretch this span.
  pl.to = to ? to : p.frames;
  pl.keys.push_back({pl.from, {}, true});
  p.placements.push_back(pl);
  return p.placements.back();
}

Placement& FixtureBook::box(const std::string& parent, double x, double y, double w, double h,
                            int from, int to) {
  Symbol& p = *book_->symbols.at(parent);
  Placement pl;
  pl.kind = NodeKind::Box;
  pl.from = from ? from : 1;
  pl.to = to ? to : p.frames;
  Transform t;
  t.x = x;
  t.y = y;
  pl.keys.push_back({pl.from, t, true});
  pl.box = {w, h};
  p.placements.push_back(pl);
  return p.placements.back();
}

void FixtureBook::behaviour(const std::string& cls, const std::string& json) {
  auto params = std::make_shared<const nlohmann::json>(nlohmann::json::parse(json));
  book_->symbols.at(cls)->behaviour = BehaviourSpec{params->at("kind").get<std::string>(), params, {}};
}

// Throws before changing the fixture if the source has no behaviour. Shared objects already
// present under the same name are kept, not overwritten.
void FixtureBook::behaviourOf(const std::string& cls, const Book& from,
                              const std::string& fromClass) {
  const Symbol* s = from.symbol(fromClass.empty() ? cls : fromClass);
  if (!s || !s->behaviour) throw std::invalid_argument(cls + " takes no content behaviour");
  book_->symbols.at(cls)->behaviour = BehaviourSpec{s->behaviour->kind, s->behaviour->params, {}};
  // With the shared objects its parameters may name.
  for (const auto& [name, shared] : from.shared) book_->shared.try_emplace(name, shared);
}

void FixtureBook::label(const std::string& cls, const std::string& name, int frame) {
  book_->symbols.at(cls)->labels.push_back({name, frame});
}

SoundPlacement& FixtureBook::sound(const std::string& cls, int ticks, double level, int from,
                                   int to, bool loop, double right) {
  SoundData data;
  data.channels = 2;
  data.frames = std::int64_t(ticks) * book_->samplesPerTick();
  // The running count of sounds gives two sounds of one class different names, and so different
  // keys in the book.
  data.file = cls + "-" + std::to_string(book_->sounds.size()) + ".ogg";
  auto l = static_cast<std::int16_t>(level * 32767);
  // A negative right level means the same level on both sides. The cast drops the fraction: 0.5
  // gives 16383.5, stored as 16383.
  auto r = static_cast<std::int16_t>((right < 0 ? level : right) * 32767);
  data.samples.resize(static_cast<std::size_t>(data.frames) * 2);
  for (std::size_t i = 0; i < data.samples.size(); i += 2) {
    data.samples[i] = l;
    data.samples[i + 1] = r;
  }
  auto sound = std::make_unique<Sound>(std::move(data));
  SoundPlacement sp;
  // The placement holds a plain pointer; moving the unique_ptr into the book below does not move
  // the sound itself, so the pointer stays good while the book keeps it.
  sp.sound = sound.get();
  sp.file = sound->file();
  sp.from = from;
  sp.to = to;
  sp.loop = loop;
  book_->sounds[sound->file()] = std::move(sound);
  Symbol& s = *book_->symbols.at(cls);
  s.sounds.push_back(sp);
  return s.sounds.back();
}

void FixtureBook::finish() {
  // A child's class is named by the placement: the fixture stores it in pictureName.
  for (auto& [name, s] : book_->symbols)
    for (Placement& p : s->placements)
      if (p.kind == NodeKind::Clip && !p.symbol) p.symbol = book_->symbol(p.pictureName);
}

FixtureStage::FixtureStage(FixtureBook& book, std::map<std::string, Maker> makers,
                           DeviceInfo device)
    : stage(book.book(),
            [makers](const Symbol& s, ClipRef self) -> std::unique_ptr<Behaviour> {
              auto it = makers.find(s.className);
              // A class without a maker runs with no behaviour.
              return it == makers.end() ? nullptr : it->second(self);
            },
            std::move(device)) {}

}  // namespace hideaway::test
