#pragma once
// The reading subsystem, contents page: how the book is read (the three modes chosen on the
// title page), where it was left (the continue offer), and the reader's keyboard.
//
//   reading_def.h     ReadingDef: the controls the modes press and their timings, from the
//                     content (kind "readingModes"); ReadMode 0 myself, 1 to me, 2 auto
//   reader_press.h    pressAsReader: a control pressed as a finger would press it
//   reading_modes.h   ReadingModes: the mode buttons, the keys, the continue offer, and on
//                     every tick the mode's own presses (speaker on arrival, forward after)
//
// The modes act only through what a reader could do: the speaker button and the arrows, once
// the camera has settled and no page is being read, so every rule of the book still holds.

namespace hideaway {

class Registry;

// Enters the "readingModes" kind into the book's registry.
void registerReading(Registry& r);

}  // namespace hideaway
