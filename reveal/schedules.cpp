// The twelve nests' frame schedules: frames, then the actions each runs, in order.
#include <algorithm>

#include "reveal/schedule.h"

namespace hideaway {

namespace {

// Each entry gives the class name, the voice target, the open and close sounds, then the rows.
// Shared clips and hushes are built once above the entry that uses them.
std::vector<Schedule> makeSchedules() {
  // A level divided by N reaches 1 on frame N, which is where the rows below hand over to a
  // constant 1 or soon after.
  const Level f50 = perFrame(50), f100 = perFrame(100), f300 = perFrame(300);
  const Level f3by20 = perFrame(20, 3);  // (f - 3) / 20

  // Bed: the voice is the bank's `bedmonster`; the mouth lives in the follower `bedmonster`.
  const auto bedHush = hush({halt(inBank("bedmonster")),
                             halt(besideNest("bedmonster.monster.face.mouth"))});
  // The rising level is 0.01 on frame 3 and 1 on frame 300, so the constant from 301 joins it
  // without a jump. Frames 394 and 395 set no volume and leave the last one standing.
  Schedule bed{"panel3arrow_116", inBank("bedmonster"), "bed", "bedclose", {
      {1, 1, {reset({halt(inBank("bedmonster"))})}},
      {2, 2, {bedHush, volume(0), openStart()}},
      {3, 5, {bedHush, volume(f300), openStart()}},
      {6, 199, {volume(f300)}},
      {200, 300, {volume(f300), closeStart()}},
      {301, 393, {volume(1), closeStart()}},
      {394, 395, {closeStart()}},
  }};

  const ClipAt chairMouth = inNest("monster.head.mouth");
  // (f - 3) / 20 gives 0.05 on frame 4 and 1 on frame 23, level with the constant that follows.
  // The mouth serves as voice target, reset clip and talk clip alike; the reset puts it back on
  // frame 1, which a talk start requires.
  Schedule chair{"chairnest_267", chairMouth, "newspaper", "newspaperclose", {
      {1, 1, {reset({rest(chairMouth)})}},
      {2, 3, {volume(0), openStart()}},
      {4, 5, {volume(f3by20), openStart()}},
      {6, 23, {volume(f3by20)}},
      {24, 25, {volume(1), closeStart()}},
      {26, 27, {closeStart()}},
      {28, 39, {talkStart(chairMouth)}},
  }};

  // Both heads' mouths are quieted, though only the first is the voice target.
  const auto closetHush = hush({rest(inNest("monster.head.mouth")),
                                rest(inNest("monster.head2.mouth"))});
  // The level runs from 0.08 on frame 4 to 0.98 on frame 49, then holds at 1. No row from 6 to 60
  // starts a sound.
  Schedule closet{"closetdoornest_242", inNest("monster.head.mouth"), "closet", "closetclose", {
      {1, 1, {reset()}},
      {2, 3, {closetHush, volume(0), openStart()}},
      {4, 5, {closetHush, volume(f50), openStart()}},
      {6, 49, {volume(f50)}},
      {50, 60, {volume(1)}},
      {61, 70, {volume(1), closeStart()}},
      {71, 92, {closeStart()}},
  }};

  // The three drawers differ only in their open sound; all close with `chestclose`.
  auto drawer = [&](const char* cls, const char* open) {
    const auto drawerHush = hush({halt(inNest("monster.mouth"))});
    // Open and close starts can share a row because they want opposite drag flags, 1 and 0, so at
    // most one of them acts on a given frame. The level gets to 0.95 on frame 22 before the
    // constant 1.
    return Schedule{cls, inNest("monster.mouth"), open, "chestclose", {
        {1, 1, {reset()}},
        {2, 3, {drawerHush, volume(0), openStart(), closeStart()}},
        {4, 5, {drawerHush, volume(f3by20), openStart(), closeStart()}},
        {6, 22, {volume(f3by20)}},
        {23, 25, {volume(1)}},
    }};
  };

  const auto plantHush = hush({rest(inNest("monster.head.mouth"))});
  // The sound starts lie the other way round from the bed's: the close sound on the low frames 11
  // to 14, the open sound on 42 to 53. Frames 66 to 99 have no row, yet the act on frame 100 makes
  // lastFrame() 100, so the nest must be that long.
  Schedule flowerpot{"flowerpotnest_325", inNest("monster.head.mouth"), "plant", "plantclose", {
      {1, 1, {reset()}},
      {2, 3, {plantHush, volume(0)}},
      {4, 6, {plantHush, volume(f50)}},
      {7, 10, {volume(f50)}},
      {11, 14, {volume(f50), closeStart()}},
      {15, 41, {volume(f50)}},
      {42, 49, {volume(f50), openStart()}},
      {50, 53, {volume(1), openStart()}},
      {54, 65, {volume(1)}},
      {100, 100, {act(inNest("monster"))}},  // the monster's act
  }};

  const ClipAt doorMouth = inNest("head.head.mouth.mouth");
  // The only schedule that sets the ambient bed. Its level is held at 0.1 on frames 5 to 10, goes
  // on with 0.11 on frame 11 and reaches 1 on frame 100, while the voice is already at 1 from
  // frame 50. The body takes the head's frame on frame 2 alone.
  Schedule frontDoor{"frontdoornest_211", doorMouth, "door", "doorclose", {
      {1, 1, {reset({rest(doorMouth), rest(inNest("head.head.mouthclone.mouth"))})}},
      {2, 2, {volume(0), openStart(), closeStart(), follow(inNest("body"), inNest("head"))}},
      {3, 3, {volume(0), openStart(), closeStart()}},
      {4, 4, {volume(f50), openStart(), closeStart()}},
      {5, 5, {volume(f50), ambient(0.1), openStart(), closeStart()}},
      {6, 10, {volume(f50), ambient(0.1)}},
      {11, 48, {volume(f50), ambient(f100)}},
      {49, 49, {volume(f50), talkStart(doorMouth), ambient(f100)}},
      {50, 74, {volume(1), talkStart(doorMouth), ambient(f100)}},
      {75, 100, {ambient(f100)}},
  }};

  const ClipAt ballMouth = inNest("monster.head.mouth");
  // The voice is a bank clip while the mouth is in the nest, so the reset deals with each: the
  // mouth returns to frame 1, ready for the talk start on 70 to 81, and the voice halts where it
  // is.
  Schedule ball{"monsterballnest_428", inBank("monstertalk"), "ball", "ballclose", {
      {1, 1, {reset({rest(ballMouth), halt(inBank("monstertalk"))})}},
      {2, 3, {volume(0), openStart()}},
      {4, 5, {volume(f50), openStart()}},
      {6, 49, {volume(f50)}},
      {50, 65, {volume(1), closeStart()}},
      {66, 69, {closeStart()}},
      {70, 81, {talkStart(ballMouth), closeStart()}},
      {82, 95, {closeStart()}},
  }};

  const auto dogHush = hush({rest(inNest("monster.mouth"))});
  // The close sound can start in two stretches, 11 to 14 and 200 to 364. Passing through the
  // second while it is still under way does not restart it, since a start needs the sound on frame
  // 1.
  Schedule fireplace{"panel9monster_356", inNest("monster.mouth"), "dog", "dogclose", {
      {1, 1, {reset()}},
      {2, 2, {dogHush, volume(0), openStart()}},
      {3, 5, {dogHush, volume(f300), openStart()}},
      {6, 10, {volume(f300)}},
      {11, 14, {volume(f300), closeStart()}},
      {15, 199, {volume(f300)}},
      {200, 299, {volume(f300), closeStart()}},
      {300, 364, {volume(1), closeStart()}},
  }};

  // The rug shares the bed's sounds.
  const auto bunnyHush = hush({rest(inNest("bunny.body.mouth"))});
  // Frame 6 has a row of its own because the hush lasts one frame longer than the open start.
  // Frames 96 to 99 have no row, and the act on frame 100 sets the length the nest needs.
  Schedule rug{"rug3duhnest_308", inNest("bunny.body.mouth"), "bed", "bedclose", {
      {1, 1, {reset()}},
      {2, 3, {bunnyHush, volume(0), openStart()}},
      {4, 5, {bunnyHush, volume(f50), openStart()}},
      {6, 6, {bunnyHush, volume(f50)}},
      {7, 49, {volume(f50)}},
      {50, 71, {volume(1)}},
      {72, 95, {closeStart()}},
      {100, 100, {act(inNest("bunny"))}},  // the bunny's act
  }};

  // The stairs close with the drawers' `chestclose`.
  const auto stairsHush = hush({halt(inBank("stairmonster")), halt(inNest("monster.head.mouth"))});
  // Here the hush outlasts the sound starts by three frames, up to frame 8. It halts the bank
  // voice and the mouth where they stand instead of sending them to frame 1. The level climbs from
  // 0.04 on frame 4 to 0.99 on frame 99.
  Schedule stairs{"stairsnest_289", inBank("stairmonster"), "stairs", "chestclose", {
      {1, 1, {reset({halt(inBank("stairmonster"))})}},
      {2, 3, {stairsHush, volume(0), openStart(), closeStart()}},
      {4, 5, {stairsHush, volume(f100), openStart(), closeStart()}},
      {6, 8, {stairsHush, volume(f100)}},
      {9, 99, {volume(f100)}},
      {100, 125, {volume(1)}},
  }};

  return {bed,
          chair,
          closet,
          drawer("drawer01_132", "chest"),
          drawer("drawer02_167", "chest2"),
          drawer("drawer03_153", "chest3"),
          flowerpot,
          frontDoor,
          ball,
          fireplace,
          rug,
          stairs};
}

}  // namespace

const std::vector<Schedule>& schedules() {
  // Built on the first call and const from then on, so the pointers scheduleOf() gives out stay
  // valid.
  static const std::vector<Schedule> all = makeSchedules();
  return all;
}

// Needs an exact match and returns null for a class without a schedule, so callers must test the
// result.
const Schedule* scheduleOf(std::string_view className) {
  for (const Schedule& s : schedules())
    if (s.className == className) return &s;
  return nullptr;
}

int Schedule::lastFrame() const {
  int last = 1;
  for (const Row& r : rows) last = std::max(last, r.to);
  return last;
}

namespace {
template <class Fn>
void forEachClip(const Schedule& s, Fn&& fn) {
  fn(s.voice);
  for (const Row& r : s.rows)
    for (const Action& a : r.actions) {
      for (const Quiet& q : a.quiet) fn(q.clip);
      if (!a.clip.path.empty()) fn(a.clip);
      if (!a.leader.path.empty()) fn(a.leader);
    }
}

void addOnce(std::vector<std::string>& to, const std::string& s) {
  if (std::find(to.begin(), to.end(), s) == to.end()) to.push_back(s);
}
}  // namespace

Needs Schedule::nestNeeds() const {
  Needs n;
  // A drawer names "monster.mouth" three times, as voice and in two hush rows, but the list holds
  // it once.
  forEachClip(*this, [&](const ClipAt& c) {
    if (c.from == ClipAt::From::Nest) addOnce(n.children, c.path);
  });
  n.frames = lastFrame();
  return n;
}

std::vector<std::string> Schedule::besidePaths() const {
  std::vector<std::string> paths;
  // Among the schedules above only the bed's yields a path here, the mouth in its hush.
  forEachClip(*this, [&](const ClipAt& c) {
    if (c.from == ClipAt::From::Beside) addOnce(paths, c.path);
  });
  return paths;
}

std::vector<std::string> Schedule::bankNames() const {
  // For the bed this ends as "bed", "bedclose", "bedmonster": the sounds first, then bank clips as
  // they are met.
  std::vector<std::string> names{open, close};
  forEachClip(*this, [&](const ClipAt& c) {
    if (c.from == ClipAt::From::Bank) addOnce(names, c.path);
  });
  // The front door names no bank clip, so its list is "door", "doorclose" and the "forest" added
  // here.
  for (const Row& r : rows)
    for (const Action& a : r.actions)
      if (a.kind == Action::Kind::Ambient) addOnce(names, "forest");
  return names;
}

}  // namespace hideaway
