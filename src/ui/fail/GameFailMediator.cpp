#include "ui/fail/GameFailMediator.h"

#include "ads/AdsServiceLike.h"
#include "core/AppEventType.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "game/AudioConst.h"
#include "player/PlayerManager.h"
#include "zub/InjectionBinder.h"

void GameFailMediator::Inject(zub::Injector& in) {
  playerManager = in.Get<PlayerManager>();
  serviceLike = in.Get<AdsServiceLike>();
  view->Inject(in);
}

void GameFailMediator::OnRegister() {
  view->Init();
  auto& local = *view->eventDispatcher();
  local.AddListener(GameFailView::kAdReviewEvent, [this] { AdReview(); });
  local.AddListener(GameFailView::kRefuseReviewEvent, [this] { RefuseReview(); });
}

// Without a reward the countdown stays held and both buttons stay, so the player can try
// again or refuse.
void GameFailMediator::AdReview() {
  view->countDownTimePause = true;
  serviceLike->ShowRewarded(EventSource::Restart, [this] { Revive(); });
}

// A reward that arrives after the screen was closed (refused meanwhile) revives nothing:
// the game has already gone on to its end.
void GameFailMediator::Revive() {
  if (!view->gameObject().activeSelf()) return;
  engine::Log::Info("[GameFailMediator] AdReview StartReceive");
  view->startTimeCheck = false;
  view->gameObject().SetActive(false);
  playerManager->ResetPlayerHpCount();
  contextDispatcher->Dispatch(AppEventType::UISetHp);
  contextDispatcher->Dispatch(AppEventType::SetAvatarInivincible);
  contextDispatcher->Dispatch(AppEventType::GameReview);
  contextDispatcher->Dispatch(AudioConst::BtnClick);
}

void GameFailMediator::RefuseReview() {
  view->startTimeCheck = false;
  view->gameObject().SetActive(false);
  contextDispatcher->Dispatch(AppEventType::GameOverViewOpen, false);
  contextDispatcher->Dispatch(AudioConst::BtnClick);
}
