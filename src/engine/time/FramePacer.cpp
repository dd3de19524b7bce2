#include "engine/time/FramePacer.h"

namespace engine {

void FramePacer::SetFps(int fps) {
  if (fps <= 0) return;
  _period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
}

double FramePacer::BeginFrame(Clock::time_point now) {
  double step = 0;
  if (_started) {
    step = std::chrono::duration<double>(now - _lastStart).count();
    // On the grid, unless this frame started a whole frame late: then the grid starts again
    // from here instead of running frames back to back to catch up.
    _deadline = now - _deadline >= _period ? now + _period : _deadline + _period;
  } else {
    _deadline = now + _period;
    _started = true;
  }
  _lastStart = now;
  return step;
}

}  // namespace engine
