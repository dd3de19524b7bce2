#pragma once
// A sound as the game synthesises it: interleaved 16-bit stereo PCM at 44,100 Hz.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct AudioClip {
  static constexpr int kSampleRate = 44100;
  static constexpr int kChannels = 2;

  std::string name;
  std::vector<int16_t> samples;  // left, right, left, right, ...

  size_t FrameCount() const { return samples.size() / kChannels; }
  float Length() const { return static_cast<float>(FrameCount()) / kSampleRate; }
};

}  // namespace engine
