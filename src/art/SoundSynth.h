#pragma once
// The game's sound, synthesised: the background music loop and the two effects.
// Every clip is 44,100 Hz stereo, peaks near -1 dBFS and is the same on every run.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stop_token>
#include <vector>

namespace art {

struct Pcm {
  static constexpr int kSampleRate = 44100;
  static constexpr int kChannels = 2;
  std::vector<int16_t> samples;  // interleaved left, right

  size_t Frames() const { return samples.size() / kChannels; }
  double Seconds() const { return static_cast<double>(Frames()) / kSampleRate; }
};

class SoundSynth {
 public:
  // About 110 bpm, sixteen bars (about 35 s). The loop is seamless: the last frame runs on
  // into the first, with no fade at the seam, so the player can loop it as it is.
  // Made once per process on first use and kept; blocks while it is made (about 60 ms).
  static const Pcm& Music();
  // The same loop made afresh, for a caller that owns the copy and may give up on it: empty
  // when `stop` is requested before the loop is done (it notices within a few milliseconds).
  static std::optional<Pcm> MakeMusic(std::stop_token stop = {});
  // A short chomp: a downward pitch sweep over a noise click.
  static const Pcm& Bite();
  static const Pcm& Click();

  static constexpr int kFramesPerBeat = 24055;  // 110.0 bpm rounded to whole frames
  static constexpr int kBars = 16;
};

}  // namespace art
