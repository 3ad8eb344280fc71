// A book whose scene characters lack what they reach fails to load with one message naming
// the class and the missing piece.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "characters/scene_fixture.h"

namespace hideaway::test {
namespace {

// Erases by exact name. If nothing matches, the book stays whole and the row that asked for it
// fails as "loaded".
void dropLabel(FixtureBook& fb, const std::string& cls, const std::string& label) {
  auto& labels = fb.book().symbols.at(cls)->labels;
  std::erase_if(labels, [&](const auto& l) { return l.name == label; });
}

// Removes every placement of that name from the parent's timeline; the child's own symbol stays in
// the book.
void dropChild(FixtureBook& fb, const std::string& cls, const std::string& name) {
  auto& placements = fb.book().symbols.at(cls)->placements;
  std::erase_if(placements, [&](const Placement& p) { return p.name == name; });
}

TEST(SceneNeeds, AMissingPieceFailsTheLoad) {
  struct Row {
    const char* what;
    std::function<void(FixtureBook&)> edit;
    // Part of the expected error text. A piece reached through a path is named by the whole path:
    // eye2, dropped from panel9monster_356, is reported as 'fireplace.monster.eye2'.
    const char* message;
  };
  // Each row breaks one thing only. The door head is cut to 60 frames, one short of the 61 it
  // needs.
  const Row rows[] = {
      {"stairs monster without close",
       [](FixtureBook& fb) { dropLabel(fb, "panel7monster_296", "close"); },
       "missing label \"close\""},
      {"bunny without loop", [](FixtureBook& fb) { dropLabel(fb, "panel8monster2_312", "loop"); },
       "missing label \"loop\""},
      {"front-door head that cannot play past 60",
       [](FixtureBook& fb) { fb.book().symbols.at("panel5monsterheadb_213")->frames = 60; },
       "has 60 frames, needs at least 61"},
      {"sock head without its mouth", [](FixtureBook& fb) { dropChild(fb, "sockxhead_454", "mouth"); },
       "missing child 'mouth'"},
      {"fireplace nest without the stalk's monster",
       [](FixtureBook& fb) { dropChild(fb, "panel9monster_356", "monster"); },
       "missing child 'monster'"},
      {"world strip without an eye to stop",
       [](FixtureBook& fb) { dropChild(fb, "panel9monster_356", "eye2"); },
       "missing child 'fireplace.monster.eye2'"},
      {"child walker without confetti", [](FixtureBook& fb) { dropChild(fb, "childwalker", "confetti"); },
       "missing child 'confetti'"},
      {"mother eye without tiredreturn",
       [](FixtureBook& fb) { dropLabel(fb, "mommonsterfareye_418", "tiredreturn"); },
       "missing label \"tiredreturn\""},
  };
  // A new fixture per row keeps one row's edit out of the next.
  for (const Row& r : rows) {
    try {
      SceneFixture f(r.edit);
      // Reached only when the constructor did not throw; the failure is non-fatal, so later rows
      // still run.
      ADD_FAILURE() << r.what << ": loaded";
    } catch (const ContentError& e) {
      // A substring match, so the text around the piece is free to change.
      EXPECT_NE(std::string(e.what()).find(r.message), std::string::npos)
          << r.what << ": " << e.what();
    }
  }
}

}  // namespace
}  // namespace hideaway::test
