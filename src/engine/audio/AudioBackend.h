#pragma once
// Where the two players' sound goes. One music voice (a new track replaces the old one) and
// any number of overlapping effect voices. Backends copy what they need from a clip, so the
// caller may drop the clip while it still plays. Volumes are 0..1; Mute silences everything
// without forgetting the volumes.

#include <memory>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  // False when no sound can be played; every other call then does nothing, harmlessly.
  virtual bool Open() = 0;
  virtual void Close() = 0;
  // Starts closing and may let the device finish on a thread of its own, so that leaving the
  // game can take the rest down meanwhile; Close() completes it. Nothing plays in between.
  virtual void BeginClose() { Close(); }
  virtual bool IsOpen() const = 0;

  // Starts from the beginning, replacing whatever music was playing.
  virtual void PlayMusic(const AudioClip& clip, bool loop) = 0;
  // The same for a clip the caller shares: a backend may keep a reference instead of a copy
  // (the music loop is megabytes).
  virtual void PlayMusicShared(const std::shared_ptr<const AudioClip>& clip, bool loop) { PlayMusic(*clip, loop); }
  virtual void StopMusic() = 0;
  virtual bool IsMusicPlaying() const = 0;

  virtual void PlayEffect(const AudioClip& clip, bool loop) = 0;
  virtual void StopEffects() = 0;
  virtual bool IsEffectPlaying() const = 0;

  virtual void SetMusicVolume(float volume) = 0;
  virtual void SetEffectsVolume(float volume) = 0;
  virtual void Mute(bool muted) = 0;
  // Holds every voice, music included, where it is; resuming goes on from there.
  virtual void Pause(bool paused) = 0;
};

}  // namespace engine
