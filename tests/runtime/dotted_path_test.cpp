// walkPath: the one walker of dotted paths, where a walk stops and what it has taken by then.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/dotted_path.h"

namespace hideaway::test {
namespace {

TEST(DottedPath, AWalkStopsAtTheFirstSegmentThatCannotBeTaken) {
  struct Case {
    const char* path;
    const char* refuse;  // the segment the step refuses ("" refuses none)
    bool ok;
    const char* walked;
    const char* failed;
    std::vector<std::string> steps;  // the segments offered, in order
  };
  const Case cases[] = {
      {"a.b.c", "", true, "a.b.c", "", {"a", "b", "c"}},
      {"a.b.c", "b", false, "a", "b", {"a", "b"}},
      {"a.b.c", "a", false, "", "a", {"a"}},
      {"a.b.c", "c", false, "a.b", "c", {"a", "b", "c"}},
      {"a.^.b", "", true, "a.^.b", "", {"a", "^", "b"}},
      {"a..b", "", true, "a..b", "", {"a", "", "b"}},
      {"a", "", true, "a", "", {"a"}},
      {"", "", true, "", "", {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> steps;
    PathWalk w = walkPath(c.path, [&](std::string_view segment) {
      steps.emplace_back(segment);
      return segment != c.refuse || std::string_view(c.refuse).empty();
    });
    EXPECT_EQ(w.ok, c.ok) << c.path << " refusing '" << c.refuse << "'";
    EXPECT_EQ(w.walked, c.walked) << c.path;
    EXPECT_EQ(w.failed, c.failed) << c.path;
    EXPECT_EQ(steps, c.steps) << c.path;
  }
}

}  // namespace
}  // namespace hideaway::test
