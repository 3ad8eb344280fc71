// The mute toggle and the lifecycle handlers of the real root.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "support/real_book.h"

namespace hideaway::test {
namespace {

// Takes the book's default device and changes only its architecture string, so any difference
// between runs comes from that string.
DeviceInfo onArch(std::string arch) {
  DeviceInfo d = BookRun::defaultDevice();
  d.arch = std::move(arch);
  return d;
}

// The display frame is muteAll + 1: flag 0 shows frame 1 and flag 1 shows frame 2. Four presses go
// round twice, so a toggle that only worked once would fail.
TEST(MuteToggle, EachPressFlipsTheFlagAndTheDisplay) {
  BookRun run;
  run.untilLayout();
  ASSERT_EQ(run.at("soundtoggle").frame(), 1);
  struct Step { int muteAll, toggleFrame; };
  const Step steps[] = {{1, 2}, {0, 1}, {1, 2}, {0, 1}};
  for (const Step& s : steps) {
    run.press("soundbutt");
    EXPECT_EQ(run.field("", "muteAll"), s.muteAll);
    EXPECT_EQ(run.at("soundtoggle").frame(), s.toggleFrame);
    EXPECT_FALSE(run.at("soundtoggle").playing());
    run.ticks(3);
    EXPECT_EQ(run.at("soundtoggle").frame(), s.toggleFrame) << "the display does not advance";
    // The toggle silences nothing by itself.
    EXPECT_EQ(run.stage.globalSound.volume, 1);
  }
}

using Event = std::function<void(Stage&)>;
const Event deactivate = [](Stage& s) { s.deactivate(); };
const Event activate = [](Stage& s) { s.activate(); };
const Event back = [](Stage& s) { s.key(Key::Back); };
const Event other = [](Stage& s) { s.key(Key::Other); };

// One run of events, applied in order to a fresh book whose global volume starts at 1. That is why
// a lone "other key" expects 1: it must leave the volume as it was.
struct Sequence {
  const char* name;
  std::vector<Event> events;
  double armVolume;  // the global volume after them on "ARM"
};

// Shared by the ARM test and the test of other architectures; the latter ignores armVolume.
const std::vector<Sequence>& sequences() {
  static const std::vector<Sequence> all = {
      {"deactivate", {deactivate}, 0},
      {"deactivate, activate", {deactivate, activate}, 1},
      {"back", {back}, 0},
      {"back twice", {back, back}, 0},
      {"back, activate", {back, activate}, 1},
      {"other key", {other}, 1},
      {"deactivate, other key", {deactivate, other}, 0},
      {"activate, deactivate", {activate, deactivate}, 0},
  };
  return all;
}

TEST(Lifecycle, ArmHandlersSetTheGlobalSound) {
  for (const Sequence& seq : sequences()) {
    SCOPED_TRACE(seq.name);
    BookRun run(onArch("ARM"));
    run.untilLayout();
    // No tick runs between the events or before the checks, so each handler has to act within the
    // call itself.
    for (const Event& e : seq.events) e(run.stage);
    EXPECT_EQ(run.stage.globalSound.volume, seq.armVolume);
    EXPECT_EQ(run.stage.globalSound.pan, 0);
  }
}

// The architecture must match "ARM" exactly: lower case, a longer name and an empty string all
// count as other.
TEST(Lifecycle, OtherArchitecturesRegisterNothing) {
  for (const char* arch : {"x86_64", "arm", "ARM64", ""}) {
    for (const Sequence& seq : sequences()) {
      SCOPED_TRACE(std::string(arch) + ": " + seq.name);
      BookRun run(onArch(arch));
      run.untilLayout();
      // The volume alone could not show a handler at work after "deactivate, activate", which ends
      // at 1 again. The pan of 0.25 would, since the ARM handlers leave it at 0.
      run.stage.globalSound = {1, 0.25};  // nothing may reset it either
      for (const Event& e : seq.events) e(run.stage);
      EXPECT_EQ(run.stage.globalSound.volume, 1);
      EXPECT_EQ(run.stage.globalSound.pan, 0.25);
    }
  }
}

// The handlers exist from the waiting frame 13 on, not before.
TEST(Lifecycle, RegisteredOnTheWaitingFrame) {
  BookRun run(onArch("ARM"));
  // The root starts on frame 1, so 11 ticks bring it to frame 12, one short of registration.
  run.ticks(11);
  ASSERT_EQ(run.stage.root().frame(), 12);
  run.stage.deactivate();
  EXPECT_EQ(run.stage.globalSound.volume, 1);
  run.ticks(1);
  ASSERT_EQ(run.stage.root().frame(), 13);
  run.stage.deactivate();
  EXPECT_EQ(run.stage.globalSound.volume, 0);
  run.stage.activate();
  EXPECT_EQ(run.stage.globalSound.volume, 1);
}

// Mute and the global volume are independent: activation brings the volume back while muted,
// and the toggle works while the volume is 0.
TEST(Lifecycle, MuteAndGlobalVolumeAreIndependent) {
  BookRun run(onArch("ARM"));
  run.untilLayout();
  run.press("soundbutt");
  run.stage.deactivate();
  run.stage.activate();
  EXPECT_EQ(run.stage.globalSound.volume, 1);
  EXPECT_EQ(run.field("", "muteAll"), 1);
  // Back silences the global sound while muted; the press after it must clear muteAll without
  // raising the volume from 0.
  run.stage.key(Key::Back);
  run.press("soundbutt");
  EXPECT_EQ(run.field("", "muteAll"), 0);
  EXPECT_EQ(run.at("soundtoggle").frame(), 1);
  EXPECT_EQ(run.stage.globalSound.volume, 0);
}

}  // namespace
}  // namespace hideaway::test
