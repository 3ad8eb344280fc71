#pragma once
// The narration subsystem: each page's button, narration clip and lit text.
//
//   pages.h             NarrationPage: a page's step, unlight and last frames, read from its
//                       narration clip's "behaviour" (kind "narration"); the bank and button
//                       frames; narrNN and soundNN names
//   narration_button.h  NarrationButton (narrbutton): playNarration on `butt`'s press
//   narration_clip.h    NarrationClip (kind "narration"): lights the page's words
//                       one by one with its voice, then rests the bank
//   narration_text.h    NarrationText (kind "narrationText"): rests where it is sent, takes
//                       no touches itself (its words do)
//   spoken_word.h       SpokenWord: one word said at a time, none during a reading
//   narration_word.h    NarrationWord (kind "narrationWord"): a page's word K; a tap says its
//                       part of the page's voice and lights it
//   picture_word.h      PictureWord (kind "pictureWord"): a named thing; a tap shows its word
//                       above it and says it
//
// How a page is narrated, and how to change a page's words or voice: docs/narration.md.

namespace hideaway {

class Registry;

void registerNarration(Registry& r);

}  // namespace hideaway
