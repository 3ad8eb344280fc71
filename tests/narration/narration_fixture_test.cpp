// The narration button on a small book: the press waits for the bank's resting frame, which
// in the real book comes before any button exists, and for a narration index to play.
#include <gtest/gtest.h>

#include "support/real_book.h"
#include "narration/narration_button.h"
#include "narration/narration_clip.h"
#include "narration/narration_text.h"
#include "support/fixture_book.h"

namespace hideaway::test {
namespace {

// root: soundbank (page 2's narration clip on frame 4), cam1.megatext with narr02 and sound02.
struct NarrationFixture {
  // Declared before the stage built on it: members are destroyed in reverse order, so the stage
  // goes first.
  FixtureBook book;
  // The bank frame a press should go to, the page number plus 2: page 2 gives 4, where blopper2 is
  // placed.
  int blopper = 4;
  std::unique_ptr<FixtureStage> run;

  explicit NarrationFixture(bool rootHasBlopper = true) {
    // The clip maker below refers to this page and can run after the constructor has returned,
    // when a press brings the bank to frame 4. The page must therefore live on in the table.
    const NarrationPage& page = narrationPages()[1];
    book.symbol("root");
    // Frame 2 is the rest and page p plays on frame p + 2, so nine pages take frames 3 to 11.
    book.symbol("bank", 11);
    book.symbol("cam");
    book.symbol("layer");
    book.symbol(page.textClass, page.words() + 1);
    book.symbol(page.clipClass, page.last);
    book.symbol("narrbutton", 3);
    book.symbol("narrbutt").button = true;
    book.box("narrbutt", 0, 0, 72, 72);
    book.child("root", "soundbank", "bank");
    book.child("root", "cam1", "cam");
    book.child("cam", "megatext", "layer");
    book.child("layer", "narr02", page.textClass);
    book.child("layer", "sound02", "narrbutton").keys[0].transform.x = 200;
    book.child("narrbutton", "butt", "narrbutt");
    book.child("bank", "blopper2", page.clipClass, 4, 4);
    book.finish();
    run = std::make_unique<FixtureStage>(
        book, std::map<std::string, Maker>{
                  {"root",
                   [this, rootHasBlopper](ClipRef self) -> std::unique_ptr<Behaviour> {
                     // This root has no StateRoot behaviour, so the button finds no narration
                     // index on it.
                     if (!rootHasBlopper) return std::make_unique<ScriptedBehaviour>(self);
                     auto b = std::make_unique<StateRoot>(self);
                     b->rootState().blopper = blopper;
                     return b;
                   }},
                  // The bank stands where the test puts it.
                  {"bank",
                   [](ClipRef self) {
                     auto b = std::make_unique<ScriptedBehaviour>(self);
                     b->script(1, [self]() mutable { self.stop(); });
                     return b;
                   }},
                  {"narrbutton", [](ClipRef self) { return std::make_unique<NarrationButton>(self); }},
                  {page.textClass, [](ClipRef self) { return std::make_unique<NarrationText>(self); }},
                  {page.clipClass,
                   [&page](ClipRef self) { return std::make_unique<NarrationClip>(self, page); }},
              });
    run->stage.start();
  }
  ClipRef bank() { return run->at("soundbank"); }
  ClipRef button() { return run->at("cam1.megatext.sound02"); }
  void press() {
    // The button's box is 72 units square and stands at x 200, so its centre is (200 + 36, 36).
    run->stage.touchBegin(1, {236, 36});
    run->stage.touchEnd(1);
  }
};

TEST(NarrationButton, APressStartsTheNarrationOnlyWhileTheBankRestsOnFrameTwo) {
  struct Case {
    const char* what;
    int bankFrame;
    bool rootHasBlopper;
    bool starts;
  };
  // Each of the first three cases breaks a single condition for starting, and the last meets them
  // all. Frame 7 would be page 5's narration.
  for (const Case& c : {Case{"the bank not yet at rest", 1, true, false},
                        Case{"another narration on the bank", 7, true, false},
                        Case{"no narration index on the root", 2, false, false},
                        Case{"the bank at rest", 2, true, true}}) {
    SCOPED_TRACE(c.what);
    NarrationFixture f(c.rootHasBlopper);
    f.bank().gotoAndStop(c.bankFrame);
    // Checked before the press, so that a wrong set-up is not taken for a press that was refused.
    ASSERT_EQ(f.bank().frame(), c.bankFrame);
    ASSERT_EQ(f.button().frame(), kButtonNew);
    f.press();
    // No tick is run after the press, so the press itself has to move the bank and the button.
    EXPECT_EQ(f.bank().frame(), c.starts ? 4 : c.bankFrame);
    EXPECT_EQ(f.button().frame(), c.starts ? kButtonPlaying : kButtonNew);
    // blopper2 is placed on frame 4 alone, so its presence shows that the bank's new frame was
    // really built.
    EXPECT_EQ(bool(f.bank().child("blopper2")), c.starts);
  }
}

}  // namespace
}  // namespace hideaway::test
