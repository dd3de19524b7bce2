#pragma once
// The scene object that hosts AsyncTaskUtils: its routines and delayed calls, and the
// repeating callbacks it runs once per second. Main thread only.

#include <deque>
#include <vector>

#include "engine/scene/Component.h"
#include "runtime/Delegate.h"

class AsyncTaskScript : public engine::Component {
 public:
  using Task = Delegate<>;

  // The host "[AsyncTaskScript]" of the engine in use, created on first use; null outside
  // play mode.
  static AsyncTaskScript* Instance();

  // Queued; taken in one per second, so callbacks requested together start on
  // consecutive ticks.
  void StartRepeating(Task task);
  // Stops it whether it is running already or still waiting to be taken in.
  void EndRepeating(const Task& task);

  const std::vector<Task>& running() const { return runningTasks; }
  size_t pendingCount() const { return requestTasks.size(); }

  void Start() override;
  void OnDestroy() override;

 private:
  void Tick();

  std::deque<Task> requestTasks;
  std::vector<Task> runningTasks;
};
