#pragma once
// When each frame of a windowed run starts. Frames keep to a grid of 1/fps measured from
// frame starts, so the time a frame takes to work does not add to the wait before the
// next one: the loop sleeps until the next grid point. A frame that ran over starts the
// next one at once; one that ran over by a whole frame moves the grid with it rather than
// bursting frames to catch up.

#include <chrono>

namespace engine {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;

  explicit FramePacer(int fps = 30) { SetFps(fps); }
  // Takes effect from the next frame; rates of 0 or below are ignored.
  void SetFps(int fps);
  Clock::duration period() const { return _period; }

  // Marks a frame starting at `now`; returns the seconds since the previous frame's start
  // (0 for the first).
  double BeginFrame(Clock::time_point now);
  // When the next frame is due; a time in the past means now.
  Clock::time_point deadline() const { return _deadline; }

 private:
  Clock::duration _period{};
  Clock::time_point _deadline{};
  Clock::time_point _lastStart{};
  bool _started = false;
};

}  // namespace engine
