#pragma once
// A bare context holding what the player area needs: definitions built from a small table,
// the options, an in-memory preference store and a recorder of every dispatch.
//
// The missions play the groups out of order (mission 1 plays group 2) so that a mix-up of
// mission level and alien group shows.

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core/AppEventType.h"
#include "defs/GameDefManager.h"
#include "defs/GameOption.h"
#include "engine/log/Log.h"
#include "engine/platform/Device.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "i18n/LocaleContextHolder.h"
#include "player/PlayerManager.h"
#include "support/LogRecorder.h"
#include "zub/Context.h"

namespace player_test {

constexpr int kTargetExp = 100;
constexpr int kEatExp = 4;
constexpr int kEatScore = 10;
// Mission level -> (alien group, score goal).
constexpr int kMissionGroup[] = {0, 2, 3, 1};
constexpr int kMissionGoal[] = {0, 5000, 6000, 7000};

inline nlohmann::json Metadata() {
  nlohmann::json aliens = nlohmann::json::array();
  for (int group = 1; group <= 3; ++group) {
    for (int level = 1; level <= 15; ++level) {
      aliens.push_back({{"id", (group - 1) * 15 + level},
                        {"groupId", group},
                        {"resId", group * 100 + level},
                        {"level", level},
                        {"eatExp", kEatExp},
                        {"targetExp", kTargetExp},
                        {"eatScore", kEatScore},
                        {"speed", 1.0},
                        {"effectScale", 0.5}});
    }
  }
  nlohmann::json missions = nlohmann::json::array();
  for (int mission = 1; mission <= 3; ++mission) {
    missions.push_back({{"id", mission},
                        {"groupId", kMissionGroup[mission]},
                        {"score", kMissionGoal[mission]},
                        {"scaleLvl_1", 5},
                        {"scaleRatio_1", 0.9},
                        {"scaleLvl_2", 10},
                        {"scaleRatio_2", 0.8},
                        {"scaleLvl_3", 15},
                        {"scaleRatio_3", 0.7}});
  }
  nlohmann::json limits = nlohmann::json::array();
  for (int level = 1; level <= 15; ++level) {
    limits.push_back({{"id", level}, {"levelId", level}, {"createArea", "1,2"}, {"weight_1", 10}});
  }
  return {{"aliens", aliens},
          {"createLimit", limits},
          {"alienGroup", missions},
          {"alienLottery", {{{"id", 1}, {"alienId", 3}, {"alienWeight", 50}}}}};
}

struct Dispatched {
  zub::EventKey key;
  std::any data;
};

class PlayerContextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::PlayerPrefs::SetStore(std::make_unique<engine::MemoryPreferenceStore>());
    engine::Device::SetSystemLanguageOverride(engine::SystemLanguage::English);
    LocaleContextHolder::Reset();
  }
  void TearDown() override {
    engine::Device::SetSystemLanguageOverride(std::nullopt);
    engine::PlayerPrefs::SetStore(nullptr);
    LocaleContextHolder::Reset();
  }

  // Binds the definitions and options and creates the manager through the container, as
  // start-up does; Init() runs unless the test wants to prepare the store first.
  PlayerManager& Start(const nlohmann::json& metadata = Metadata(), bool init = true) {
    auto defs = std::make_shared<GameDefManager>();
    defs->InitializeFromText(metadata.dump(), "Config/metadata");
    auto& binder = context.GetInjectionBinder();
    binder.Bind<GameDefManager>().ToValue(defs);
    binder.Bind<GameOption>().ToValue(option);
    binder.Bind<PlayerManager>().ToSingleton<PlayerManager>();
    context.GetContextDispatcher()->SetDispatchObserver([this](const zub::EventKey& key, const std::any& data) {
      dispatched.push_back({key, data});
    });
    manager = binder.GetInstance<PlayerManager>();
    if (init) manager->Init();
    return *manager;
  }

  std::vector<zub::EventKey> Keys() const {
    std::vector<zub::EventKey> keys;
    for (const auto& d : dispatched) keys.push_back(d.key);
    return keys;
  }
  long CountOf(AppEventType key) const {
    long n = 0;
    for (const auto& d : dispatched) n += d.key == zub::EventKey(key) ? 1 : 0;
    return n;
  }
  // The data of the last dispatch of `key`, if it was a T.
  template <class T>
  std::optional<T> LastData(AppEventType key) const {
    for (auto it = dispatched.rbegin(); it != dispatched.rend(); ++it) {
      if (it->key == zub::EventKey(key)) {
        const T* value = std::any_cast<T>(&it->data);
        return value ? std::optional<T>(*value) : std::nullopt;
      }
    }
    return std::nullopt;
  }

  static engine::PreferenceStore& Store() { return engine::PlayerPrefs::GetStore(); }

  zub::Context context;
  std::shared_ptr<GameOption> option = std::make_shared<GameOption>();
  std::shared_ptr<PlayerManager> manager;
  std::vector<Dispatched> dispatched;
  LogRecorder log{true};
};

}  // namespace player_test
