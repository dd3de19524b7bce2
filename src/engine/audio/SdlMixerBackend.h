#pragma once
// Sound through SDL2_mixer: 44,100 Hz stereo, music as a chunk looping on a reserved
// channel (so a synthesised loop joins seamlessly, which Mix_Music streaming does not
// promise for raw PCM), effects on the remaining channels. When no audio device opens, one
// warning is logged and the backend stays silent.

#include <memory>
#include <thread>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine {

class SdlMixerBackend : public AudioBackend {
 public:
  static constexpr int kChannelCount = 16;
  static constexpr int kMusicChannel = 0;
  static constexpr int kBufferFrames = 256;

  SdlMixerBackend();
  ~SdlMixerBackend() override;
  SdlMixerBackend(const SdlMixerBackend&) = delete;
  SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

  bool Open() override;
  void Close() override;
  // SDL lets the device drain two buffers as it closes; that wait happens on a worker.
  void BeginClose() override;
  bool IsOpen() const override { return _open; }

  void PlayMusic(const AudioClip& clip, bool loop) override;
  void PlayMusicShared(const std::shared_ptr<const AudioClip>& clip, bool loop) override;
  void StopMusic() override;
  bool IsMusicPlaying() const override;

  void PlayEffect(const AudioClip& clip, bool loop) override;
  void StopEffects() override;
  bool IsEffectPlaying() const override;

  void SetMusicVolume(float volume) override;
  void SetEffectsVolume(float volume) override;
  void Mute(bool muted) override;
  void Pause(bool paused) override;

 private:
  // A chunk and the PCM it points into (its own copy, or a shared clip); the chunk does not
  // own its samples.
  struct Voice {
    std::vector<int16_t> samples;
    std::shared_ptr<const AudioClip> shared;
    Mix_Chunk* chunk = nullptr;
  };

  static std::unique_ptr<Voice> MakeVoice(const AudioClip& clip, std::shared_ptr<const AudioClip> shared = nullptr);
  void StartMusic(std::unique_ptr<Voice> voice, const AudioClip& clip, bool loop);
  void Release(int channel);
  void ApplyVolumes();

  bool _open = false;
  bool _openFailed = false;
  bool _muted = false;
  float _musicVolume = 1.0f;
  float _effectsVolume = 1.0f;
  std::vector<std::unique_ptr<Voice>> _voices;
  std::thread _closing;  // the device closing after BeginClose, joined by Close
};

}  // namespace engine
