// Every page narrated through the real book: a press on the page's button at its stop, then
// tick by tick the words light on the frames the voice speaks them (content/story.json, which
// the voices are made from), the text unlights, the button shows played and the bank rests.
#include <gtest/gtest.h>

#include "narration/narration_run.h"

namespace hideaway::test {
namespace {

// Frame f of a narration clip is entered on the (f - 1)-th tick after the press.
std::vector<Trace::Change> expectedText(const StoryPage& p) {
  std::vector<Trace::Change> out;
  for (std::size_t k = 0; k < p.steps.size(); ++k) out.push_back({p.steps[k] - 1, int(k) + 2});
  out.push_back({p.last - 2, 1});  // the unlight frame, the second-last
  return out;
}

TEST(NarrationPages, EachPageLightsItsWordsWithItsVoiceThenUnlightsAndRestsTheBank) {
  NarrationRun run;
  for (const StoryPage& p : story()) {
    SCOPED_TRACE("page " + std::to_string(p.page));
    run.toStop(p.page + 1);
    ASSERT_EQ(run.field("", "blopper"), p.page + 2);
    ASSERT_EQ(run.bank().frame(), kBankRest);

    run.pressButton(p.page);
    EXPECT_EQ(run.bank().frame(), p.page + 2) << "the press moves the bank at once";
    EXPECT_EQ(run.button(p.page).frame(), kButtonPlaying);
    ClipRef clip = run.bank().child("blopper" + std::to_string(p.page));
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip.frame(), 1);
    EXPECT_TRUE(clip.playing());

    Trace t = follow(run, p.page);
    EXPECT_EQ(t.bankFrame, p.page + 2);
    EXPECT_EQ(t.text, expectedText(p));
    EXPECT_EQ(t.end, p.last - 1) << "a narration lasts (last frame - 1) ticks";
    EXPECT_EQ(t.button, (std::vector<Trace::Change>{{p.last - 1, kButtonPlayed}}));
    EXPECT_FALSE(clip) << "resting the bank removed the narration clip";
    EXPECT_EQ(run.text(p.page).frame(), 1);
    EXPECT_FALSE(run.text(p.page).playing()) << "the text rests where it was sent";

    run.ticks(30);
    EXPECT_EQ(run.bank().frame(), kBankRest) << "nothing moves the bank again";
    EXPECT_EQ(run.text(p.page).frame(), 1);
  }
}

// Page 2 as its voice times it in the story: word k lit on the (step - 1)-th tick after the
// press, none on the (last - 2)-th, the narration over on the (last - 1)-th.
TEST(NarrationPages, PageTwoLightsEachWordOnTheTickItsStepSays) {
  NarrationRun run;
  run.toStop(3);
  run.pressButton(2);
  Trace t = follow(run, 2);
  const StoryPage& two = story()[1];
  ASSERT_EQ(two.page, 2);
  std::vector<Trace::Change> lit;
  for (std::size_t k = 0; k < two.steps.size(); ++k) lit.push_back({two.steps[k] - 1, int(k) + 2});
  lit.push_back({two.last - 2, 1});
  EXPECT_EQ(t.text, lit);
  EXPECT_EQ(t.end, two.last - 1);
}

TEST(NarrationPages, EachPagesWordsAndButtonStandOnScreenAtItsStopAndNoOtherPagesDo) {
  // A wide screen shows the most of the neighbouring stops: stage x -171 to 1195.
  DeviceInfo wide = BookRun::defaultDevice();
  wide.screen = wide.fullScreen = {1136, 640};
  for (DeviceInfo device : {BookRun::defaultDevice(), wide}) {
    NarrationRun run(device);
    const double left = run.field("", "farLeft"), right = run.field("", "farRight");
    SCOPED_TRACE("visible " + std::to_string(left) + " to " + std::to_string(right));
    for (int stop = 2; stop <= int(story().size()) + 1; ++stop) {
      run.toStop(stop);
      for (const StoryPage& p : story()) {
        for (ClipRef c : {run.text(p.page), run.button(p.page)}) {
          ASSERT_TRUE(c);
          Rect r = run.stage.bounds(*c.get());
          Point a = c.toStage({r.x, r.y}), b = c.toStage({r.x + r.width, r.y + r.height});
          SCOPED_TRACE(std::string(c.name()) + " at stop " + std::to_string(stop));
          if (p.page + 1 == stop) {
            EXPECT_GE(a.x, 0);
            EXPECT_LE(b.x, 1024);
            EXPECT_GE(a.y, 0);
            EXPECT_LE(b.y, 768);
            if (c == run.text(p.page)) {
              // The words take no touches: a finger on them reaches what lies below.
              ClipRef hit = run.stage.hitTest({(a.x + b.x) / 2, (a.y + b.y) / 2});
              EXPECT_FALSE(hit == c || hit == c.parent()) << "taken by " << hit.name();
            }
          } else {
            EXPECT_TRUE(b.x <= left || a.x >= right) << a.x << " to " << b.x;
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace hideaway::test
