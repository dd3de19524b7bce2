/*
 * Measures the synthesised music and effects as raw 16-bit samples, without playing them. A table
 * pairs a name with a getter, so one loop covers all the clips; the effects test picks from it by
 * index, so the order of its rows matters. Samples are interleaved stereo, two entries to a frame.
 * The last test renders the music again and holds it against the shared copy.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "art/SoundSynth.h"

namespace {

using art::Pcm;
using art::SoundSynth;

struct Clip {
  const char* name;
  const Pcm& (*get)();
};

const Clip kClips[] = {{"music", SoundSynth::Music}, {"bite", SoundSynth::Bite}, {"click", SoundSynth::Click}};

TEST(SoundSynth, ClipsAreLoudButNeverClip) {
  for (const Clip& clip : kClips) {
    SCOPED_TRACE(clip.name);
    const Pcm& pcm = clip.get();
    ASSERT_GT(pcm.Frames(), 1000u);
    EXPECT_EQ(pcm.samples.size() % 2, 0u);
    int peak = 0;
    double energy = 0;
    for (int16_t s : pcm.samples) {
      peak = std::max(peak, std::abs(static_cast<int>(s)));
      energy += static_cast<double>(s) * s;
    }
    EXPECT_LT(peak, 32767);
    // The bound truncates to 27851, while -1 dBFS is about 0.89 of full scale, near 29200, so a
    // slightly lower peak still passes.
    EXPECT_GT(peak, static_cast<int>(0.85 * 32767)) << "normalised to about -1 dBFS";
    EXPECT_GT(std::sqrt(energy / static_cast<double>(pcm.samples.size())), 500.0) << "not silent";
  }
}

TEST(SoundSynth, EffectsStartAndEndInSilence) {
  for (const Clip& clip : {kClips[1], kClips[2]}) {
    const Pcm& pcm = clip.get();
    EXPECT_LT(std::abs(pcm.samples.front()), 200) << clip.name;
    EXPECT_LT(std::abs(pcm.samples.back()), 200) << clip.name;
    EXPECT_LT(pcm.Seconds(), 0.5) << clip.name;
  }
}

TEST(SoundSynth, MusicIsAWholeNumberOfBarsOfAtLeastThirtySeconds) {
  const Pcm& music = SoundSynth::Music();
  EXPECT_GE(music.Seconds(), 30.0);
  // Four beats to a bar: the loop has to end exactly on a bar line or the rhythm would stumble at
  // each repeat.
  EXPECT_EQ(music.Frames(), static_cast<size_t>(SoundSynth::kBars) * 4 * SoundSynth::kFramesPerBeat);
  const double bpm = 60.0 * Pcm::kSampleRate / SoundSynth::kFramesPerBeat;
  EXPECT_NEAR(bpm, 110.0, 1.0);
}

TEST(SoundSynth, MusicLoopJoinsWithoutAClick) {
  const Pcm& music = SoundSynth::Music();
  const size_t frames = music.Frames();
  for (int channel = 0; channel < 2; ++channel) {
    auto at = [&](size_t frame) { return static_cast<double>(music.samples[frame * 2 + channel]); };
    double typical = 0;
    for (size_t i = 1; i < frames; ++i) typical += std::fabs(at(i) - at(i - 1));
    typical /= static_cast<double>(frames - 1);
    // The step a looping player makes from the last frame back to the first, judged against the
    // average step between neighbouring frames.
    const double seam = std::fabs(at(0) - at(frames - 1));
    EXPECT_LT(seam, 4 * typical + 1) << "channel " << channel;
    // The seam is not silence bought with a fade: the music is playing across it.
    double around = 0;
    for (size_t i = frames - 2000; i < frames; ++i) around += std::fabs(at(i));
    EXPECT_GT(around / 2000, 300.0) << "channel " << channel;
  }
}

TEST(SoundSynth, MakingTheMusicAfreshGivesTheSameLoopAndGivesUpWhenStopped) {
  std::optional<Pcm> fresh = SoundSynth::MakeMusic();
  ASSERT_TRUE(fresh.has_value());
  EXPECT_EQ(fresh->samples, SoundSynth::Music().samples);

  std::stop_source stop;
  stop.request_stop();
  // The stop is requested before the call, so the result must be empty rather than a partial loop.
  EXPECT_FALSE(SoundSynth::MakeMusic(stop.get_token()).has_value());
}

}  // namespace
