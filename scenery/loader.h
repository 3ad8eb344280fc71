#pragma once
// Loader clips: each shows one cached picture, on its frame 1, as a bitmap node at a fixed
// offset inside itself, then rests there. Three of them take no touches.

#include <span>
#include <string_view>

#include "runtime/registry.h"
#include "runtime/runtime.h"

namespace hideaway {

struct LoaderDef {
  std::string_view className;
  std::string_view picture;
  double x = 0, y = 0;  // where the picture's top-left corner lies in the loader
  bool inputOff = false;
};

// The 21 loader classes, one per cached picture.
std::span<const LoaderDef> loaderTable();

class Loader : public Behaviour {
 public:
  static Needs needs(const LoaderDef& def);
  Loader(ClipRef self, const LoaderDef& def);

 private:
  void show();
  const LoaderDef& def_;
};

}  // namespace hideaway
