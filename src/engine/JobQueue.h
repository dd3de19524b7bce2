#pragma once
// Work done off the frame on one worker thread, one job at a time in the order given. The
// thread starts with the first job. Destroying the queue stops it between two jobs (what is
// still queued is dropped) and waits for the thread, so no job outlives what it uses: keep
// the queue the last member of its owner. Jobs must not throw.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class JobQueue {
 public:
  using Job = std::function<void()>;

  JobQueue() = default;
  ~JobQueue();
  JobQueue(const JobQueue&) = delete;
  JobQueue& operator=(const JobQueue&) = delete;

  void Add(Job job);
  void Add(std::vector<Job> jobs);
  // Nothing queued and nothing running.
  bool done() const;
  // Jobs finished so far.
  size_t finished() const;
  // Waits until done.
  void Wait();

 private:
  void StartLocked();
  void Work(std::stop_token stop);

  mutable std::mutex _mutex;
  std::condition_variable_any _wake;
  std::deque<Job> _jobs;
  bool _busy = false;
  size_t _finished = 0;
  std::jthread _thread;  // last: stopped before the rest goes
};

}  // namespace engine
