#pragma once
// Draws art the game will need soon on a worker thread, one picture at a time in the order
// given, so that a screen opening later finds its pictures made instead of drawing them in
// its first frame. The drawing caches it fills are shared and safe from any thread. More
// work can be added as the game learns what comes next (the player grew a level).
// Destroying it stops the work between two pictures and waits for the thread, so no
// drawing outlives its owner.

#include <functional>
#include <utility>
#include <vector>

#include "engine/JobQueue.h"

namespace art {

class Warmup {
 public:
  using Job = std::function<void()>;

  explicit Warmup(std::vector<Job> jobs = {}) { Add(std::move(jobs)); }

  void Add(std::vector<Job> jobs);
  // Nothing queued and nothing being drawn.
  bool done() const { return _queue.done(); }
  // Jobs finished so far (one that failed counts; its failure is logged).
  int finished() const { return static_cast<int>(_queue.finished()); }
  // Waits until done (tests, tools).
  void Wait() { _queue.Wait(); }

 private:
  engine::JobQueue _queue;
};

}  // namespace art
