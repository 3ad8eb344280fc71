// The audio callback's cost per buffer as a share of the buffer's duration (the device's
// 256 frames, 5.3 ms at 48 kHz). Goal: below 0.05. Measured with 8 voices playing, as when ambient loops,
// a voice and a furniture sound overlap, and with every voice of the mixer busy.
#include <benchmark/benchmark.h>

#include <chrono>

#include <cmath>
#include <vector>

#include "app/audio_device.h"

namespace {

using namespace hideaway;

SoundData tone(int channels) {
  SoundData s;
  s.channels = channels;
  s.frames = kMixRate * 2;
  s.samples.resize(std::size_t(s.frames) * channels);
  for (std::size_t i = 0; i < s.samples.size(); ++i)
    s.samples[i] = std::int16_t(8000 * std::sin(double(i) * 0.05));
  return s;
}

void callback(benchmark::State& state) {
  SoundData mono = tone(1), stereo = tone(2);
  Mixer mixer;
  for (int v = 0; v < state.range(0); ++v)
    mixer.start(v % 2 ? &mono : &stereo, v * 1000, true, {0.5, 0.4});
  std::vector<float> buffer(AudioDevice::kBufferFrames * 2);
  const int bytes = int(buffer.size() * sizeof(float));
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    AudioDevice::fill(&mixer, reinterpret_cast<Uint8*>(buffer.data()), bytes);
    benchmark::DoNotOptimize(buffer.data());
  }
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double bufferSeconds = double(AudioDevice::kBufferFrames) / kMixRate;
  state.counters["buffer_ratio"] = seconds / double(state.iterations()) / bufferSeconds;
}
BENCHMARK(callback)->Arg(8)->Arg(Mixer::kVoices)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
