/*
 * Runs the maker on its own thread and publishes the result under the mutex, with _done marking
 * the end even when the clip is null.
 */
#include "engine/audio/ClipWorker.h"

namespace engine {

ClipWorker::ClipWorker(Make make) {
  _thread = std::jthread([this, make = std::move(make)](std::stop_token stop) {
    std::shared_ptr<const AudioClip> clip;
    try {
      clip = make(stop);
    } catch (...) {
      clip = nullptr;  // a maker that fails leaves the game silent, not dead
    }
    // Locked only after the maker has ended, so done and TryGet do not wait for the synthesis.
    std::lock_guard lock(_mutex);
    _clip = std::move(clip);
    _done = true;
    _ready.notify_all();
  });
}

ClipWorker::~ClipWorker() { Cancel(); }

void ClipWorker::Cancel() {
  // A second call, such as the destructor's after an explicit Cancel, finds the thread already
  // joined.
  if (!_thread.joinable()) return;
  _thread.request_stop();
  _thread.join();
}

bool ClipWorker::done() const {
  std::lock_guard lock(_mutex);
  return _done;
}

std::shared_ptr<const AudioClip> ClipWorker::TryGet() const {
  std::lock_guard lock(_mutex);
  return _clip;
}

std::shared_ptr<const AudioClip> ClipWorker::Wait() {
  std::unique_lock lock(_mutex);
  _ready.wait(lock, [this] { return _done; });
  return _clip;
}

}  // namespace engine
