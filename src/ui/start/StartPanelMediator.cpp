/*
 * Listens on the start view's own dispatcher and translates its three requests into events of the
 * context. Choosing a group or starting a game deactivates the view first, while opening the
 * settings leaves it active. Inject has to come before OnRegister, because the view's Init already
 * reads the player for the background and the best score.
 */
#include "ui/start/StartPanelMediator.h"

#include <cstdint>

#include "core/AppEventType.h"
#include "engine/scene/GameObject.h"
#include "game/AudioConst.h"
#include "player/PlayerManager.h"
#include "zub/InjectionBinder.h"

void StartPanelMediator::Inject(zub::Injector& in) {
  playerManager = in.Get<PlayerManager>();
  view->Inject(in);
}

void StartPanelMediator::OnRegister() {
  view->Init();
  auto& local = *view->eventDispatcher();
  local.AddListener(StartPanelView::kShowGroupSelectPanelRequest, [this] { ShowGroupSelectPanel(); });
  local.AddListener(StartPanelView::kShowSettingPanelRequest, [this] { ShowSettingPanel(); });
  local.AddListener(StartPanelView::kGameStartRequest, [this] { GameStart(); });
}

void StartPanelMediator::ShowGroupSelectPanel() {
  view->gameObject().SetActive(false);
  contextDispatcher->Dispatch(AppEventType::GroupSelectPanelOpen);
  contextDispatcher->Dispatch(AudioConst::BtnClick);
}

// The settings open over the start screen, which keeps playing underneath.
void StartPanelMediator::ShowSettingPanel() {
  contextDispatcher->Dispatch(AudioConst::BtnClick);
  contextDispatcher->Dispatch(AppEventType::SettingPanelOpen);
}

// No click sound: the game's own music and sounds take over.
void StartPanelMediator::GameStart() {
  view->gameObject().SetActive(false);
  // The group is announced before the game view and the lottery view are opened, so both openings
  // follow a known group.
  contextDispatcher->Dispatch(AppEventType::AlienGroupSet, static_cast<int32_t>(playerManager->currentAlienGroup()));
  contextDispatcher->Dispatch(AppEventType::GameViewOpen);
  contextDispatcher->Dispatch(AppEventType::AlienLotteryViewOpen);
}
