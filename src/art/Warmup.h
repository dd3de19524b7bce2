#pragma once
// Draws art the game will need soon on a worker thread, one picture at a time in the order
// given, so that a screen opening later finds its pictures made instead of drawing them in
// its first frame. The drawing caches it fills are shared and safe from any thread. More
// work can be added as the game learns what comes next (the player grew a level).
// Destroying it stops the work between two pictures and waits for the thread, so no
// drawing outlives its owner.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace art {

class Warmup {
 public:
  using Job = std::function<void()>;

  explicit Warmup(std::vector<Job> jobs = {});
  ~Warmup();
  Warmup(const Warmup&) = delete;
  Warmup& operator=(const Warmup&) = delete;

  void Add(std::vector<Job> jobs);
  // Nothing queued and nothing being drawn.
  bool done() const;
  // Jobs finished so far (one that failed counts; its failure is logged).
  int finished() const;
  // Waits until done (tests, tools).
  void Wait();

 private:
  void Work(std::stop_token stop);

  mutable std::mutex _mutex;
  std::condition_variable_any _wake;
  std::deque<Job> _jobs;
  bool _busy = false;
  int _finished = 0;
  std::jthread _thread;  // last: started after, and stopped before, what it uses
};

}  // namespace art
