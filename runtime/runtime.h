#pragma once
// The clip runtime, contents page. Behaviours include this one header.
//
//   geometry.h   Point, Size, Rect, Affine, Transform
//   symbol.h     Symbol (a content class), Placement (a timeline child), keyframes, labels
//   media.h      Picture (SVG), Bitmap (shared RGBA), Rasteriser, Sound (decoded on first
//                use) and SoundData, decoding
//   book.h       Book (a loaded content folder), loadBook, LoadOptions (a check's collector),
//                checkLateSound, ContentError (with its hint), soundsByReach
//   limits.h     every bound on what comes from outside (content, media, scripts)
//   picture_check.h  the check of every picture at load: what the art may hold
//   content_keys.h   every key a content file may write
//   content_files.h  files found only inside the folder; names and messages made one line
//   content_problems.h  ContentProblems: every problem of a check, errors and warnings, each
//                once; attemptPart, the step past a problem
//   near_names.h     "did you mean ...?": the known name nearest a wrong one
//   clip_ref.h   ClipRef: the handle behaviours act through (timeline, transform, input, tree)
//   events.h     InputEvent (touch begin/end/out, press, tap), KeyEvent, AppEvent, InputCall
//                (an input call made on the stage, as a recorder sees it)
//   behaviour.h  Behaviour: frame scripts, exposed fields, tick handlers, listeners
//   mixer.h      SoundTransform, gains, Mixer (48 kHz voices, ramps)
//   device.h     DeviceInfo, RandomSource (u in (0, 1]), RenderQuality
//   stage.h      Stage: the tick, input dispatch, sound update, services
//   stop_news.h  StopNews: a page stop entered and left, announced through the stage to the
//                clips that listen (Stage::announceStop, Stage::listenStops)
//   book_memory.h   BookMemory: the few named numbers a book keeps between runs
//   bitmap_cache.h  BitmapCache: pictures drawn once by name, shown by shared bitmap nodes
//   draw_ahead.h    DrawAhead: pictures drawn on a thread before they are needed (the cache's)
//   registry.h   Needs, Registry: class names bound to behaviours, checked at load
//   dotted_path.h  walkPath: "a.b.c" and "^", one segment at a time
//   wav.h        writing the offline mix as a WAV file

#include "runtime/behaviour.h"
#include "runtime/bitmap_cache.h"
#include "runtime/book.h"
#include "runtime/book_memory.h"
#include "runtime/clip_ref.h"
#include "runtime/device.h"
#include "runtime/dotted_path.h"
#include "runtime/events.h"
#include "runtime/geometry.h"
#include "runtime/media.h"
#include "runtime/mixer.h"
#include "runtime/registry.h"
#include "runtime/stage.h"
#include "runtime/stop_news.h"
#include "runtime/symbol.h"
