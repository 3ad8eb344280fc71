#pragma once
// The nest table: every reveal nest class, the frames its content must hold, and the behaviour
// it runs. A nest's schedule is entered here by naming its own class (derived from RevealNest)
// in place of RevealNest.

#include <memory>
#include <span>
#include <string_view>

#include "reveal/reveal_nest.h"

namespace hideaway {

struct NestDef {
  std::string_view className;
  int frames;  // at least this many: its schedule's last scripted frame, or what others read
  std::unique_ptr<Behaviour> (*make)(ClipRef self);
};

template <class N>
std::unique_ptr<Behaviour> makeNest(ClipRef self) {
  return std::make_unique<N>(self);
}

std::span<const NestDef> nestTable();

}  // namespace hideaway
