#pragma once
// The mixer: voices of decoded sounds summed into 48 kHz stereo. One piece of code serves
// the real-time audio device and the offline renderer of the scenario runner.

#include <array>
#include <cstdint>
#include <vector>

#include "runtime/media.h"

namespace hideaway {

inline constexpr int kMixRate = 48000;

// Volume 0..1 and pan -1 (left) .. 1 (right). Pans beyond that are kept as given;
// only gains() clamps them.
struct SoundTransform {
  double volume = 1;
  double pan = 0;
};

struct Gains {
  double left = 1, right = 1;
  Gains operator*(Gains o) const { return {left * o.left, right * o.right}; }
};

// Left and right gains of a transform: a pan toward one side attenuates the other.
Gains gains(SoundTransform t);

// The stretch of a sound that a voice plays: sample frames `first` (included) to `end` (not), at
// the mixer's rate. The whole sound by default; an end past the sound's own stops there.
struct SoundPart {
  std::int64_t first = 0;
  std::int64_t end = -1;  // -1: the sound's end
  bool whole() const { return first == 0 && end < 0; }
  bool operator==(const SoundPart&) const = default;
};

struct VoiceId {
  std::uint32_t index = 0;  // 0 is no voice
  std::uint32_t generation = 0;
  explicit operator bool() const { return index != 0; }
};

// One change of the voices as the mixer's owner made it: what a second mixer needs to play the
// same voices elsewhere (the web page's audio thread).
struct VoiceChange {
  enum Kind : std::uint8_t { Start, Seek, SetGains, Stop };
  Kind kind = Start;
  VoiceId voice;
  const SoundData* sound = nullptr;  // Start
  std::int64_t offset = 0;           // Start, Seek
  bool loop = false;                 // Start
  Gains gains;                       // Start, SetGains
  SoundPart part;                    // Start
};

class Mixer {
 public:
  static constexpr int kVoices = 64;
  static constexpr int kRampFrames = 96;  // 2 ms: gain changes ramp so nothing clicks
  // The sum's gain on its way out: two voices at full scale at once reach full scale and no
  // further, so two voices that meet (two characters talking together) never clip.
  static constexpr double kHeadroom = 0.5;

  // Starts `sound` at sample frame `offset`; a null id when all voices are busy. With a part,
  // the voice plays only that stretch of the sound, `offset` counted from its first frame, a
  // loop wrapping back to it; a part that ends before the sound does fades out over the ramp
  // before its end, so a cut between two words does not click.
  VoiceId start(const SoundData* sound, std::int64_t offset, bool loop, Gains g,
                SoundPart part = {});
  void seek(VoiceId v, std::int64_t offset);  // `offset` from the part's first frame
  void setGains(VoiceId v, Gains g);
  // Ramps the voice out and frees it.
  void stop(VoiceId v);
  bool active(VoiceId v) const;
  // True while the voice still has samples to play (a finished one-shot is silent).
  bool sounding(VoiceId v) const;
  int activeVoices() const;
  // Whether a voice, one ramping out included, still reads `sound`'s samples.
  bool plays(const SoundData* sound) const;
  // From now on every change that takes effect is also appended to `changes`; null: none are.
  void recordChanges(std::vector<VoiceChange>* changes) { changes_ = changes; }

  // Adds `frames` stereo frames of all voices into `out` (interleaved L R), times kHeadroom,
  // clipped to 16 bits.
  void render(std::int16_t* out, int frames);
  // The same into floats in -1..1 (the device path).
  void render(float* out, int frames);

 private:
  struct Voice {
    const SoundData* sound = nullptr;
    std::int64_t position = 0;  // in the sound's frames
    std::int64_t first = 0;     // the part played: [first, end)
    std::int64_t end = 0;
    std::int64_t fadeAt = 0;    // from here the gains head for 0 (end, for a whole sound)
    bool loop = false;
    bool stopping = false;
    std::uint32_t generation = 0;
    double left = 0, right = 0;              // current gains
    double targetLeft = 0, targetRight = 0;  // gains the ramp heads for
  };
  static std::int64_t place(const Voice& v, std::int64_t offset);
  Voice* find(VoiceId v);
  const Voice* find(VoiceId v) const;
  template <class Out>
  void mix(Out* out, int frames);

  std::array<Voice, kVoices + 1> voices_{};  // slot 0 unused so that a zero id is null
  std::vector<VoiceChange>* changes_ = nullptr;
};

}  // namespace hideaway
