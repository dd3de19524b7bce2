/*
 * Hands queued jobs to one worker thread through a mutex-guarded deque. Adding appends and wakes
 * the worker, which runs each job with the lock released. One condition variable serves both the
 * idle worker and the callers of Wait.
 */
#include "engine/JobQueue.h"

namespace engine {

JobQueue::~JobQueue() {
  if (!_thread.joinable()) return;
  _thread.request_stop();
  _wake.notify_all();
  _thread.join();
}

void JobQueue::StartLocked() {
  if (!_thread.joinable()) _thread = std::jthread([this](std::stop_token stop) { Work(stop); });
  _wake.notify_all();
}

void JobQueue::Add(Job job) {
  std::lock_guard lock(_mutex);
  _jobs.push_back(std::move(job));
  StartLocked();
}

void JobQueue::Add(std::vector<Job> jobs) {
  if (jobs.empty()) return;
  std::lock_guard lock(_mutex);
  for (Job& job : jobs) _jobs.push_back(std::move(job));
  StartLocked();
}

void JobQueue::Work(std::stop_token stop) {
  std::unique_lock lock(_mutex);
  while (!stop.stop_requested()) {
    if (_jobs.empty()) {
      // Returns on a new job or on a stop request; looping back tests the stop first, so jobs
      // still queued then are dropped.
      _wake.wait(lock, stop, [this] { return !_jobs.empty(); });
      continue;
    }
    Job job = std::move(_jobs.front());
    _jobs.pop_front();
    _busy = true;
    lock.unlock();
    job();
    job = nullptr;  // what it holds goes before the job counts as finished
    lock.lock();
    _busy = false;
    ++_finished;
    _wake.notify_all();
  }
}

bool JobQueue::done() const {
  std::lock_guard lock(_mutex);
  return _jobs.empty() && !_busy;
}

size_t JobQueue::finished() const {
  std::lock_guard lock(_mutex);
  return _finished;
}

// Not to be called from inside a job: _busy stays true until that job returns, so the wait could
// not end.
void JobQueue::Wait() {
  std::unique_lock lock(_mutex);
  _wake.wait(lock, [this] { return _jobs.empty() && !_busy; });
}

}  // namespace engine
