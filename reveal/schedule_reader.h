#pragma once
// Reads a nest's frame schedule (schedule.h) from its "behaviour" object: "schedule" is the
// schedule itself or the name of one in a file's "shared" section, and the nest's own "voice",
// "open" and "close", when written, take the place of the schedule's (three drawers share one
// schedule and differ in their open sound).
//
//   "schedule": {"voice": CLIP, "open": SOUND, "close": SOUND, "rows": [
//       {"frames": [FROM, TO] or FRAME, "do": [ACTION, ...]}, ...]}
//
//   CLIP    PATH below the nest | "beside:PATH" below its parent | "bank:NAME" in the sound bank
//   SOUND   a child of the sound bank
//   ACTION  "reset" | {"reset": [QUIET, ...]} | {"hush": [QUIET, ...]} | {"volume": LEVEL}
//           | "openStart" | "closeStart" | {"talkStart": CLIP} | {"ambient": LEVEL}
//           | {"act": CLIP} | {"follow": CLIP, "leader": CLIP}
//   QUIET   "rest CLIP" (to frame 1 and stop) | "halt CLIP" (stop on the frame it shows)
//   LEVEL   a number from 0 to 1 | "f/D" | "(f-A)/D" (f the frame entered, whole D >= 1, A >= 0)
//
// Rows run in frame order and none overlaps another. Every fault throws ContentError naming the
// file, the symbol and the key ("rows[2]: do[1]: \"dance\" is not an action ...").

namespace hideaway {

class KindParams;
struct Schedule;

Schedule readSchedule(KindParams& nest);

}  // namespace hideaway
