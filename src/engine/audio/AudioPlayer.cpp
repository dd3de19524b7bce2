/*
 * Routes one player's calls to the music or the effects half of a backend according to its role.
 * Clip, loop, volume and mute live in the player, and the volume is pushed again whenever volume,
 * mute or backend is set.
 */
#include "engine/audio/AudioPlayer.h"

#include <algorithm>

#include "engine/audio/AudioBackend.h"

namespace engine {

AudioPlayer::AudioPlayer(AudioBackend& backend, Role role) : _backend(&backend), _role(role) {}

void AudioPlayer::SetBackend(AudioBackend& backend) {
  _backend = &backend;
  ApplyVolume();
}

void AudioPlayer::SetVolume(float volume) {
  _volume = std::clamp(volume, 0.0f, 1.0f);
  ApplyVolume();
}

void AudioPlayer::SetMute(bool mute) {
  _mute = mute;
  ApplyVolume();
}

void AudioPlayer::ApplyVolume() {
  // Muting leaves _volume alone: a player at 0.5 sends 0 while muted and 0.5 again once unmuted.
  const float effective = _mute ? 0.0f : _volume;
  if (_role == Role::Music) {
    _backend->SetMusicVolume(effective);
  } else {
    _backend->SetEffectsVolume(effective);
  }
}

void AudioPlayer::Play() {
  if (!_clip) return;
  if (_role == Role::Music) {
    _backend->PlayMusicShared(_clip, _loop);
  } else {
    _backend->StopEffects();
    _backend->PlayEffect(*_clip, _loop);
  }
}

void AudioPlayer::Stop() {
  if (_role == Role::Music) {
    _backend->StopMusic();
  } else {
    _backend->StopEffects();
  }
}

void AudioPlayer::PlayOneShot(const AudioClip& clip) {
  if (_role == Role::Music) {
    // Replaces the running track without touching _clip, so a later Play starts the player's own
    // clip.
    _backend->PlayMusic(clip, false);
  } else {
    _backend->PlayEffect(clip, false);
  }
}

bool AudioPlayer::IsPlaying() const {
  return _role == Role::Music ? _backend->IsMusicPlaying() : _backend->IsEffectPlaying();
}

}  // namespace engine
