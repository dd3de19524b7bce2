#pragma once
// The main-thread dispatcher: work finished on other threads hands its results back
// through RunOnMainThread, and they run during the next frame (or once their delay has
// passed in game time). RunAsync runs actions on worker threads, at most MaxThreads at once.
//
// Create the instance on the main thread (first use in play mode) before workers need it;
// it lives for the run.

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/scene/Component.h"

class Loom : public engine::Component {
 public:
  using Action = std::function<void()>;

  struct DelayedQueueItem {
    float time;  // game time at which it is due
    Action action;
  };

  static constexpr int MaxThreads = 8;

  // Main thread: the Loom of the engine in use, creating the object "[Loom]" on first use.
  // Null outside play mode. From a worker started by RunAsync it only reads the instance of
  // the engine that started it (null once that one has gone).
  static Loom* Instance();
  static Loom* GetInstance() { return Instance(); }

  // Any thread.
  void RunOnMainThread(Action action, float delayTime = 0);
  // Main thread only: runs `action` every frame from now on.
  void AddInterval(Action action);
  // Any thread. Blocks while MaxThreads actions are running, logging
  // "[Loom] RunAsync waits for a free worker" once per call that has to wait. An exception thrown by the
  // action is logged and does not take the process down.
  static void RunAsync(Action action);
  static int runningThreads() { return numThreads.load(); }

  void Awake() override;
  void OnDisable() override;
  void Update() override;

 private:
  void RunActions();
  void RunDelayed();

  static inline std::atomic<int> numThreads{0};

  std::mutex _actionsLock;
  std::vector<Action> actions;
  std::mutex _delayedLock;
  std::vector<DelayedQueueItem> delayed;
  std::vector<DelayedQueueItem> _unstartedDelayed;  // from workers: time holds the delay
  std::vector<DelayedQueueItem> currentDelayed;
  std::vector<Action> currentActions;
  std::vector<Action> repeatings;
  std::thread::id _mainThread;
};
