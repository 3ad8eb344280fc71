// The fifteen talk clips, one row each: how it starts, its dice frame, its N lines and their end
// frames, what an end frame does, its mirror mouths (paths from the talk clip) and its voice
// triggers. The content (talk.json) lays each clip's labels out to match: "talk01" after the
// dice frame, each further label after the end frame of the line before, and on the trigger
// frame where the row has one.
#include "sound/talk_clip.h"

#include <array>

namespace hideaway {

namespace {
using S = TalkStart;
using E = LineEnd;
using A = ShowStep::Act;

// monstersmouth_460 drives the clips above it: parent the sock head (`bow`), grandparent the
// child walker (`confetti`, "hop01", "hop02"), great-grandparent the monster ball nest
// (`ballface`).
constexpr std::array<ShowStep, 12> kBallShow{{
    {285, A::Confetti},
    {527, A::Bow},
    {671, A::Confetti},
    {910, A::Hop01},
    {920, A::Confetti},
    {1622, A::Hop02},
    {1637, A::Confetti},
    {1944, A::Bow},
    {2610, A::Hop01},
    {2615, A::Confetti},
    {2705, A::Hop02},
    {4375, A::Ballface},
}};

constexpr const char* kNone = nullptr;
constexpr std::array<const char*, 2> kNoMirrors{kNone, kNone};
constexpr std::array<const char*, 2> kParentKabuki{"^.kabuki1.mouth", "^.kabuki2.mouth"};
constexpr std::array<const char*, 2> kGrandparentKabuki{"^.^.kabuki1.mouth", "^.^.kabuki2.mouth"};
constexpr std::array<const char*, 2> kGrandparentHead2{"^.^.head2.mouth", kNone};
constexpr std::array<int, kMaxLines> kNoTriggers{};

//  class, reached as, start, dice, N, end frames, at an end, mirrors, mirrors first,
//  mirror class, voice, voice triggers, [idle jump, idle label, call label, show]
const std::array<TalkClipRow, 15> kRows{{
    {"bedmonstermouth_109", "bedmonster.monster.face.mouth", S::SelfStarting, 10, 4,
     {520, 1110, 1693, 2293}, E::Stop, kNoMirrors, false, kNone,
     "bedmonster", {11, 521, 1111, 1694}},
    {"bunnymouth_317", "bunny.body.mouth", S::SelfStarting, 10, 4,
     {286, 685, 1026, 1505}, E::Stop, kNoMirrors, false, kNone, kNone, kNoTriggers},
    {"catmouth_201", "cathead.head.mouth", S::Resting, 25, 3,
     {154, 289, 382}, E::FrameOne, kGrandparentHead2, false, "catmouthmirror", kNone, kNoTriggers},
    {"chest1monster1mouthsoundbank_152", "monster.mouth", S::SelfStarting, 1, 4,
     {127, 265, 457, 607}, E::Stop, kParentKabuki, false, "chest1monster1mouthmirror", kNone,
     kNoTriggers},
    {"chest1monster2mouthsoundbank_180", "monster.mouth", S::SelfStarting, 1, 4,
     {133, 304, 512, 686}, E::Stop, kParentKabuki, false, "chest1monster2mouthmirror", kNone,
     kNoTriggers},
    {"chest1monster3mouthsoundbank_166", "monster.mouth", S::SelfStarting, 1, 4,
     {139, 261, 426, 535}, E::Stop, kParentKabuki, false, "chest1monster3mouthmirror", kNone,
     kNoTriggers},
    {"closetmonstermouth_264", "monster.head.mouth", S::SelfStarting, 5, 4,
     {161, 299, 491, 713}, E::Stop, kGrandparentHead2, false, "closetmonstermouthmirror", kNone,
     kNoTriggers},
    {"dogmonstermouth_368", "monster.mouth", S::SelfStarting, 5, 4,
     {131, 269, 442, 674}, E::Stop, kNoMirrors, false, kNone, kNone, kNoTriggers},
    {"doormonstermouth_219", "head.head.mouth.mouth", S::Resting, 2, 4,
     {400, 642, 1085, 1608}, E::Stop, {"^.^.mouthclone.mouth", kNone}, true,
     "doormonstermouthclone", kNone, kNoTriggers},
    {"fishmouthcover_386", "fishmouth", S::IdleLoop, 99, 4,
     {224, 375, 490, 692}, E::IdleLoop, kNoMirrors, false, kNone, kNone, kNoTriggers,
     97, kNone, "talk"},
    {"mommonstersmouth_410", "mommy.head.mouth", S::IdleLoop, 0, 4,
     {563, 749, 1052, 1321}, E::IdleLoop, kNoMirrors, false, kNone,
     "mommy", {303, 566, 752, 1055}, 300, "loop1"},
    {"monstersmouth_460", "monster.head.mouth", S::Resting, 2, 5,
     {1133, 1737, 2251, 2770, 4637}, E::Stop, kNoMirrors, false, kNone,
     "monstertalk", {3, 1134, 1738, 2252, 2771}, 0, kNone, kNone, kBallShow},
    {"newspapermonstermouth_276", "monster.head.mouth", S::Resting, 2, 4,
     {313, 631, 1151, 1455}, E::Stop, kNoMirrors, false, kNone, kNone, kNoTriggers},
    {"plantmonstermouthsoundbank_349", "monster.head.mouth", S::SelfStarting, 10, 4,
     {337, 618, 855, 1162}, E::Stop, kGrandparentKabuki, false, "plantmonstermouthmirror", kNone,
     kNoTriggers},
    {"stairmonstermouth_300", "monster.head.mouth", S::Resting, 2, 4,
     {334, 577, 817, 1322}, E::Stop, kNoMirrors, false, kNone,
     "stairmonster", {3, 335, 578, 818}},
}};
}  // namespace

std::span<const TalkClipRow> talkClips() { return kRows; }

std::span<const char* const> talkLipsClasses() {
  static constexpr std::array<const char*, 8> kLips{
      "talklips_wide", "talklips_round", "talklips_fang", "talklips_grin",
      "talklips_small", "talklips_cat",  "talklips_fish", "talklips_bunny",
  };
  return kLips;
}

}  // namespace hideaway
