#pragma once
// The front end over SDL, contents page. Only this folder talks to SDL; it translates SDL to
// runtime calls and draws what the tree holds, knowing no class of the book. The rules that
// need no SDL are kept apart, in files that reach no SDL header, and the web page's front end
// (web/) uses the same ones:
//   tick_motion.h   positions placed between the last two ticks, for drawing only
//   culling.h       what a frame draws (on the target) and gets ready (near the view)
//   pointers.h      the mouse and fingers as touch points: 0, then the smallest free from 1
//   text_layout.h   a text's words placed, the margin for the lit word's marker
//   view.h          the stage scaled to the window's height and centred (farLeft/farRight)
//
// On SDL:
//   window.h        the window's shape (--device, --window, --fullscreen) and DeviceInfo
//   fixed_step.h    24 ticks a second on a fixed step, a few ticks of catch-up after a stall
//   input_map.h     mouse, fingers, window and app events, keys -> Stage calls
//   audio_device.h  the SDL audio device pulling the mixer, and its lock around stage calls
//   event_script.h  --events FILE: real SDL events queued at given ticks (tests)
//   recorded_input.h  one input the stage took, as a runner line; played again on a stage
//   recording.h     --record and --replay files: the header, reading one checked, writing one
//   input_recorder.h  the window's input since it opened, kept and written as it comes
//   input_replay.h  inputs played into a stage at their ticks (--replay, a reload)
//   file_watch.h    --watch: the content folder's changes, a burst as one (inotify)
//   book_reload.h   --watch: a change loaded again, pictures in place or the input replayed
//   banner.h        the problem's one line over the book
//   drawer.h        the clip tree onto an SDL_Renderer: quads, alpha, masks, smoothing; a
//                   frame written down first and not drawn again when nothing changed
//   draw_command.h  one draw of a frame's list
//   compositor.h    the software renderer's frames composited here: bands, threads, masks
//   damage.h        where a frame's draws differ from the last one's
//   pixels.h        premultiplied pixel arithmetic, two channels a word
//   pixel_rows.h    rows of those pixels blended, four at a time
//   alpha_runs.h    a picture's rows as runs of clear, opaque and mixed pixels
//   textures.h      picture textures at the window's scale, one texture per Bitmap
//   raster_worker.h the thread that rasterises pictures ahead of need
//   closing.h       Escape and SIGTERM close the window whatever a drawing thread is doing
//   sound_warmer.h  the thread that decodes the sounds soon after the book opens
//   frame_stats.h   --frame-stats: draw times as shares of the frame, CPU per second
//   text.h          text clips with SDL2_ttf (text_layout.h's layout), the book's font
//   canvas.h        the software renderer into memory: shots, the tour, tests, benchmarks
//   png.h           frames to PNG files and back
//   tour.h          --tour DIR: the steps of content/tour.scn as numbered PNG frames and a WAV
//   scenario.h      the headless runner (--script); clip_query.h its paths; options.h
//   script_syntax.h the words, numbers and command tables of --script and --events lines

#include <functional>

#include "app/frame_stats.h"
#include "app/options.h"
#include "app/scenario.h"
#include "app/tour.h"

namespace hideaway {

// Looks at the window's loop from outside (the idle benchmark, the window's tests): called after
// every pass of the loop, under the audio lock, with the stage shown (after a reload under
// --watch, the new one) and the frames presented so far; the loop ends when it returns false.
using LoopWatch = std::function<bool(Stage& stage, long presents)>;

// The book in a window in real time; the exit code (0 when the window is closed or the watch
// ends the loop).
int runWindow(const Options& options, const LoopWatch& watch = {});
// Draws frames for the runner's "shot" at the stage's device screen size, with the drawer the
// window uses, on the software renderer in memory: no display is needed. Each draw's time goes
// into `stats` when there is one.
Scenario::Shooter frameShooter(FrameStats* stats = nullptr);

}  // namespace hideaway
