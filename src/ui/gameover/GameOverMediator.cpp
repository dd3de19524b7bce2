/*
 * Turns the view's local button events into advertisement requests and context-wide events, then
 * hides the view. The score button ends in the same ContinueGame as the plain one, so both lead on
 * alike. Inject also hands the injector to the view, which gets its own managers that way.
 */
#include "ui/gameover/GameOverMediator.h"

#include "ads/AdsServiceLike.h"
#include "core/AppEventType.h"
#include "engine/scene/GameObject.h"
#include "game/AudioConst.h"
#include "zub/InjectionBinder.h"

void GameOverMediator::Inject(zub::Injector& in) {
  serviceLike = in.Get<AdsServiceLike>();
  view->Inject(in);
}

void GameOverMediator::OnRegister() {
  view->Init();
  auto& local = *view->eventDispatcher();
  local.AddListener(GameOverView::kAdScoreEvent, [this] { AdScore(); });
  local.AddListener(GameOverView::kContinueGameEvent, [this] { ContinueGame(); });
  local.AddListener(GameOverView::kReturnToLobbyEvent, [this] { ReturnToLobby(); });
}

// The next game does not wait for the advertisement, and the score stays as it was.
void GameOverMediator::AdScore() {
  serviceLike->ShowInterstitialAd(
      EventSource::TripleScore, [] {}, false);
  ContinueGame();
}

void GameOverMediator::ContinueGame() {
  contextDispatcher->Dispatch(AppEventType::GameOver);
  contextDispatcher->Dispatch(AudioConst::BtnClick);
  view->gameObject().SetActive(false);
}

void GameOverMediator::ReturnToLobby() {
  // No callback is passed: the way back goes on at once, whatever becomes of the advertisement.
  serviceLike->ShowInterstitialAd(EventSource::ReturnMainMenu, nullptr, false);
  contextDispatcher->Dispatch(AppEventType::ClearGameView);
  contextDispatcher->Dispatch(AppEventType::BackToStartView);
  contextDispatcher->Dispatch(AudioConst::BtnClick);
  view->gameObject().SetActive(false);
}
