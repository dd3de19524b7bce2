#include "runtime/Loom.h"

#include <chrono>
#include <exception>
#include <memory>
#include <string>
#include <thread>

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/services/Services.h"
#include "engine/time/Time.h"

namespace {

// The engine's Loom, shared with the workers it starts: they may outlive it, and read null
// once it has gone.
using LoomLink = std::shared_ptr<std::atomic<Loom*>>;

struct LoomState {
  LoomLink link = std::make_shared<std::atomic<Loom*>>(nullptr);
};

// Set on worker threads only: the link of the engine that started the worker.
thread_local LoomLink t_workerLink;

LoomLink* LinkInUse() {
  if (engine::Services* services = engine::Services::Current()) return &services->Get<LoomState>().link;
  return t_workerLink ? &t_workerLink : nullptr;
}

}  // namespace

Loom* Loom::Instance() {
  LoomLink* link = LinkInUse();
  if (!link) return nullptr;
  if (Loom* loom = (*link)->load()) return loom;
  if (!engine::Engine::Current() || !engine::Scene::Current()) return nullptr;
  // One scene for the whole run: nothing to do to survive scene changes.
  engine::GameObject* object = engine::GameObject::Create("[Loom]");
  object->AddComponent<Loom>();
  return (*link)->load();
}

void Loom::Awake() {
  _mainThread = std::this_thread::get_id();
  Loom* none = nullptr;
  gameObject().scene().services().Get<LoomState>().link->compare_exchange_strong(none, this);
}

void Loom::OnDisable() {
  Loom* self = this;
  gameObject().scene().services().Get<LoomState>().link->compare_exchange_strong(self, nullptr);
}

void Loom::RunOnMainThread(Action action, float delayTime) {
  if (delayTime != 0) {
    std::lock_guard lock(_delayedLock);
    if (std::this_thread::get_id() == _mainThread) {
      delayed.push_back({engine::Time::time() + delayTime, std::move(action)});
    } else {
      // The clock belongs to the main thread; the next frame starts the delay instead.
      _unstartedDelayed.push_back({delayTime, std::move(action)});
    }
  } else {
    std::lock_guard lock(_actionsLock);
    actions.push_back(std::move(action));
  }
}

void Loom::AddInterval(Action action) { repeatings.push_back(std::move(action)); }

void Loom::RunAsync(Action action) {
  // Claim a slot with a compare-and-swap, so two callers can never both take the last one.
  int running = numThreads.load();
  bool told = false;
  while (true) {
    if (running >= MaxThreads) {
      if (!told) {
        engine::Log::Info("[Loom] RunAsync waits for a free worker");
        told = true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      running = numThreads.load();
      continue;
    }
    if (numThreads.compare_exchange_weak(running, running + 1)) break;
  }
  LoomLink* link = LinkInUse();
  std::thread([action = std::move(action), link = link ? *link : LoomLink()] {
    t_workerLink = link;
    try {
      if (action) action();
    } catch (const std::exception& e) {
      engine::Log::Error(std::string("[Loom] worker action failed: ") + e.what());
    } catch (...) {
      engine::Log::Error("[Loom] worker action failed");
    }
    numThreads.fetch_sub(1);
  }).detach();
}

void Loom::Update() {
  RunActions();
  RunDelayed();
}

void Loom::RunActions() {
  {
    std::lock_guard lock(_actionsLock);
    currentActions.swap(actions);
    actions.clear();
  }
  const size_t queued = currentActions.size();
  currentActions.insert(currentActions.end(), repeatings.begin(), repeatings.end());
  std::vector<Action> running;
  running.swap(currentActions);
  for (size_t i = 0; i < running.size(); ++i) {
    try {
      running[i]();
    } catch (...) {
      // Queued actions after the failing one are handed back for the next frame rather than
      // lost; repeatings are appended again anyway.
      if (i + 1 < queued) {
        std::lock_guard lock(_actionsLock);
        actions.insert(actions.begin(), std::make_move_iterator(running.begin() + static_cast<long>(i) + 1),
                       std::make_move_iterator(running.begin() + static_cast<long>(queued)));
      }
      throw;
    }
  }
}

void Loom::RunDelayed() {
  currentDelayed.clear();
  {
    std::lock_guard lock(_delayedLock);
    const float now = engine::Time::time();
    for (auto& item : _unstartedDelayed) delayed.push_back({now + item.time, std::move(item.action)});
    _unstartedDelayed.clear();
    for (size_t i = 0; i < delayed.size();) {
      if (delayed[i].time <= now) {
        currentDelayed.push_back(std::move(delayed[i]));
        delayed.erase(delayed.begin() + static_cast<long>(i));
      } else {
        ++i;
      }
    }
  }
  std::vector<DelayedQueueItem> due;
  due.swap(currentDelayed);
  for (size_t i = 0; i < due.size(); ++i) {
    try {
      if (due[i].action) due[i].action();
    } catch (...) {
      std::lock_guard lock(_delayedLock);
      delayed.insert(delayed.begin(), std::make_move_iterator(due.begin() + static_cast<long>(i) + 1),
                     std::make_move_iterator(due.end()));
      throw;
    }
  }
}
