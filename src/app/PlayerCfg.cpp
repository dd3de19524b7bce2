#include "app/PlayerCfg.h"

#include <memory>

#include "data/DefaultRepositoryFactory.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "player/MissionRecordManager.h"
#include "player/MissionRecordRepository.h"
#include "player/PlayerCommand.h"
#include "player/PlayerManager.h"

void PlayerCfg::DoConfig() {
  injectionBinder().Bind<PlayerManager>().ToSingleton<PlayerManager>();
  // Fetched now, so that the player and its settings exist before the start command runs.
  injectionBinder().GetInstance<PlayerManager>()->Init();
  AddInitializeCommand<PlayerCommand>();

  zub::data::DefaultRepositoryFactory repositories(
      []() -> engine::PreferenceStore& { return engine::PlayerPrefs::GetStore(); });
  auto records = repositories.GetRepository<MissionRecordRepository>();
  injectionBinder().Bind<MissionRecordRepository>().ToValue(records);
  injectionBinder().Bind<MissionRecordManager>().ToValue(
      std::make_shared<MissionRecordManager>(records, [] { return static_cast<double>(engine::Time::time()); }));
  // Listening from configuration on, once: a repeated InitializeCommand adds no second set.
  injectionBinder().GetInstance<MissionRecordManager>()->Listen();
}
