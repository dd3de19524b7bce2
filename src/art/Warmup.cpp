#include "art/Warmup.h"

#include <exception>
#include <string>

#include "engine/log/Log.h"

namespace art {

Warmup::Warmup(std::vector<Job> jobs) {
  _jobs.assign(std::make_move_iterator(jobs.begin()), std::make_move_iterator(jobs.end()));
  _thread = std::jthread([this](std::stop_token stop) { Work(stop); });
}

Warmup::~Warmup() {
  _thread.request_stop();
  _wake.notify_all();
  if (_thread.joinable()) _thread.join();
}

void Warmup::Add(std::vector<Job> jobs) {
  std::lock_guard lock(_mutex);
  for (Job& job : jobs) _jobs.push_back(std::move(job));
  _wake.notify_all();
}

void Warmup::Work(std::stop_token stop) {
  std::unique_lock lock(_mutex);
  while (!stop.stop_requested()) {
    if (_jobs.empty()) {
      _wake.wait(lock, stop, [this] { return !_jobs.empty(); });
      continue;
    }
    Job job = std::move(_jobs.front());
    _jobs.pop_front();
    _busy = true;
    lock.unlock();
    try {
      job();
    } catch (const std::exception& e) {
      // The picture is drawn again when it is first shown, and fails there if it must.
      engine::Log::Warning(std::string("[Art] warm-up: ") + e.what());
    }
    lock.lock();
    _busy = false;
    ++_finished;
    _wake.notify_all();
  }
}

bool Warmup::done() const {
  std::lock_guard lock(_mutex);
  return _jobs.empty() && !_busy;
}

int Warmup::finished() const {
  std::lock_guard lock(_mutex);
  return _finished;
}

void Warmup::Wait() {
  std::unique_lock lock(_mutex);
  _wake.wait(lock, [this] { return _jobs.empty() && !_busy; });
}

}  // namespace art
