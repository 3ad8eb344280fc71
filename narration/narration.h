#pragma once
// The narration subsystem: each page's button, narration clip and lit text.
//
//   pages.h             NarrationPage: the nine pages' step, unlight and last frames; the
//                       bank and button frames; narrNN and soundNN names
//   narration_button.h  NarrationButton (narrbutton): playNarration on `butt`'s press
//   narration_clip.h    NarrationClip (blopper1_31..blopper9_39): lights the page's words
//                       one by one with its voice, then rests the bank
//   narration_text.h    NarrationText (narrtext01..09): rests where it is sent, takes no
//                       touches; textLayerNeeds(), what megatext_60 must hold
//
// How a page is narrated, and how to change a page's words or voice: docs/narration.md.

namespace hideaway {

class Registry;

void registerNarration(Registry& r);

}  // namespace hideaway
