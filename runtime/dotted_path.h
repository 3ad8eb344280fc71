#pragma once
// Dotted paths, as behaviours, needs and the runner name clips: "a.b.c" is the child c of the
// child b of the child a, and "^" is the parent. One walker serves the live tree (ClipRef::path),
// the classes' placements (the registry's checks) and the runner's paths.

#include <string_view>

namespace hideaway {

// Where a walk ended.
struct PathWalk {
  bool ok = true;
  std::string_view walked;  // the part of the path taken before the walk stopped
  std::string_view failed;  // the segment that could not be taken (when !ok)
};

// Walks `dotted` one segment at a time: `step(segment)` moves on and returns false when it
// cannot. An empty path takes no step.
template <class Step>
PathWalk walkPath(std::string_view dotted, Step&& step) {
  if (dotted.empty()) return {};
  std::size_t start = 0;
  for (;;) {
    std::size_t dot = dotted.find('.', start);
    std::string_view segment = dotted.substr(start, dot == std::string_view::npos ? dot : dot - start);
    if (!step(segment)) return {false, dotted.substr(0, start ? start - 1 : 0), segment};
    if (dot == std::string_view::npos) return {true, dotted, {}};
    start = dot + 1;
  }
}

}  // namespace hideaway
