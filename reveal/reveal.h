#pragma once
// The reveal subsystem: furniture that follows the finger.
//
//   touch_handle.h   TouchHandle (kind "touchHandle": ball, closet, drawers): the handle
//                    holders (drag, release, the drawers' lock)
//   reveal_drive.h   RevealDrive: the drive `brain`, drag loop (divisor 5) and release loop
//                    (divisor 15), followers; signedTarget (truncate, then negate)
//   drive_members.h  DriveMember (kind "revealDrive"): axis, sign, maximum, followers
//   reveal_nest.h    RevealNest (kind "revealNest"): a nest rests on frame 1 and never plays
//                    by itself; with a "schedule", a ScheduledNest
//   schedule.h       a nest's frame schedule as data: rows of frames and their actions (Reset,
//                    Hush, Volume, Open start, Close start, Talk start, Ambient, Act, Follow)
//   schedule_reader.h  the schedule as the content writes it (its own, or a shared one by name),
//                    read and checked into a Schedule
//   scheduled_nest.h ScheduledNest: the nest behaviour that runs its schedule
//   chest.h          Chest (kind "drawerChest"): `chestOpen`, the lock of the drawers it names
//
// How to add a piece of furniture: docs/reveal.md.

namespace hideaway {

class Registry;

// Enters the kinds of nests, drives, handle holders and chests into the registry (their classes
// say which in the content, content/reveal.json).
void registerReveal(Registry& r);

}  // namespace hideaway
