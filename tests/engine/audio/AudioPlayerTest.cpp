/*
 * Tests the music and effects players against a backend that makes no sound but records each call
 * as text. Players turn clip, loop, volume and mute settings into backend calls, so the tests set
 * a player up and then read the record or the volumes that arrived. The last test covers the
 * global audio object, whose settings must survive a change of backend.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/audio/NullAudioBackend.h"

namespace {

using engine::AudioClip;
using engine::AudioPlayer;
using engine::NullAudioBackend;
using Calls = std::vector<std::string>;

std::shared_ptr<const AudioClip> Clip(const std::string& name) {
  // One sample rate's worth of silent samples, which is half a second, since each stereo frame
  // takes two samples.
  return std::make_shared<AudioClip>(AudioClip{name, std::vector<int16_t>(AudioClip::kSampleRate, 0)});
}

class Players : public ::testing::Test {
 protected:
  // Declared before the players that are given it, so it is there when they are built and outlives
  // them.
  NullAudioBackend backend;
  AudioPlayer music{backend, AudioPlayer::Role::Music};
  AudioPlayer effects{backend, AudioPlayer::Role::Effects};
};

TEST(AudioClip, LengthCountsStereoFrames) {
  AudioClip clip{"half", std::vector<int16_t>(AudioClip::kSampleRate, 0)};
  EXPECT_EQ(clip.FrameCount(), static_cast<size_t>(AudioClip::kSampleRate / 2));
  EXPECT_FLOAT_EQ(clip.Length(), 0.5f);
}

TEST_F(Players, BackendRecordsPlaysInOrder) {
  music.SetClip(Clip("bg"));
  music.SetLoop(true);
  music.Play();
  effects.SetClip(Clip("bite"));
  effects.Play();
  effects.PlayOneShot(*Clip("click"));
  music.Stop();
  EXPECT_EQ(backend.PlayedClips(), (Calls{"bg", "bite", "click"}));
  // `Play` on the effects player first stops the effects already sounding, while `PlayOneShot`
  // adds to them. That is why only `bite` follows a stop.
  EXPECT_EQ(backend.Calls(),
            (Calls{"PlayMusic bg loop", "StopEffects", "PlayEffect bite", "PlayEffect click", "StopMusic"}));
  EXPECT_FALSE(music.IsPlaying());
}

// A headless run plays effects for hours; the record keeps the recent calls, not all of them.
TEST_F(Players, BackendKeepsABoundedRecentHistory) {
  // Many times the limit, with a remainder, so the record has been trimmed repeatedly and the run
  // does not end on an exact multiple.
  constexpr size_t kPlays = 10 * NullAudioBackend::kHistory + 7;
  for (size_t i = 0; i < kPlays; ++i) backend.PlayEffect(AudioClip{"bite" + std::to_string(i), {}}, false);
  ASSERT_GE(backend.Calls().size(), NullAudioBackend::kHistory);
  EXPECT_LT(backend.Calls().size(), 2 * NullAudioBackend::kHistory);
  EXPECT_LT(backend.PlayedClips().size(), 2 * NullAudioBackend::kHistory);
  // The newest calls, in order and without a gap.
  for (size_t back = 1; back <= NullAudioBackend::kHistory; ++back) {
    // Counting back from the end, 1 is the newest call, numbered `kPlays - 1` because the
    // numbering starts at zero.
    ASSERT_EQ(backend.Calls()[backend.Calls().size() - back], "PlayEffect bite" + std::to_string(kPlays - back));
    ASSERT_EQ(backend.PlayedClips()[backend.PlayedClips().size() - back], "bite" + std::to_string(kPlays - back));
  }
}

TEST_F(Players, PlayWithoutAClipDoesNothing) {
  music.Play();
  effects.Play();
  EXPECT_TRUE(backend.PlayedClips().empty());
  EXPECT_FALSE(music.IsPlaying());
}

TEST_F(Players, MuteSilencesOnlyItsOwnPlayerAndKeepsTheVolume) {
  music.SetVolume(0.6f);
  effects.SetVolume(2.0f);
  // A volume above 1 is cut to 1.
  EXPECT_FLOAT_EQ(effects.GetVolume(), 1.0f);
  music.SetMute(true);
  EXPECT_FLOAT_EQ(backend.MusicVolume(), 0.0f);
  EXPECT_FLOAT_EQ(backend.EffectsVolume(), 1.0f);

  // Volume changes while muted are remembered, not heard.
  music.SetVolume(0.4f);
  EXPECT_FLOAT_EQ(backend.MusicVolume(), 0.0f);
  music.SetClip(Clip("bg"));
  music.Play();
  EXPECT_TRUE(music.IsPlaying());

  music.SetMute(false);
  // Unmuting brings back the 0.4 set while muted, not the 0.6 from before.
  EXPECT_FLOAT_EQ(backend.MusicVolume(), 0.4f);
  EXPECT_TRUE(music.IsPlaying());
}

TEST(Audio, SwappingTheBackendKeepsPlayerSettingsAndClosesTheOldOne) {
  auto first = std::make_unique<NullAudioBackend>();
  // Ownership moves to the audio object below, so this plain pointer may be used only until the
  // backend is replaced.
  auto* firstRaw = first.get();
  engine::Audio::SetBackend(std::move(first));
  engine::Audio::Music().SetVolume(0.25f);
  engine::Audio::Effects().SetMute(true);
  engine::Audio::Mute(true);
  EXPECT_TRUE(firstRaw->IsMuted());

  auto second = std::make_unique<NullAudioBackend>();
  auto* secondRaw = second.get();
  engine::Audio::SetBackend(std::move(second));
  EXPECT_EQ(&engine::Audio::Backend(), secondRaw);
  EXPECT_TRUE(secondRaw->IsOpen());
  // The new backend was never given these values by the test. They are handed over during the
  // swap.
  EXPECT_FLOAT_EQ(secondRaw->MusicVolume(), 0.25f);
  EXPECT_FLOAT_EQ(secondRaw->EffectsVolume(), 0.0f);
  EXPECT_TRUE(secondRaw->IsMuted());

  engine::Audio::Effects().SetMute(false);
  engine::Audio::Mute(false);
  engine::Audio::Effects().PlayOneShot(*Clip("bite"));
  EXPECT_EQ(secondRaw->PlayedClips(), (Calls{"bite"}));
  engine::Audio::Shutdown();
  EXPECT_NE(&engine::Audio::Backend(), secondRaw);
}

}  // namespace
