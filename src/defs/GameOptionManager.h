#pragma once
// Owns the one GameOption record and applies the option overrides to it in place: the
// definition file's option rows first, then the last remote option map over them.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "defs/GameOption.h"
#include "defs/RawDefOption.h"
#include "zub/EventKey.h"

class IEnvironment;
namespace zub {
class IEventDispatcher;
}

class GameOptionManager {
 public:
  using OptionMap = std::map<std::string, std::string>;

  // `optionsUpdatedKey` is dispatched after each remote update; the application passes
  // AppEventType::SystemRemoteGameOptionsUpdated, which this layer cannot name itself.
  explicit GameOptionManager(zub::EventKey optionsUpdatedKey);

  // Option id text -> value text: numbers in their decimal text, booleans as True / False,
  // texts unchanged, a missing value as the empty text. A later row of an id wins.
  void SetLocalProperties(const std::vector<RawDefOption>& rawOptions);
  // Creates the record with its defaults and applies the options. Once, at start-up.
  void Initialize();
  // Options delivered from outside: stored, applied over the local ones, the login mode
  // recomputed and the updated key dispatched.
  void SetRemoteProperties(const OptionMap& properties);
  void RefreshGameOptions();

  // Null before Initialize.
  const std::shared_ptr<GameOption>& gameOptions() const { return _gameOptions; }
  const OptionMap& localProperties() const { return _localProperties; }
  const OptionMap& remoteProperties() const { return _remoteProperties; }
  const OptionMap& gameOptionPairs() const { return _gameOptionPairs; }
  const zub::EventKey& optionsUpdatedKey() const { return _optionsUpdatedKey; }

  // Set by the metadata configuration before Initialize; both must outlive the manager.
  zub::IEventDispatcher* dispatcher = nullptr;
  const IEnvironment* environment = nullptr;

 private:
  void UpdateLoginMode();

  zub::EventKey _optionsUpdatedKey;
  std::shared_ptr<GameOption> _gameOptions;
  OptionMap _localProperties;
  OptionMap _remoteProperties;
  OptionMap _gameOptionPairs;
};
