#pragma once
// The application context: fills the container with every service of the game, binds the
// start event to StartCommand and the start-up commands of every area to
// AppEventType::InitializeCommand. mapBindings() runs while the context is initialised
// (zub::Context::Create); the launch then runs StartCommand.

#include <memory>
#include <vector>

#include "core/ConfigurationSupport.h"
#include "core/IConfiguration.h"
#include "zub/Context.h"

class IEnvironment;

class AppContext : public zub::Context {
 public:
  AppContext();

  // Names for the application's enumeration keys in logs and traces; idempotent.
  static void RegisterEventNames();

  // The start-up commands of all configurations, in the order they were bound.
  const std::vector<InitializeCommandType>& collectedCommands() const { return _collectedCommands; }

 protected:
  void mapBindings() override;
  virtual void BeforeMapBindings();

  // The configurations in the order they run; one list so that the order is visible.
  virtual std::vector<std::unique_ptr<IConfiguration>> CreateConfigurations() const;

 private:
  void MapRootBindings();
  void BindOutsideServices();
  void RunConfigurations();

  std::vector<InitializeCommandType> _collectedCommands;
};
