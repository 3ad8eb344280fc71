// The stage's stop news: who hears it in which order (early turn before late, parents before
// children, lower in the display list first, one clip's listeners as added), that a listener
// ends with its clip, and that one added while the news is heard hears only the next.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/fixture_book.h"

namespace hideaway::test {
namespace {

// root         2 frames
//   a          (display order: a, b, c)
//     a1
//   b
//   c          on frame 1 only
struct NewsFixture {
  NewsFixture() {
    fb.symbol("root", 2);
    fb.symbol("node", 1);
    fb.symbol("leaf", 1);
    fb.child("root", "a", "node");
    fb.child("root", "b", "node");
    fb.child("root", "c", "node", 1, 1);
    fb.child("node", "a1", "leaf");
    fb.finish();
    fs = std::make_unique<FixtureStage>(fb);
    fs->stage.start();
  }
  Stage& stage() { return fs->stage; }
  // A listener on `path` that writes "NAME:entered" to the log.
  void listen(const std::string& path, StopTurn turn, const std::string& name) {
    stage().listenStops(fs->at(path).id(), turn, [this, name](const StopNews& n) {
      log.push_back(name + ":" + std::to_string(n.entered));
    });
  }
  FixtureBook fb;
  std::unique_ptr<FixtureStage> fs;
  std::vector<std::string> log;
};

TEST(StopNews, ListenersHearInTurnThenParentsFirstInDisplayOrderThenAsAdded) {
  NewsFixture f;
  // Added in an order unlike the one they hear in.
  f.listen("b", StopTurn::Early, "b");
  f.listen("a.a1", StopTurn::Late, "a1 late");
  f.listen("a.a1", StopTurn::Early, "a1");
  f.listen("a", StopTurn::Early, "a first");
  f.listen("b", StopTurn::Late, "b late");
  f.listen("a", StopTurn::Early, "a second");
  f.stage().announceStop({.entered = 4, .left = 3, .x = -10});
  EXPECT_EQ(f.log, (std::vector<std::string>{"a first:4", "a second:4", "a1:4", "b:4",
                                             "a1 late:4", "b late:4"}));

  // Brought to the top of the display list, `a` comes after `b`.
  f.log.clear();
  f.fs->at("a").bringToTop();
  f.stage().announceStop({.entered = 5, .left = 4, .x = -10});
  EXPECT_EQ(f.log, (std::vector<std::string>{"b:5", "a first:5", "a second:5", "a1:5",
                                             "b late:5", "a1 late:5"}));
}

TEST(StopNews, AListenerEndsWithItsClipAndOneAddedWhileHearingHearsTheNext) {
  NewsFixture f;
  f.stage().listenStops(f.fs->at("a").id(), StopTurn::Early, [&f](const StopNews& n) {
    f.log.push_back("a:" + std::to_string(n.entered));
    if (n.entered == 2) f.listen("b", StopTurn::Early, "b");
  });
  f.listen("a.a1", StopTurn::Early, "a1");
  f.listen("c", StopTurn::Early, "c");
  f.stage().announceStop({.entered = 2});
  EXPECT_EQ(f.log, (std::vector<std::string>{"a:2", "a1:2", "c:2"})) << "b was added while hearing";
  f.log.clear();
  f.stage().root().gotoAndStop(2);  // c leaves the timeline
  ASSERT_FALSE(f.fs->at("c"));
  f.stage().announceStop({.entered = 3});
  EXPECT_EQ(f.log, (std::vector<std::string>{"a:3", "a1:3", "b:3"}));
}

}  // namespace
}  // namespace hideaway::test
