#include "runtime/AsyncTaskScript.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/services/Services.h"

AsyncTaskScript* AsyncTaskScript::Instance() {
  engine::Engine* engine = engine::Engine::Current();
  if (!engine || !engine::Scene::Current()) return nullptr;
  engine::Services& services = engine->services();
  if (AsyncTaskScript* host = services.Find<AsyncTaskScript>()) return host;
  // One scene for the whole run: nothing to do to survive scene changes.
  engine::GameObject* object = engine::GameObject::Create("[AsyncTaskScript]");
  auto* host = object->GetComponent<AsyncTaskScript>();
  if (!host) host = object->AddComponent<AsyncTaskScript>();
  services.Set<AsyncTaskScript>(host);
  return host;
}

void AsyncTaskScript::StartRepeating(Task task) { requestTasks.push_back(std::move(task)); }

void AsyncTaskScript::EndRepeating(const Task& task) {
  // A callback stopped before its first tick must not start later.
  std::erase(requestTasks, task);
  auto it = std::find(runningTasks.begin(), runningTasks.end(), task);
  if (it != runningTasks.end()) runningTasks.erase(it);
}

void AsyncTaskScript::Start() {
  InvokeRepeating(
      "Tick", [this] { Tick(); }, 1.0f, 1.0f);
}

void AsyncTaskScript::OnDestroy() { gameObject().scene().services().Unset<AsyncTaskScript>(this); }

void AsyncTaskScript::Tick() {
  if (!requestTasks.empty()) {
    runningTasks.push_back(std::move(requestTasks.front()));
    requestTasks.pop_front();
  }
  // A callback may stop itself or another one: walk a copy, skip what was stopped.
  const std::vector<Task> snapshot = runningTasks;
  for (const Task& task : snapshot) {
    if (!task) continue;
    if (std::find(runningTasks.begin(), runningTasks.end(), task) == runningTasks.end()) continue;
    task();
  }
}
