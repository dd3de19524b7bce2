/*
 * Merges the local and remote option maps and writes the result into the shared GameOption record
 * through its field descriptions. SetLocalProperties only stores its rows; they reach the record
 * at the next refresh, which Initialize and SetRemoteProperties both run.
 */
#include "defs/GameOptionManager.h"

#include "engine/log/Log.h"
#include "engine/platform/Device.h"
#include "env/IEnvironment.h"
#include "util/ObjectUtils.h"
#include "zub/IEventDispatcher.h"

namespace {

bool IsIos() { return engine::Device::GetPlatform() == engine::RuntimePlatform::IPhone; }

bool IsAndroid() { return engine::Device::GetPlatform() == engine::RuntimePlatform::Android; }

}  // namespace

GameOptionManager::GameOptionManager(zub::EventKey optionsUpdatedKey)
    : _optionsUpdatedKey(std::move(optionsUpdatedKey)) {}

void GameOptionManager::SetLocalProperties(const std::vector<RawDefOption>& rawOptions) {
  _localProperties.clear();
  for (const auto& row : rawOptions) {
    _localProperties[std::to_string(row.id)] = row.value.IsNull() ? std::string() : row.value.ToString();
  }
}

void GameOptionManager::Initialize() {
  // A new record replaces an earlier one, so pointers taken before this call no longer follow the
  // overrides. Remote options already stored are applied to the new record by the refresh.
  _gameOptions = std::make_shared<GameOption>();
  RefreshGameOptions();
  _gameOptions->redGiftState = IsIos() ? 0 : 1;
}

void GameOptionManager::SetRemoteProperties(const OptionMap& properties) {
  engine::Log::Info("[Metadata] UpdateRemoteProperties. " + zub::ObjectUtils::NullSafeToString(properties));
  _remoteProperties = properties;
  // Remote options may arrive before Initialize. UpdateLoginMode uses the record without a null
  // check, so it has to exist from here on.
  if (!_gameOptions) _gameOptions = std::make_shared<GameOption>();
  RefreshGameOptions();
  UpdateLoginMode();
  // Comes last, so that listeners read the new options and login mode.
  if (dispatcher != nullptr) dispatcher->Dispatch(_optionsUpdatedKey);
}

void GameOptionManager::RefreshGameOptions() {
  if (!_gameOptions) return;
  OptionMap merged = _localProperties;
  // Remote wins id by id: local 3001 = "5" and 3002 = "2.7" with remote 3001 = "8" give "8" and
  // "2.7".
  for (const auto& [key, value] : _remoteProperties) merged[key] = value;
  _gameOptionPairs = merged;

  GameOption& options = *_gameOptions;
  for (const auto& field : zub::Describe<GameOption>()) {
    if (!field.Id()) continue;
    auto entry = merged.find(std::to_string(*field.Id()));
    // An id in neither map leaves the field at its present value, which may come from an earlier
    // update and not from the defaults.
    if (entry == merged.end()) continue;
    zub::Value converted = ConvertUtils::ConvertTo(zub::Value(entry->second), field.Type());
    // A text that is no number of the field's type sets the field to 0, as a typed parse
    // of the option text would; the log line below shows the result.
    if (converted.IsNull()) converted = zub::Value(0);
    if (!zub::ObjectUtils::NullSafeEquals(field.Get(options), converted)) field.Set(options, converted);
  }

  engine::Log::Lines(engine::LogLevel::Info,
                     "[Metadata] GameOptionPairs Update: \n " +
                         engine::Log::Escape(zub::ObjectUtils::NullSafeToString(_gameOptionPairs)));
  engine::Log::Lines(engine::LogLevel::Info,
                     "[Metadata] GameOption Update: \n " + engine::Log::Escape(options.ToString()));
}

// The login mode follows redGiftState, which Android forces to 1. On iPhone, the 0 set by
// Initialize leads to APPLE.
void GameOptionManager::UpdateLoginMode() {
  bool debug = false;
  if (environment != nullptr) {
    auto text = environment->GetProperty("debug");
    debug = text && *text == "1";
  }
  GameOption& options = *_gameOptions;
  if (IsAndroid()) options.redGiftState = 1;
  if (options.redGiftState != 1) {
    options.loginMode = IsIos() ? LoginMode::APPLE : LoginMode::GUESS;
  } else {
    // There is no engine editor on this build, so only the debug property opens both modes.
    options.loginMode = debug ? LoginMode::GUESS_AND_WECHAT : LoginMode::WECHAT;
  }
}
