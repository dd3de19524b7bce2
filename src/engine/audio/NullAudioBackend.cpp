/*
 * Stands in for a sound device by keeping flags and volumes and writing the calls down as text. No
 * playback is timed: music stays on until it is stopped or the backend is closed, and an unlooped
 * effect is recorded without counting as playing. Of a clip only the name is kept.
 */
#include "engine/audio/NullAudioBackend.h"

#include <fmt/format.h>

namespace engine {
namespace {

// Drops the older half once the record holds twice the history: each call stays O(1) on average.
void Trim(std::vector<std::string>& record) {
  // A record of 1999 entries is left alone; at 2000 the first 1000 go and the newest 1000 stay.
  if (record.size() < 2 * NullAudioBackend::kHistory) return;
  record.erase(record.begin(), record.end() - static_cast<std::ptrdiff_t>(NullAudioBackend::kHistory));
}

}  // namespace

void NullAudioBackend::Record(std::string call) {
  _calls.push_back(std::move(call));
  Trim(_calls);
}

void NullAudioBackend::RecordPlayed(const std::string& clip) {
  _played.push_back(clip);
  Trim(_played);
}

bool NullAudioBackend::Open() {
  Record("Open");
  _open = true;
  return true;
}

void NullAudioBackend::Close() {
  Record("Close");
  // Volumes, mute and pause outlast a close, while playback does not come back on reopening.
  _open = false;
  _musicPlaying = false;
  _effectLooping = false;
}

void NullAudioBackend::PlayMusic(const AudioClip& clip, bool loop) {
  Record(fmt::format("PlayMusic {}{}", clip.name, loop ? " loop" : ""));
  RecordPlayed(clip.name);
  _musicPlaying = true;
}

void NullAudioBackend::StopMusic() {
  Record("StopMusic");
  _musicPlaying = false;
}

void NullAudioBackend::PlayEffect(const AudioClip& clip, bool loop) {
  Record(fmt::format("PlayEffect {}{}", clip.name, loop ? " loop" : ""));
  RecordPlayed(clip.name);
  // A one-shot played over a looping effect must not clear the flag, since the loop goes on until
  // StopEffects or Close.
  _effectLooping = _effectLooping || loop;
}

void NullAudioBackend::StopEffects() {
  Record("StopEffects");
  _effectLooping = false;
}

void NullAudioBackend::SetMusicVolume(float volume) {
  Record(fmt::format("SetMusicVolume {}", volume));
  _musicVolume = volume;
}

void NullAudioBackend::SetEffectsVolume(float volume) {
  Record(fmt::format("SetEffectsVolume {}", volume));
  _effectsVolume = volume;
}

void NullAudioBackend::Mute(bool muted) {
  Record(muted ? "Mute on" : "Mute off");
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
