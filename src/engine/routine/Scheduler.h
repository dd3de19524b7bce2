#pragma once
// Runs routines and delayed calls for the scene. Both belong to an owner object and die
// with it; routines also stop when the owner is deactivated.

#include <coroutine>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Scene.h"

namespace engine {

class Scheduler : public SceneObserver {
 public:
  // Registers with the scene's engine while it lives.
  explicit Scheduler(Scene& scene);
  ~Scheduler() override;
  // The scheduler of the engine in use on this thread, or null.
  static Scheduler* Current();

  RoutineId Start(ObjectHandle owner, const void* component, Routine routine);
  void Stop(RoutineId id);
  void StopAll(ObjectHandle owner, const void* component);
  bool IsRunning(RoutineId id) const;
  size_t routineCount() const { return _tasks.size(); }

  // A negative rate calls once. The name lets the owner cancel or query it.
  void Invoke(ObjectHandle owner, const void* component, std::string name, std::function<void()> call, float delay,
              float rate = -1);
  void CancelInvoke(ObjectHandle owner, const void* component, const std::string* name);
  bool IsInvoking(ObjectHandle owner, const void* component, const std::string& name) const;

  // Frame phase: delayed calls and routines whose waits have elapsed.
  void Tick();

  void OnObjectDeactivated(GameObject& object) override;
  void OnObjectDestroyed(GameObject& object) override;

  // Used by the awaitables of the running routine.
  static RoutineTask* Running();

 private:
  struct InvokeEntry {
    ObjectHandle owner;
    const void* component;
    std::string name;
    std::function<void()> call;
    float due;
    float rate;
    uint64_t order;
    bool cancelled = false;
  };
  void Resume(RoutineTask& task);
  void Cull();

  Scene& _scene;
  std::vector<std::unique_ptr<RoutineTask>> _tasks;
  std::vector<InvokeEntry> _invokes;
  uint64_t _nextId = 1;
  uint64_t _invokeOrder = 0;
};

struct RoutineTask {
  RoutineId id;
  ObjectHandle owner;
  const void* component = nullptr;
  Routine root;
  std::vector<std::coroutine_handle<>> stack;  // innermost last
  float wakeTime = 0;
  int64_t wakeFrame = 0;
  std::function<bool()> until;
  bool finished = false;
  bool cancelled = false;
};

}  // namespace engine
