#include "engine/audio/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fmt/format.h>

#include <algorithm>

#include "engine/log/Log.h"

namespace engine {
namespace {

int ToMixVolume(float volume) { return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

}  // namespace

SdlMixerBackend::SdlMixerBackend() : _voices(kChannelCount) {}

SdlMixerBackend::~SdlMixerBackend() { Close(); }

bool SdlMixerBackend::Open() {
  if (_open) return true;
  // One warning per backend, not one per sound the game then tries to play.
  if (_openFailed) return false;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(fmt::format("[Audio] no audio device ({}); playing without sound", SDL_GetError()));
    _openFailed = true;
    return false;
  }
  // No format changes allowed: SDL converts for the device, so our raw 44.1 kHz PCM keeps
  // its pitch whatever the hardware runs at. SDL lets two buffers drain when the device
  // closes, so the buffer size is also how long leaving the game waits: 256 frames is 12 ms
  // (and sound follows a bite within 6 ms).
  if (Mix_OpenAudioDevice(AudioClip::kSampleRate, AUDIO_S16SYS, AudioClip::kChannels, kBufferFrames, nullptr, 0) != 0) {
    Log::Warning(fmt::format("[Audio] cannot open the audio device ({}); playing without sound", Mix_GetError()));
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    _openFailed = true;
    return false;
  }
  Mix_AllocateChannels(kChannelCount);
  Mix_ReserveChannels(1);  // kMusicChannel: effects never take it
  _open = true;
  ApplyVolumes();
  Log::Info(fmt::format("[Audio] opened {} Hz stereo on driver {}", AudioClip::kSampleRate,
                        SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?"));
  return true;
}

void SdlMixerBackend::BeginClose() {
  if (!_open) return;
  _open = false;  // from here every call is a no-op, so nothing touches the closing device
  _closing = std::thread([] { Mix_CloseAudio(); });
}

void SdlMixerBackend::Close() {
  if (_closing.joinable()) {
    _closing.join();
  } else if (_open) {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    _open = false;
  } else {
    return;
  }
  // The device has stopped reading the chunks.
  for (int channel = 0; channel < kChannelCount; ++channel) Release(channel);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::unique_ptr<SdlMixerBackend::Voice> SdlMixerBackend::MakeVoice(const AudioClip& clip,
                                                                   std::shared_ptr<const AudioClip> shared) {
  if (clip.FrameCount() == 0) {
    Log::Warning(fmt::format("[Audio] clip \"{}\" has no samples", clip.name));
    return nullptr;
  }
  auto voice = std::make_unique<Voice>();
  // Whole frames only: a dangling half frame would swap left and right on every loop.
  const size_t count = clip.FrameCount() * AudioClip::kChannels;
  const int16_t* samples = nullptr;
  if (shared) {
    voice->shared = std::move(shared);
    samples = voice->shared->samples.data();
  } else {
    voice->samples.assign(clip.samples.begin(), clip.samples.begin() + static_cast<std::ptrdiff_t>(count));
    samples = voice->samples.data();
  }
  // SDL_mixer only reads a quick-loaded chunk.
  voice->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(const_cast<int16_t*>(samples)),
                                   static_cast<Uint32>(count * sizeof(int16_t)));
  if (!voice->chunk) {
    Log::Warning(fmt::format("[Audio] cannot load clip \"{}\": {}", clip.name, Mix_GetError()));
    return nullptr;
  }
  return voice;
}

void SdlMixerBackend::Release(int channel) {
  auto& voice = _voices[static_cast<size_t>(channel)];
  if (voice && voice->chunk) Mix_FreeChunk(voice->chunk);
  voice.reset();
}

void SdlMixerBackend::PlayMusic(const AudioClip& clip, bool loop) {
  if (!_open) return;
  Mix_HaltChannel(kMusicChannel);
  Release(kMusicChannel);
  StartMusic(MakeVoice(clip), clip, loop);
}

void SdlMixerBackend::PlayMusicShared(const std::shared_ptr<const AudioClip>& clip, bool loop) {
  if (!_open || !clip) return;
  Mix_HaltChannel(kMusicChannel);
  Release(kMusicChannel);
  StartMusic(MakeVoice(*clip, clip), *clip, loop);
}

void SdlMixerBackend::StartMusic(std::unique_ptr<Voice> voice, const AudioClip& clip, bool loop) {
  if (!voice) return;
  if (Mix_PlayChannel(kMusicChannel, voice->chunk, loop ? -1 : 0) < 0) {
    Log::Warning(fmt::format("[Audio] cannot play music \"{}\": {}", clip.name, Mix_GetError()));
    Mix_FreeChunk(voice->chunk);
    return;
  }
  _voices[kMusicChannel] = std::move(voice);
}

void SdlMixerBackend::StopMusic() {
  if (_open) Mix_HaltChannel(kMusicChannel);
}

bool SdlMixerBackend::IsMusicPlaying() const { return _open && Mix_Playing(kMusicChannel) != 0; }

void SdlMixerBackend::PlayEffect(const AudioClip& clip, bool loop) {
  if (!_open) return;
  auto voice = MakeVoice(clip);
  if (!voice) return;
  const int channel = Mix_PlayChannel(-1, voice->chunk, loop ? -1 : 0);
  if (channel < 0) {
    // Every effect channel busy: dropping one more effect is better than cutting one off.
    Log::Info(fmt::format("[Audio] effect \"{}\" dropped: {}", clip.name, Mix_GetError()));
    Mix_FreeChunk(voice->chunk);
    return;
  }
  // The channel was free, so its previous chunk has finished and can go.
  Release(channel);
  _voices[static_cast<size_t>(channel)] = std::move(voice);
}

void SdlMixerBackend::StopEffects() {
  if (!_open) return;
  for (int channel = kMusicChannel + 1; channel < kChannelCount; ++channel) Mix_HaltChannel(channel);
}

bool SdlMixerBackend::IsEffectPlaying() const {
  if (!_open) return false;
  for (int channel = kMusicChannel + 1; channel < kChannelCount; ++channel) {
    if (Mix_Playing(channel)) return true;
  }
  return false;
}

void SdlMixerBackend::SetMusicVolume(float volume) {
  _musicVolume = volume;
  ApplyVolumes();
}

void SdlMixerBackend::SetEffectsVolume(float volume) {
  _effectsVolume = volume;
  ApplyVolumes();
}

void SdlMixerBackend::Mute(bool muted) {
  _muted = muted;
  ApplyVolumes();
}

void SdlMixerBackend::Pause(bool paused) {
  if (!_open) return;
  // The music is a chunk on its own channel, so one call holds it with the effects.
  if (paused) {
    Mix_Pause(-1);
  } else {
    Mix_Resume(-1);
  }
}

void SdlMixerBackend::ApplyVolumes() {
  if (!_open) return;
  Mix_Volume(kMusicChannel, _muted ? 0 : ToMixVolume(_musicVolume));
  for (int channel = kMusicChannel + 1; channel < kChannelCount; ++channel) {
    Mix_Volume(channel, _muted ? 0 : ToMixVolume(_effectsVolume));
  }
}

}  // namespace engine
