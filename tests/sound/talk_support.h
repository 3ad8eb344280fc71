#pragma once
// A stage for one talk clip of content/talk.json, placed under the owner chain that its
// definition reaches:
//
//   root > soundbank > the book's voice clips (bedmonster, stairmonster, monstertalk, mommy)
//   root > nest (great-grandparent: ballface)
//            > walker (grandparent: labels "hop01", "hop02"; confetti, head2, kabuki1,
//                      kabuki2, mouthclone, each of these holders with a mirror `mouth`)
//                > head (parent: the `bow` field; kabuki1, kabuki2 with a mirror `mouth`)
//                    > mouth (the talk clip)
//
// Every holder's `mouth` is of the talk clip's mirror class (when it has one); only those
// that the row names may move. ballface, confetti and the walker rest stopped on frame 1.

#include <memory>
#include <string>
#include <vector>

#include "runtime/runtime.h"
#include "sound/talk_clip.h"
#include "support/fixture_book.h"

namespace hideaway::test {

// A class of content/ with a "talk" behaviour, and the class of its mirror mouths (the
// "mirrorMouth" class with the same line ends), or empty.
struct TalkClass {
  std::string className;
  std::string mirrorClass;
};
const std::vector<TalkClass>& talkClasses();
// The classes of content/ with a "talkLips" behaviour.
const std::vector<std::string>& talkLipsClasses();
// The definition a class's "talk" or "mirrorMouth" behaviour gives, read as the registry reads it.
TalkClipDef talkDef(const std::string& className);

inline constexpr const char* kTalkPath = "nest.walker.head.mouth";
// Every mirror holder's mouth in the fixture.
const std::vector<std::string>& mirrorPaths();

struct TalkStage {
  // Without owners the talk clip stands alone under the root (`mouth`): nothing above it to
  // reach. Every draw gives `u` from the start on (a clip may draw on its frame 1).
  explicit TalkStage(const std::string& talkClass, double u = 1, bool withOwners = true);

  ClipRef at(const std::string& path) { return stage->root().path(path); }
  ClipRef mouth() { return at(talkPath); }
  ClipRef voice(const std::string& name) { return at("soundbank." + name); }
  void fix(double u) { stage->random().fix(u); }
  void ticks(int n) {
    for (int i = 0; i < n; ++i) stage->tick();
  }
  // Ticks until the talk clip shows `frame` (at most `limit` ticks); false if it never does.
  bool until(int frame, int limit = 6000);
  int bow();
  int dice() { return mouth().as<TalkClip>()->dice(); }

  const TalkClipDef row;
  std::string mirrorClass;
  std::string talkPath;
  FixtureBook fb;
  std::unique_ptr<Stage> stage;
  // What each mirror saw of the talk clip's frame when it landed on a line, by path.
  std::vector<std::pair<std::string, int>> mirrorLandings;
};

}  // namespace hideaway::test
