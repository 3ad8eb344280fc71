// A picture's rows as runs of clear, opaque and mixed pixels: each run holds only its kind's
// pixels, stretches too short to tell apart count as mixed, and a cut of a row gives the runs
// that lie in it.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "app/alpha_runs.h"

namespace hideaway::test {
namespace {

using Runs = std::vector<std::tuple<AlphaRuns::Kind, int, int>>;

// One row from letters: '.' clear, '#' opaque, 'o' half.
std::vector<std::uint32_t> rowOf(const std::string& s) {
  std::vector<std::uint32_t> px;
  for (char ch : s) px.push_back(ch == '.' ? 0u : ch == '#' ? 0xff336699u : 0x80102030u);
  return px;
}

Runs runsAlong(const AlphaRuns& r, int y, int x0, int x1) {
  Runs out;
  r.along(y, x0, x1, [&](AlphaRuns::Kind k, int from, int to) { out.emplace_back(k, from, to); });
  return out;
}

constexpr auto C = AlphaRuns::Clear, O = AlphaRuns::Opaque, M = AlphaRuns::Mixed;

TEST(AlphaRuns, SplitARowIntoClearOpaqueAndMixedRuns) {
  struct Case {
    const char* name;
    std::string row;
    Runs runs;
  };
  const Case cases[] = {
      {"all clear", "................", {{C, 0, 16}}},
      {"clear, an edge, opaque", "..........oo##########", {{C, 0, 10}, {M, 10, 12}, {O, 12, 22}}},
      {"short stretches blended with the edge", "ooo...##ooo", {{M, 0, 11}}},
      {"a short opaque stretch between long clear ones", "........###.........", {{C, 0, 8}, {M, 8, 11}, {C, 11, 20}}},
      {"one pixel", "#", {{M, 0, 1}}},
      {"long enough at the row's end", "oo########", {{M, 0, 2}, {O, 2, 10}}},
  };
  for (const Case& c : cases) {
    std::vector<std::uint32_t> px = rowOf(c.row);
    AlphaRuns r = alphaRunsOf(px.data(), int(px.size()), 1, int(px.size()));
    EXPECT_EQ(runsAlong(r, 0, 0, int(px.size())), c.runs) << c.name;
  }
}

TEST(AlphaRuns, CutToColumnsAndRows) {
  // Two rows of a picture 24 wide, with a pitch wider than the picture.
  std::vector<std::uint32_t> px = rowOf("........########oooooooo" "xxxx"
                                        "oooooooooooooooooooooooo" "xxxx");
  AlphaRuns r = alphaRunsOf(px.data(), 24, 2, 28);
  struct Case {
    int y, x0, x1;
    Runs runs;
  };
  const Case cases[] = {
      {0, 0, 24, {{C, 0, 8}, {O, 8, 16}, {M, 16, 24}}},
      {0, 5, 10, {{C, 5, 8}, {O, 8, 10}}},
      {0, 8, 16, {{O, 8, 16}}},
      {0, 20, 24, {{M, 20, 24}}},
      {0, 12, 12, {}},
      {1, 3, 21, {{M, 3, 21}}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(runsAlong(r, c.y, c.x0, c.x1), c.runs) << "row " << c.y << ", " << c.x0 << " to " << c.x1;
  AlphaRuns none;  // pixels whose runs were not found: all mixed
  EXPECT_EQ(runsAlong(none, 3, 2, 9), (Runs{{M, 2, 9}}));
}

}  // namespace
}  // namespace hideaway::test
