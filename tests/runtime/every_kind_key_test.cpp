// A key that every kind accepts (Registry::addKeyOfEveryKind): what it attaches runs for each
// clip of a class beside the kind's own behaviour, what it needs is checked with the class, and
// a class whose behaviour object lacks the key gets nothing from it.
#include <gtest/gtest.h>

#include <stdexcept>

#include "runtime/kind_params.h"
#include "support/fixture_book.h"

namespace hideaway::test {
namespace {

struct Seen {
  std::vector<std::string> log;
};

// A kind "plain" whose behaviour notes its frame 1; the key "onStop" here is a test's own: it
// notes each clip it is attached to and needs the child its object names.
Registry registry(Seen& seen) {
  Registry r;
  r.addKind("plain", [&seen](KindParams&) {
    return Registry::Bound{Needs{}, [&seen](ClipRef self) {
                             auto b = std::make_unique<ScriptedBehaviour>(self);
                             b->script(1, [&seen, self] {
                               seen.log.push_back("plain " + std::string(self.name()));
                             });
                             return b;
                           }};
  });
  r.addKeyOfEveryKind("onStop", [&seen](KindParams& p, const Book&) {
    KindParams o = p.object("onStop");
    Registry::Attached a;
    a.needs.children = {o.textRequired("child")};
    o.done();
    a.attach = [&seen](ClipRef self) { seen.log.push_back("attached " + std::string(self.name())); };
    return a;
  });
  return r;
}

void book(FixtureBook& fb, const std::string& withKey) {
  fb.symbol("root");
  fb.symbol("holder");
  fb.symbol("leaf");
  fb.symbol("other");
  fb.child("holder", "k", "leaf");
  fb.child("root", "h1", "holder");
  fb.child("root", "h2", "holder");
  fb.child("root", "o", "other");
  fb.behaviour("holder", R"({"kind": "plain", "onStop": {"child": ")" + withKey + R"("}})");
  fb.behaviour("other", R"({"kind": "plain"})");
  fb.finish();
}

TEST(EveryKindKey, AttachesBesideTheKindsBehaviourToEachClipOfTheClass) {
  Seen seen;
  Registry r = registry(seen);
  FixtureBook fb;
  book(fb, "k");
  r.check(fb.book());
  Stage stage(fb.book(), r.factory());
  stage.start();
  // Attached as each clip is made; the kind's frame 1 runs after, parents first.
  EXPECT_EQ(seen.log, (std::vector<std::string>{"attached h1", "attached h2", "plain h1",
                                                "plain h2", "plain o"}));
}

TEST(EveryKindKey, WhatItNeedsIsCheckedWithTheClass) {
  Seen seen;
  Registry r = registry(seen);
  FixtureBook fb;
  book(fb, "nothere");
  try {
    r.check(fb.book());
    ADD_FAILURE() << "the load passed";
  } catch (const ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("missing child 'nothere'"), std::string::npos) << e.what();
  }
}

TEST(EveryKindKey, OnlyAKeyTheContentListsCanBeEntered) {
  Registry r;
  EXPECT_THROW(r.addKeyOfEveryKind("onTap", [](KindParams&, const Book&) {
    return Registry::Attached{};
  }), std::logic_error);
}

}  // namespace
}  // namespace hideaway::test
