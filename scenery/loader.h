#pragma once
// Loader clips: each shows one cached picture, on its frame 1, as a bitmap node at a fixed
// offset inside itself, then rests there. Three of them take no touches. Each loader class says
// so in the content (scenery.json): {"kind": "loader", "picture": NAME, "x": X, "y": Y,
// "inputOff": true}.

#include <string>
#include <vector>

#include "runtime/registry.h"
#include "runtime/runtime.h"

namespace hideaway {

struct LoaderDef {
  std::string className;
  std::string picture;
  double x = 0, y = 0;  // where the picture's top-left corner lies in the loader
  bool inputOff = false;
};

// A loader's definition from its "behaviour" object; throws ContentError naming the key.
LoaderDef readLoader(const std::string& className, KindParams& p);
// Every loader class of `book`, in the order of their class names.
std::vector<LoaderDef> loaderDefsOf(const Book& book);

class Loader : public Behaviour {
 public:
  static Needs needs(const LoaderDef& def);
  Loader(ClipRef self, const LoaderDef& def);

 private:
  void show();
  const LoaderDef& def_;
};

}  // namespace hideaway
