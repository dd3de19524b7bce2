#include "engine/audio/NullAudioBackend.h"

#include <fmt/format.h>

namespace engine {

bool NullAudioBackend::Open() {
  _calls.emplace_back("Open");
  _open = true;
  return true;
}

void NullAudioBackend::Close() {
  _calls.emplace_back("Close");
  _open = false;
  _musicPlaying = false;
  _effectLooping = false;
}

void NullAudioBackend::PlayMusic(const AudioClip& clip, bool loop) {
  _calls.push_back(fmt::format("PlayMusic {}{}", clip.name, loop ? " loop" : ""));
  _played.push_back(clip.name);
  _musicPlaying = true;
}

void NullAudioBackend::StopMusic() {
  _calls.emplace_back("StopMusic");
  _musicPlaying = false;
}

void NullAudioBackend::PlayEffect(const AudioClip& clip, bool loop) {
  _calls.push_back(fmt::format("PlayEffect {}{}", clip.name, loop ? " loop" : ""));
  _played.push_back(clip.name);
  _effectLooping = _effectLooping || loop;
}

void NullAudioBackend::StopEffects() {
  _calls.emplace_back("StopEffects");
  _effectLooping = false;
}

void NullAudioBackend::SetMusicVolume(float volume) {
  _calls.push_back(fmt::format("SetMusicVolume {}", volume));
  _musicVolume = volume;
}

void NullAudioBackend::SetEffectsVolume(float volume) {
  _calls.push_back(fmt::format("SetEffectsVolume {}", volume));
  _effectsVolume = volume;
}

void NullAudioBackend::Mute(bool muted) {
  _calls.push_back(muted ? "Mute on" : "Mute off");
  _muted = muted;
}

void NullAudioBackend::Pause(bool paused) {
  _calls.push_back(paused ? "Pause on" : "Pause off");
  _paused = paused;
}

void NullAudioBackend::ClearCalls() {
  _calls.clear();
  _played.clear();
}

}  // namespace engine
