#pragma once
// A backend that plays nothing and records its recent calls, for tests and headless runs.
// Music counts as playing from PlayMusic until StopMusic; effects end at once unless looped.
// The record is bounded, so a headless run of a day of game time stays the size it started.

#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class NullAudioBackend : public AudioBackend {
 public:
  bool Open() override;
  void Close() override;
  bool IsOpen() const override { return _open; }

  void PlayMusic(const AudioClip& clip, bool loop) override;
  void StopMusic() override;
  bool IsMusicPlaying() const override { return _musicPlaying; }

  void PlayEffect(const AudioClip& clip, bool loop) override;
  void StopEffects() override;
  bool IsEffectPlaying() const override { return _effectLooping; }

  void SetMusicVolume(float volume) override;
  void SetEffectsVolume(float volume) override;
  void Mute(bool muted) override;
  void Pause(bool paused) override;

  // The oldest calls go once kHistory more have come; at least the last kHistory are kept.
  static constexpr size_t kHistory = 1000;

  // The recent calls in order, such as "PlayMusic bg loop", "PlayEffect bite", "StopMusic",
  // "SetMusicVolume 0.5", "Mute on", "Pause on".
  const std::vector<std::string>& Calls() const { return _calls; }
  // Names of the recently started clips, music and effects alike, in order.
  const std::vector<std::string>& PlayedClips() const { return _played; }
  void ClearCalls();

  float MusicVolume() const { return _musicVolume; }
  float EffectsVolume() const { return _effectsVolume; }
  bool IsMuted() const { return _muted; }
  bool IsPaused() const { return _paused; }

 private:
  void Record(std::string call);
  void RecordPlayed(const std::string& clip);

  std::vector<std::string> _calls;
  std::vector<std::string> _played;
  bool _open = false;
  bool _musicPlaying = false;
  bool _effectLooping = false;
  bool _muted = false;
  bool _paused = false;
  float _musicVolume = 1.0f;
  float _effectsVolume = 1.0f;
};

}  // namespace engine
