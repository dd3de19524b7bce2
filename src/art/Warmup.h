#pragma once
// Draws art the game will need soon on a worker thread, one picture at a time in the order
// given, so that a screen opening later finds its pictures made instead of drawing them in
// its first frame. The drawing caches it fills are shared and safe from any thread.
// Destroying it stops the work between two pictures and waits for the thread, so no
// drawing outlives its owner.

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

namespace art {

class Warmup {
 public:
  using Job = std::function<void()>;

  explicit Warmup(std::vector<Job> jobs);
  ~Warmup();
  Warmup(const Warmup&) = delete;
  Warmup& operator=(const Warmup&) = delete;

  bool done() const { return _done; }
  // Jobs finished so far (one that failed counts; its failure is logged).
  int finished() const { return _finished; }
  // Waits for every job (tests, tools).
  void Wait();

 private:
  std::atomic<bool> _done{false};
  std::atomic<int> _finished{0};
  std::jthread _thread;  // last: started after, and stopped before, what it writes
};

}  // namespace art
