/*
 * Runs the developer's cheat panel, whose buttons act on the player manager, the prop creator and
 * the preference store. Inject fills the services and Init ties each button to a method that uses
 * them on a later press, so the services must be there before the first press. The close button
 * only dispatches an event; the mediator hears it and takes the panel off the popup stack, while
 * Toggle does the same work by itself.
 */
#include "dev/gm/GmPanel.h"

#include "dev/GameSession.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/PropCreater.h"
#include "player/PlayerManager.h"
#include "ui/PanelKeys.h"
#include "ui/PopupMediator.h"
#include "ui/UIPopupManager.h"
#include "zub/ContextLocator.h"
#include "zub/InjectionBinder.h"

bool GmPanel::Toggle() {
  auto popups = ContextLocator::GetInstance<UIPopupManager>();
  // A panel that exists but is inactive counts as closed and falls through to OpenPanel.
  if (auto* open = dynamic_cast<GmPanel*>(popups->GetPanel(PanelKeys::GmPanel));
      open && open->gameObject().activeInHierarchy()) {
    ContextLocator::GetInstance<PopupMediator>()->PopPanel(PanelKeys::GmPanel);
    // Not on top of the stack (another panel opened over it): it goes all the same.
    if (open->gameObject().activeSelf()) open->Hide();
    return false;
  }
  return popups->OpenPanel(PanelKeys::GmPanel) != nullptr;
}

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

// Guards the actions that need a running game. With no session injected there is nothing to ask,
// so the action goes ahead.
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
  // Only a stored number is written, so this needs no game on the field.
  engine::PlayerPrefs::SetInt(PlayerManager::kMaxMissionIdKey, PlayerManager::MaxMission);
  engine::Log::Info("[GmPanel] MaxMissionId " + std::to_string(PlayerManager::MaxMission));
}

void GmPanel::RandomCreateProp() {
  if (!GameOnField("RandomCreateProp")) return;
  for (int i = 0; i < kPropsPerPress; ++i) propCreater->Gm_RandomCreaterProp();
}
