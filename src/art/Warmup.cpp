#include "art/Warmup.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/log/Log.h"

namespace art {

void Warmup::Add(std::vector<Job> jobs) {
  std::vector<engine::JobQueue::Job> guarded;
  guarded.reserve(jobs.size());
  for (Job& job : jobs) {
    guarded.push_back([job = std::move(job)] {
      try {
        job();
      } catch (const std::exception& e) {
        // The picture is drawn again when it is first shown, and fails there if it must.
        engine::Log::Warning(std::string("[Art] warm-up: ") + e.what());
      }
    });
  }
  _queue.Add(std::move(guarded));
}

}  // namespace art
