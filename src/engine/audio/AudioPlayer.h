#pragma once
// One of the game's two sound players: the music player (one track at a time) or the
// effects player. Play() starts the player's clip from the beginning; on the effects player
// it also cuts off the effects that were playing, while PlayOneShot() plays over them.
// A muted player keeps playing silently, so unmuting music resumes where it is.

#include <memory>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioBackend;

class AudioPlayer {
 public:
  enum class Role { Music, Effects };

  AudioPlayer(AudioBackend& backend, Role role);

  // Moves to another backend (the old one may be gone) and gives it this player's volume.
  void SetBackend(AudioBackend& backend);
  Role GetRole() const { return _role; }

  void SetClip(std::shared_ptr<const AudioClip> clip) { _clip = std::move(clip); }
  const std::shared_ptr<const AudioClip>& GetClip() const { return _clip; }
  void SetLoop(bool loop) { _loop = loop; }
  bool GetLoop() const { return _loop; }
  // Clamped to 0..1.
  void SetVolume(float volume);
  float GetVolume() const { return _volume; }
  void SetMute(bool mute);
  bool IsMuted() const { return _mute; }

  // Nothing happens without a clip.
  void Play();
  void Stop();
  void PlayOneShot(const AudioClip& clip);
  bool IsPlaying() const;

 private:
  void ApplyVolume();

  AudioBackend* _backend;
  Role _role;
  std::shared_ptr<const AudioClip> _clip;
  bool _loop = false;
  float _volume = 1.0f;
  bool _mute = false;
};

}  // namespace engine
