#pragma once
// Static access to the audio backend and the two players of the engine in use on this
// thread (see engine/Engine.h). An engine starts with a silent NullAudioBackend, so code
// that plays sound works before (or without) start-up choosing the SDL backend. SDL_mixer's
// device is the process's: only one engine at a time may hold an SdlMixerBackend.

#include <memory>

namespace engine {

class AudioBackend;
class AudioPlayer;

class Audio {
 public:
  // Takes the backend, opens it, and moves both players onto it (keeping their clips, loop,
  // volume and mute). The previous backend is closed and destroyed. Null restores a fresh
  // NullAudioBackend.
  static void SetBackend(std::unique_ptr<AudioBackend> backend);
  static AudioBackend& Backend();
  static AudioPlayer& Music();
  static AudioPlayer& Effects();
  // Silences or restores everything at once, on top of each player's own mute.
  static void Mute(bool muted);
  // Holds all sound where it is (the game went to the background) or lets it go on.
  static void Pause(bool paused);
  static bool paused();
  // Closes the backend; the players stay usable on a silent one.
  static void Shutdown();
  // Starts closing the backend (its device may finish on a worker); Shutdown() completes it.
  static void BeginShutdown();
};

}  // namespace engine
