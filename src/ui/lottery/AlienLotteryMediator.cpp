/*
 * Runs the two ways out of the lottery by joining the view's local events to the ads service and
 * the shared context dispatcher. A draw goes from the button event to a rewarded video, whose
 * payout starts the reels; the view then reports completion. Both ways end by hiding the view and
 * sending the level before the game start.
 */
#include "ui/lottery/AlienLotteryMediator.h"

#include <cstdint>

#include "ads/AdsServiceLike.h"
#include "ads/EventSource.h"
#include "core/AppEventType.h"
#include "engine/scene/GameObject.h"
#include "game/AudioConst.h"
#include "zub/InjectionBinder.h"

void AlienLotteryMediator::Inject(zub::Injector& in) {
  adsServiceLike = in.Get<AdsServiceLike>();
  view->Inject(in);
}

void AlienLotteryMediator::OnRegister() {
  view->Init();
  auto& local = *view->eventDispatcher();
  local.AddListener(AlienLotteryView::kOnPlayerDrawEvent, [this] { OnPlayerDraw(); });
  local.AddListener(AlienLotteryView::kOnPlayerPassEvent, [this] { OnPlayerPass(); });
  local.AddListener(AlienLotteryView::kOnDrawCompleteEvent, [this] { OnDrawComplete(); });
}

void AlienLotteryMediator::OnPlayerDraw() {
  if (!adsServiceLike) return;
  std::weak_ptr<bool> alive = _alive;
  adsServiceLike->ShowRewarded(EventSource::SuperEvolution, [this, alive] {
    if (alive.lock()) OnRewarded();
  });
}

// A video that pays out after the player has passed, or a second one while the reels
// already turn, must not start another draw: the game has started without it.
void AlienLotteryMediator::OnRewarded() {
  if (view->isLottery() || !view->gameObject().activeInHierarchy()) return;
  // The flag goes up before the reels start, so the view's buttons stay mute until the draw ends.
  view->SetLottery(true);
  view->PlayPlayerDrawAnim();
  contextDispatcher->Dispatch(AudioConst::BtnClick);
}

void AlienLotteryMediator::OnPlayerPass() {
  view->gameObject().SetActive(false);
  contextDispatcher->Dispatch(AppEventType::AlienLevelSet, int32_t{1});
  contextDispatcher->Dispatch(AppEventType::GameStarted);
  contextDispatcher->Dispatch(AudioConst::BtnClick);
}

void AlienLotteryMediator::OnDrawComplete() {
  view->gameObject().SetActive(false);
  // PlayPlayerDrawAnim fixed this level before the reels turned, so it is sent as drawn, even one
  // the reels cannot show.
  contextDispatcher->Dispatch(AppEventType::AlienLevelSet, static_cast<int32_t>(view->currentPlayerLevel));
  contextDispatcher->Dispatch(AppEventType::GameStarted);
  contextDispatcher->Dispatch(AudioConst::BtnClick);
  contextDispatcher->Dispatch(AppEventType::SlotRewarded);
}
