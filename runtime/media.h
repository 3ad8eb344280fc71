#pragma once
// Pictures, bitmaps and sounds: the content's media, loaded once (sounds decoded when first
// played).
//
// The media interface. Measuring and rasterising pictures differ by build, and each build links
// one implementation of them: runtime/media.cpp natively (librsvg and cairo), web/media_web.cpp
// for the browser and node, where the page draws the SVG itself. Decoding sounds is the same
// code everywhere (runtime/ogg.cpp, stb_vorbis), so that every build mixes the same samples.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "runtime/geometry.h"
#include "runtime/picture_check.h"

namespace hideaway {

// An SVG picture of the content, made by its name; drawn on demand.
struct Picture {
  std::string name;
  std::string file;
  std::string svg;  // the document's bytes
  Size size;        // intrinsic size in design units
  PictureFacts facts;  // from the check at load
};

// Shared RGBA pixels, straight (not premultiplied) alpha, laid out as 0xAARRGGBB words.
struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // empty where the front end keeps the pixels (the web)
  const Picture* source = nullptr;    // the picture drawn into it, for such front ends
  double scale = 1;                   // pixels per design unit it was drawn at
  std::size_t bytes() const { return pixels.size() * sizeof(std::uint32_t); }
};
using BitmapPtr = std::shared_ptr<const Bitmap>;

// Rasterises pictures with librsvg and cairo; counts its draws for the cache's checks.
class Rasteriser {
 public:
  // A rasteriser that only measures: its bitmaps of pictures have the size, the source and the
  // scale a draw gives, and no pixels, for a front end that shows them from their picture at
  // its own scale (the window; the web build's bitmaps are all so). What cannot be drawn is
  // the same transparent 1x1 bitmap with its pixel either way.
  void measureOnly(bool on) { measureOnly_ = on; }
  bool measuresOnly() const { return measureOnly_; }
  // A new transparent bitmap of the picture's size times `scale`, the picture painted at its
  // origin. Never null; a picture that fails to render gives a transparent bitmap.
  BitmapPtr draw(const Picture& picture, double scale = 1.0);
  // A new transparent `width` x `height` bitmap with the picture painted under `m` (design units
  // to the bitmap's pixels): a turned or leaning picture drawn upright in its own box.
  BitmapPtr draw(const Picture& picture, const Affine& m, int width, int height);
  std::size_t draws() const { return draws_; }
  // A draw made for this rasteriser's owner on another thread (runtime/draw_ahead.h), counted
  // here when its bitmap is taken, so that each picture counts once whoever drew it.
  void countDraw() { ++draws_; }

 private:
  std::size_t draws_ = 0;
  bool measureOnly_ = false;
};

// Reads an SVG's intrinsic size; false when librsvg cannot parse it.
bool measureSvg(const std::string& svg, Size& size, std::string& error);

// A whole sound decoded to 16-bit samples at the mixer's rate, interleaved.
struct SoundData {
  std::string file;
  int channels = 1;           // 1 or 2
  std::int64_t frames = 0;    // sample frames
  std::vector<std::int16_t> samples;
};

// Decodes an Ogg Vorbis file; the rate must be the mixer's. On failure returns false and says
// why. (runtime/ogg.cpp, in every build.)
bool decodeOgg(const std::string& path, int rate, SoundData& out, std::string& error);

// What checking an Ogg Vorbis file, without decoding it, found.
struct OggCheck {
  int channels = 0;
  // Its first samples decode and its claimed length is within the limit, so that decoding the
  // rest later cannot fail but for a stream that lies about its length. Otherwise only a whole
  // decode can tell whether the sound is good.
  bool deferrable = false;
};

// Reads the headers, the first packets and the last page: a file that is no Ogg Vorbis, or not
// at `rate` in mono or stereo, fails with the message decodeOgg would give.
bool checkOgg(const std::string& path, int rate, OggCheck& out, std::string& error);

// A sound of the book: checked when the book loads, decoded once when its samples are first
// asked for, from its file, found again inside the content folder as the loader found it. Any
// thread may ask: the first decodes, one asking meanwhile waits for that decode, and from then
// on all read the same samples, which never change. (runtime/sound_once.cpp)
class Sound {
 public:
  // A sound to decode later: RELATIVE inside the folder DIR (named SHOWNDIR in messages),
  // shown as FILE in messages.
  Sound(std::string file, std::filesystem::path dir, std::string shownDir, std::string relative,
        int rate, int channels);
  // A sound decoded already.
  explicit Sound(SoundData decoded);
  Sound(const Sound&) = delete;
  Sound& operator=(const Sound&) = delete;

  const std::string& file() const { return file_; }
  int channels() const { return channels_; }
  // The whole sound, decoded now if it was not yet. A decode that fails (the checks at load
  // leave a file changed since, a stream that lies about its length, or memory running out)
  // leaves the sound silent, with no frames, and says so in one line on stderr.
  const SoundData& data() const;
  bool decoded() const { return ready_.load(std::memory_order_acquire); }
  // Frees the samples of a sound decoded from its file, for a front end short of memory; the
  // next data() decodes them again (the same samples). False, and nothing freed, for a sound
  // with no file behind it or none decoded. Only while nothing reads the samples: no voice plays
  // them and no other thread may call data().
  bool release() const;
  // A sound whose bytes come after the book opens (a page streams them in): until arrive() it
  // has no frames and nothing is decoded, so a play of it is silent and tried again. arrive()
  // takes the channels the checks found, and the samples when they had to decode them whole.
  void awaitBytes() { awaiting_.store(true, std::memory_order_release); }
  void arrive(int channels, SoundData* decoded);
  bool awaiting() const { return awaiting_.load(std::memory_order_acquire); }

 private:
  void decode() const;

  std::string file_;
  std::filesystem::path dir_;
  std::string shownDir_;
  std::string relative_;
  int rate_ = 0;
  int channels_ = 1;
  mutable std::mutex mutex_;  // held while decoding
  mutable std::atomic<bool> ready_{false};
  std::atomic<bool> awaiting_{false};
  mutable SoundData data_;  // written once, before ready_
};

}  // namespace hideaway
