/*
 * Plays rumble pulses on a device that is opened by the first pulse and then kept. Every public
 * call takes the same mutex before it touches the shared state, and counting is separate from
 * playing, so the count rises even when nothing vibrates. Shutdown returns the state to unopened
 * but leaves the count alone.
 */
#include "engine/platform/Haptics.h"

#include <SDL.h>
#include <fmt/format.h>

#include <mutex>

#include "engine/log/Log.h"

namespace engine {
namespace {

constexpr float kMediumStrength = 0.5f;
constexpr Uint32 kPulseMs = 40;

// The device is the process's, shared by every engine: behind a lock.
struct HapticState {
  std::mutex mutex;
  bool initialised = false;
  SDL_Haptic* device = nullptr;
  int pulses = 0;
};

HapticState& Haptic() {
  static HapticState state;
  return state;
}

// The caller must hold the mutex. The flag is set before anything is tried, so a failed search is
// not repeated on each pulse; only Shutdown allows another.
void OpenOnce(HapticState& state) {
  if (state.initialised) return;
  state.initialised = true;
  if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
    Log::Info(fmt::format("[Haptics] unavailable: {}", SDL_GetError()));
    return;
  }
  if (SDL_NumHaptics() <= 0) return;
  SDL_Haptic* device = SDL_HapticOpen(0);
  if (!device) {
    Log::Warning(fmt::format("[Haptics] cannot open {}: {}", SDL_HapticName(0) ? SDL_HapticName(0) : "device 0",
                             SDL_GetError()));
    return;
  }
  // The device is stored only after rumble is ready, so a non-null pointer means it can be played.
  if (SDL_HapticRumbleInit(device) != 0) {
    Log::Warning(fmt::format("[Haptics] device cannot rumble: {}", SDL_GetError()));
    SDL_HapticClose(device);
    return;
  }
  state.device = device;
}

}  // namespace

void Haptics::Pulse() {
  auto& state = Haptic();
  std::lock_guard lock(state.mutex);
  ++state.pulses;
  OpenOnce(state);
  if (!state.device) {
    Log::Info("[Haptics] pulse (no device)");
    return;
  }
  if (SDL_HapticRumblePlay(state.device, kMediumStrength, kPulseMs) != 0) {
    Log::Warning(fmt::format("[Haptics] pulse failed: {}", SDL_GetError()));
  }
}

int Haptics::PulseCount() {
  auto& state = Haptic();
  std::lock_guard lock(state.mutex);
  return state.pulses;
}

void Haptics::ResetPulseCount() {
  auto& state = Haptic();
  std::lock_guard lock(state.mutex);
  state.pulses = 0;
}

void Haptics::Shutdown() {
  auto& state = Haptic();
  std::lock_guard lock(state.mutex);
  // The device is closed before the subsystem it belongs to is shut down.
  if (state.device) SDL_HapticClose(state.device);
  if (state.initialised) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
  state.device = nullptr;
  state.initialised = false;
}

}  // namespace engine
