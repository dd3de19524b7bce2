#pragma once
// What a tick handler learns about the virtual frame it runs in.

class ITickContext {
 public:
  virtual ~ITickContext() = default;
  // Seconds per virtual frame: fixed, whatever the engine's frame rate.
  virtual float deltaTime() const = 0;
};
