/*
 * Drives the SDL backend through opening, music, effects, volume and closing, and checks what it
 * reports as playing rather than any sound. Short generated tones serve as clips, and the fixture
 * selects SDL's dummy driver before a test opens a device. The later tests cover a backend that
 * was never opened, one whose driver does not exist, and one reached through the game's static
 * Audio interface.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/audio/SdlMixerBackend.h"
#include "engine/log/Log.h"
#include "support/LogRecorder.h"

namespace {

using engine::AudioClip;
using engine::SdlMixerBackend;

// Builds a stereo sine: each frame pushes the same value twice, left and right, so half a second
// gives kSampleRate / 2 frames and kSampleRate samples.
AudioClip Tone(const std::string& name, float seconds, float hz) {
  AudioClip clip{name, {}};
  const int frames = static_cast<int>(seconds * AudioClip::kSampleRate);
  for (int i = 0; i < frames; ++i) {
    // The peak of 8000 stays well inside the 32767 that int16_t can hold, so the cast cannot
    // overflow.
    const auto v = static_cast<int16_t>(8000 * std::sin(2 * M_PI * hz * i / AudioClip::kSampleRate));
    clip.samples.push_back(v);
    clip.samples.push_back(v);
  }
  return clip;
}

class SdlMixer : public ::testing::Test {
 protected:
  // Tests never make real noise, however they are started.
  void SetUp() override { ::setenv("SDL_AUDIODRIVER", "dummy", 1); }
};

TEST_F(SdlMixer, OpensOnTheDummyDriverAndPlaysMusicAndEffects) {
  SdlMixerBackend backend;
  ASSERT_TRUE(backend.Open());
  // Opening an open backend again reports success.
  EXPECT_TRUE(backend.Open());

  backend.PlayMusic(Tone("bg", 1.0f, 220), true);
  EXPECT_TRUE(backend.IsMusicPlaying());
  // Music on its reserved channel survives effects filling every other one, and more.
  for (int i = 0; i < SdlMixerBackend::kChannelCount + 4; ++i) backend.PlayEffect(Tone("bite", 0.5f, 880), false);
  EXPECT_TRUE(backend.IsEffectPlaying());
  EXPECT_TRUE(backend.IsMusicPlaying());

  backend.StopEffects();
  EXPECT_FALSE(backend.IsEffectPlaying());
  EXPECT_TRUE(backend.IsMusicPlaying());

  backend.SetMusicVolume(0.5f);
  // Mute silences without stopping: the track started next must still count as playing.
  backend.Mute(true);
  // A new track replaces the old one from its start; a clip destroyed after the call keeps playing.
  backend.PlayMusic(Tone("bg2", 0.5f, 330), true);
  EXPECT_TRUE(backend.IsMusicPlaying());
  // A shared clip is kept, not copied, and plays on after the caller lets go of it.
  auto shared = std::make_shared<const AudioClip>(Tone("bg3", 0.5f, 440));
  // Watches the clip without owning it, so expired() tells when the backend has dropped its own
  // reference.
  std::weak_ptr<const AudioClip> watch = shared;
  backend.PlayMusicShared(shared, true);
  shared.reset();
  EXPECT_TRUE(backend.IsMusicPlaying());
  EXPECT_FALSE(watch.expired());
  // One sample is only half a stereo frame, so there is nothing to play, yet the call still ends
  // the track before it.
  backend.PlayMusicShared(std::make_shared<const AudioClip>(AudioClip{"odd", {1}}), true);
  EXPECT_FALSE(backend.IsMusicPlaying());
  EXPECT_TRUE(watch.expired()) << "the replaced track lets go of its clip";
  backend.PlayMusic(Tone("bg2", 0.5f, 330), true);
  backend.StopMusic();
  EXPECT_FALSE(backend.IsMusicPlaying());
  backend.Close();
  EXPECT_FALSE(backend.IsOpen());
}

TEST_F(SdlMixer, EmptyClipsAndAClosedBackendPlayNothing) {
  SdlMixerBackend backend;
  backend.PlayMusic(Tone("bg", 0.1f, 220), true);
  EXPECT_FALSE(backend.IsMusicPlaying());
  ASSERT_TRUE(backend.Open());
  AudioClip oddSamples{"odd", {1}};
  backend.PlayMusic(AudioClip{"empty", {}}, true);
  backend.PlayEffect(oddSamples, false);
  EXPECT_FALSE(backend.IsMusicPlaying());
  EXPECT_FALSE(backend.IsEffectPlaying());
}

// The driver name set here does not carry over: SetUp puts the dummy driver back before the next
// test of this fixture.
TEST_F(SdlMixer, WithoutADeviceWarnsOnceAndStaysSilent) {
  ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  LogRecorder log;
  SdlMixerBackend backend;
  EXPECT_FALSE(backend.Open());
  // The second failure must add no warning, which is why exactly one is counted below.
  EXPECT_FALSE(backend.Open());
  backend.PlayMusic(Tone("bg", 0.1f, 220), true);
  backend.PlayEffect(Tone("bite", 0.1f, 880), false);
  backend.SetEffectsVolume(0.5f);
  EXPECT_FALSE(backend.IsMusicPlaying());
  EXPECT_FALSE(backend.IsEffectPlaying());
  EXPECT_EQ(log.Lines(engine::LogLevel::Warning).size(), 1u);
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

TEST_F(SdlMixer, ServesAsTheGamesBackend) {
  engine::Audio::SetBackend(std::make_unique<SdlMixerBackend>());
  // Nothing here calls Open, so SetBackend has to have opened the backend it was given.
  ASSERT_TRUE(engine::Audio::Backend().IsOpen());
  auto& music = engine::Audio::Music();
  music.SetClip(std::make_shared<AudioClip>(Tone("bg", 0.5f, 220)));
  music.SetLoop(true);
  music.Play();
  EXPECT_TRUE(music.IsPlaying());
  engine::Audio::Shutdown();
  EXPECT_FALSE(music.IsPlaying());
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
  music.SetClip(nullptr);
}

}  // namespace
