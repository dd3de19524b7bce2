/*
 * Keeps one backend and two players with the engine in use, made on first use through Services,
 * and forwards the static calls to them. Mute and pause are remembered here as well as sent to the
 * backend, so that a replacement can be given the same state.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/AudioPlayer.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/services/Services.h"

namespace engine {
namespace {

// The backend is declared first because both players' initialisers dereference it.
struct AudioState {
  std::unique_ptr<AudioBackend> backend = std::make_unique<NullAudioBackend>();
  AudioPlayer music{*backend, AudioPlayer::Role::Music};
  AudioPlayer effects{*backend, AudioPlayer::Role::Effects};
  bool muted = false;
  bool paused = false;

  AudioState() { backend->Open(); }
};

AudioState& State() { return Services::Require("Audio").Get<AudioState>(); }

}  // namespace

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
  auto& state = State();
  if (!backend) backend = std::make_unique<NullAudioBackend>();
  // SDL_mixer's device is process-wide: the old backend lets go of it before the new one opens.
  std::unique_ptr<AudioBackend> old = std::move(state.backend);
  old->Close();
  state.backend = std::move(backend);
  state.backend->Open();
  state.backend->Mute(state.muted);
  if (state.paused) state.backend->Pause(true);
  // Until these calls the players still point at the old backend, which `old` keeps alive to the
  // end of this function. Neither call restarts a clip.
  state.music.SetBackend(*state.backend);
  state.effects.SetBackend(*state.backend);
}

AudioBackend& Audio::Backend() { return *State().backend; }
AudioPlayer& Audio::Music() { return State().music; }
AudioPlayer& Audio::Effects() { return State().effects; }

void Audio::Mute(bool muted) {
  State().muted = muted;
  State().backend->Mute(muted);
}

void Audio::Pause(bool paused) {
  // A repeat of the current state does not reach the backend.
  if (State().paused == paused) return;
  State().paused = paused;
  State().backend->Pause(paused);
}

bool Audio::paused() { return State().paused; }

void Audio::Shutdown() { SetBackend(nullptr); }

void Audio::BeginShutdown() { State().backend->BeginClose(); }

}  // namespace engine
