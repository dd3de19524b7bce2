#include "ui/hall/HallMediator.h"

#include <any>

#include "core/AppEventType.h"
#include "engine/scene/GameObject.h"
#include "game/AudioConst.h"
#include "player/PlayerManager.h"
#include "zub/InjectionBinder.h"

void HallMediator::Inject(zub::Injector& in) {
  playerManager = in.Get<PlayerManager>();
  view->Inject(in);
}

void HallMediator::OnRegister() {
  view->Init();
  Listen(AppEventType::GameStarted, [this] { OnGameStarted(); });
  Listen(AppEventType::GameReview, [this] { OnGameReview(); });
  Listen(AppEventType::GameOver, [this] {
    view->HideBombNotice();
    view->bombPropCount = 0;
  });
  Listen(AppEventType::GamePause, [this] { view->SetOperation(false); });
  Listen(AppEventType::GamePauseOver, [this] { view->SetOperation(true); });
  Listen(AppEventType::UISetExp, [this] { view->UpdateUserExp(); });
  Listen(AppEventType::UserLevelUp, [this] { view->UpdateUserLevel(); });
  Listen(AppEventType::UISetScore, [this] { view->UpdateUserScore(); });
  Listen(AppEventType::UIShowAlienWaveNotice, [this] { view->ShowAlienWaveNotice(); });
  Listen(AppEventType::UIShowBigNotice, [this] { view->ShowBigNotice(); });
  Listen(AppEventType::UIShowDoubleExpNotice, [this] { view->ShowDoubleNotice(); });
  Listen(AppEventType::ShowComobEffect, [this](const zub::IEvent& event) {
    // A count of another type is no count to show.
    if (const auto* count = std::any_cast<int32_t>(&event.Data())) view->ShowComobEffect(*count);
  });
  Listen(AppEventType::HideComobEffect, [this] { view->HideComobEffect(); });
  Listen(AppEventType::ClearPropGetResponse, [this] {
    ++view->bombPropCount;
    view->ShowBombNotice();
  });
  Listen(AppEventType::BackToStartView, [this] { view->gameObject().SetActive(false); });

  auto& local = *view->eventDispatcher();
  local.AddListener(HallView::kBombPropUseEvent, [this] { OnBombUse(); });
  local.AddListener(HallView::kBigPropCompleteEvent,
                    [this] { contextDispatcher->Dispatch(AppEventType::BigPropEffectFinish); });
  local.AddListener(HallView::kDoublePropCompleteEvent,
                    [this] { contextDispatcher->Dispatch(AppEventType::DoubleExpPropEffectFinish); });
}

void HallMediator::OnGameStarted() {
  view->InitUserLevelInfo();
  view->HideDoubleNotice();
  view->HideBigNotice();
}

void HallMediator::OnGameReview() {
  // A revived game starts with no prop running: a Giant mode cut short ends as if it had run
  // out, so the avatar is its own size again.
  const bool wasBig = view->bigPropActive;
  view->HideDoubleNotice();
  view->HideBigNotice();
  if (wasBig) contextDispatcher->Dispatch(AppEventType::BigPropEffectFinish);
  // The game runs again, and so do the countdowns of the props eaten from now on.
  view->SetOperation(true);
}

void HallMediator::OnBombUse() {
  --view->bombPropCount;
  contextDispatcher->Dispatch(AppEventType::ClearPropUse);
  contextDispatcher->Dispatch(std::string(AudioConst::BtnClick));
  view->RefreshBombNotice();
}
