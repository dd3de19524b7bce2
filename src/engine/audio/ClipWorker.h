#pragma once
// A clip made on a worker thread, for sound that takes long to synthesise. The maker is
// handed a stop token; the destructor asks it to stop and joins it, so a worker never
// outlives its owner and nothing it writes is touched after the owner is gone (the game
// leaves main with no thread of ours still running).

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>

#include "engine/audio/AudioClip.h"

namespace engine {

class ClipWorker {
 public:
  // Returns the clip, or null when it gave up because a stop was asked for.
  using Make = std::function<std::shared_ptr<const AudioClip>(std::stop_token)>;

  explicit ClipWorker(Make make);
  ~ClipWorker();
  ClipWorker(const ClipWorker&) = delete;
  ClipWorker& operator=(const ClipWorker&) = delete;

  bool done() const;
  // The clip once made, without waiting; null before.
  std::shared_ptr<const AudioClip> TryGet() const;
  std::shared_ptr<const AudioClip> Wait();
  // Asks the maker to stop and waits for the thread to end.
  void Cancel();

 private:
  mutable std::mutex _mutex;
  std::condition_variable _ready;
  bool _done = false;
  std::shared_ptr<const AudioClip> _clip;
  // Last, so it starts after and stops before the state it writes.
  std::jthread _thread;
};

}  // namespace engine
