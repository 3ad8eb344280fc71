// A behaviour looks a path from the root up only through its declared needs: reach() finds a
// declared path (and a path above one), and in a debug build an undeclared one stops the program.
#include <gtest/gtest.h>

#include "support/fixture_book.h"

namespace hideaway::test {
namespace {

class Reacher : public ScriptedBehaviour {
 public:
  using ScriptedBehaviour::ScriptedBehaviour;
  using Behaviour::reach;
};

struct ReachBook {
  ReachBook() {
    fb.symbol("root");
    fb.symbol("bank");
    fb.symbol("voice");
    fb.child("bank", "cuckoo", "voice");
    fb.child("bank", "owl", "voice");
    fb.child("root", "soundbank", "bank");
    fb.child("root", "who", "voice");
    fb.finish();
    fs = std::make_unique<FixtureStage>(fb, std::map<std::string, Maker>{
        {"root", [this](ClipRef self) {
           auto b = std::make_unique<Reacher>(self);
           b->declareReach(std::make_shared<const std::vector<std::string>>(
               std::vector<std::string>{"soundbank.cuckoo"}));
           reacher = b.get();
           return b;
         }}});
    fs->stage.start();
  }
  FixtureBook fb;
  std::unique_ptr<FixtureStage> fs;
  Reacher* reacher = nullptr;
};

TEST(Reach, FindsADeclaredPathAndThePathsAboveIt) {
  ReachBook b;
  ASSERT_TRUE(b.reacher);
  EXPECT_EQ(b.reacher->reach("soundbank.cuckoo"), b.fs->at("soundbank.cuckoo"));
  EXPECT_EQ(b.reacher->reach("soundbank"), b.fs->at("soundbank"));
}

TEST(ReachDeathTest, AnUndeclaredPathStopsADebugBuild) {
#ifdef NDEBUG
  GTEST_SKIP() << "checked in debug builds only";
#else
  ReachBook b;
  ASSERT_TRUE(b.reacher);
  EXPECT_DEATH(b.reacher->reach("soundbank.owl"), "needs do not declare");
  EXPECT_DEATH(b.reacher->reach("who"), "needs do not declare");
  EXPECT_DEATH(b.reacher->reach("soundbank.cuck"), "needs do not declare");
#endif
}

}  // namespace
}  // namespace hideaway::test
