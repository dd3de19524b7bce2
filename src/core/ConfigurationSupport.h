#pragma once
// Base of the per-area configurations. AppContext sets `context` before DoConfig() runs and
// afterwards collects `initializeCommands`, which it binds to AppEventType::InitializeCommand
// in collection order.

#include <string>
#include <vector>

#include "core/IConfiguration.h"
#include "engine/scene/Scene.h"
#include "util/TypeName.h"
#include "zub/CommandBinder.h"
#include "zub/Context.h"
#include "zub/InjectionBinder.h"
#include "zub/MediationBinder.h"

// C++ cannot hold "a type" in a list, so a command type travels as its name and the one
// thing the context needs to do with it: append it to a command binding.
struct InitializeCommandType {
  std::string name;
  void (*bindTo)(zub::CommandBinder::Binding& binding) = nullptr;
};

class ConfigurationSupport : public IConfiguration {
 public:
  void DoConfig() override {}

  template <zub::Command C>
  void AddInitializeCommand() {
    initializeCommands.push_back(
        {zub::ShortTypeName<C>(), [](zub::CommandBinder::Binding& binding) { binding.To<C>(); }});
  }
  void AddInitializeCommand(InitializeCommandType commandType) { initializeCommands.push_back(std::move(commandType)); }

  // The three throw std::logic_error while `context` is unset.
  zub::InjectionBinder& injectionBinder() const;
  zub::MediationBinder& mediationBinder() const;
  zub::CommandBinder& commandBinder() const;

  // The application context; typed as the framework's so that a configuration can also run
  // against a bare context.
  zub::Context* context = nullptr;
  std::vector<InitializeCommandType> initializeCommands;

 protected:
  // A scene object binding: the first active T of the loaded scene, looked up on the first
  // request; absent (every request fails) when the scene has none.
  template <class T>
  void BindSceneObject() {
    injectionBinder().Bind<T>().ToProvider([]() -> std::shared_ptr<T> {
      T* found = FindSceneObject<T>();
      return found ? zub::Unowned(*found) : nullptr;
    });
  }

  template <class T>
  static T* FindSceneObject() {
    engine::Scene* scene = engine::Scene::Current();
    if (!scene) return nullptr;
    for (engine::Transform* root : scene->roots()) {
      for (T* found : root->gameObject().GetComponentsInChildren<T>(false)) {
        if (found->enabled()) return found;
      }
    }
    return nullptr;
  }

 private:
  zub::Context& RequireContext() const;
};
