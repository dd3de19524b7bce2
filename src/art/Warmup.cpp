#include "art/Warmup.h"

#include <exception>
#include <string>

#include "engine/log/Log.h"

namespace art {

Warmup::Warmup(std::vector<Job> jobs) {
  _thread = std::jthread([this, jobs = std::move(jobs)](std::stop_token stop) {
    for (const Job& job : jobs) {
      if (stop.stop_requested()) break;
      try {
        job();
      } catch (const std::exception& e) {
        // The picture is drawn again when it is first shown, and fails there if it must.
        engine::Log::Warning(std::string("[Art] warm-up: ") + e.what());
      }
      ++_finished;
    }
    _done = true;
  });
}

Warmup::~Warmup() {
  _thread.request_stop();
  if (_thread.joinable()) _thread.join();
}

void Warmup::Wait() {
  if (_thread.joinable()) _thread.join();
}

}  // namespace art
