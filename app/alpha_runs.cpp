#include "app/alpha_runs.h"

namespace hideaway {

namespace {

AlphaRuns::Kind kindOf(std::uint32_t p) {
  return p == 0 ? AlphaRuns::Clear : (p >> 24) == 255 ? AlphaRuns::Opaque : AlphaRuns::Mixed;
}

// Adds the run of `kind` that ends before column `end`, joined to the row's last run when that
// has the same kind.
void add(std::vector<std::uint32_t>& runs, std::size_t rowStart, int end, AlphaRuns::Kind kind) {
  if (runs.size() > rowStart && (runs.back() & 3) == kind) runs.pop_back();
  runs.push_back(std::uint32_t(end) << 2 | kind);
}

}  // namespace

AlphaRuns alphaRunsOf(const std::uint32_t* pixels, int w, int h, int pitch) {
  AlphaRuns r;
  r.rowStart.reserve(std::size_t(h) + 1);
  for (int y = 0; y < h; ++y) {
    const std::uint32_t* row = pixels + std::size_t(y) * pitch;
    const std::size_t start = r.runs.size();
    r.rowStart.push_back(std::uint32_t(start));
    for (int x = 0; x < w;) {
      AlphaRuns::Kind kind = kindOf(row[x]);
      int end = x + 1;
      while (end < w && kindOf(row[end]) == kind) ++end;
      if (end - x < AlphaRuns::kShortest) kind = AlphaRuns::Mixed;
      add(r.runs, start, end, kind);
      x = end;
    }
  }
  r.rowStart.push_back(std::uint32_t(r.runs.size()));
  return r;
}

}  // namespace hideaway
