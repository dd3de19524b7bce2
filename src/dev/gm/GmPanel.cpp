#include "dev/gm/GmPanel.h"

#include "dev/GameSession.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "game/PropCreater.h"
#include "player/PlayerManager.h"
#include "zub/InjectionBinder.h"

void GmPanel::Inject(zub::Injector& in) {
  playerManager = in.Get<PlayerManager>();
  propCreater = in.Get<PropCreater>();
  session = in.TryGet<GameSession>();
}

void GmPanel::Init() {
  if (upgradeLevelBtn) upgradeLevelBtn->onClick().AddListener([this] { UpgradeLevel(); });
  if (setMaxGroupBtn) setMaxGroupBtn->onClick().AddListener([this] { SetMaxGroup(); });
  if (randomPropBtn) randomPropBtn->onClick().AddListener([this] { RandomCreateProp(); });
  if (closeButton) closeButton->onClick().AddListener([this] { eventDispatcher()->Dispatch(kCloseRequest); });
}

bool GmPanel::GameOnField(const char* action) const {
  if (!session || session->Playing()) return true;
  engine::Log::Warning(std::string("[GmPanel] ") + action + ": no game is running");
  return false;
}

void GmPanel::UpgradeLevel() {
  if (!GameOnField("UpgradeLevel")) return;
  playerManager->UserUpdateExp(kUpgradeExp);
}

void GmPanel::SetMaxGroup() {
  engine::PlayerPrefs::SetInt(PlayerManager::kMaxMissionIdKey, PlayerManager::MaxMission);
  engine::Log::Info("[GmPanel] MaxMissionId " + std::to_string(PlayerManager::MaxMission));
}

void GmPanel::RandomCreateProp() {
  if (!GameOnField("RandomCreateProp")) return;
  for (int i = 0; i < kPropsPerPress; ++i) propCreater->Gm_RandomCreaterProp();
}
