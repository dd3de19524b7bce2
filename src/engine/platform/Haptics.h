#pragma once
// One medium vibration pulse. Uses the first SDL haptic device, opened on first use; with
// no device (any desktop without a rumble pad, every headless run) a pulse is a logged
// no-op. Never fails and never throws.

namespace engine {

class Haptics {
 public:
  static void Pulse();
  // Pulses asked for since start or the last reset, whether or not a device played them.
  static int PulseCount();
  static void ResetPulseCount();
  // Closes the device; the next pulse looks for one again.
  static void Shutdown();
};

}  // namespace engine
