/*
 * Turns the choice screen's local events into context events. OnRegister wires the view and
 * listens to it; confirming or going back hides the screen before anything is dispatched to the
 * context.
 */
#include "ui/groupselect/AlienGroupSelectMediator.h"

#include <any>
#include <cstdint>

#include "core/AppEventType.h"
#include "engine/scene/GameObject.h"
#include "player/PlayerManager.h"
#include "zub/IEvent.h"
#include "zub/InjectionBinder.h"

void AlienGroupSelectMediator::Inject(zub::Injector& in) {
  playerManager = in.Get<PlayerManager>();
  view->Inject(in);
}

// A mission press arrives here only as the click event, since the view has stored the choice
// itself.
void AlienGroupSelectMediator::OnRegister() {
  view->Init();
  auto& local = *view->eventDispatcher();
  local.AddListener(AlienGroupSelectView::kConfirmGroupIdRequest,
                    [this](const zub::IEvent& event) { ConfirmGroupId(event); });
  local.AddListener(AlienGroupSelectView::kBackRequest, [this] { Back(); });
  local.AddListener(AlienGroupSelectView::kBtnClick,
                    [this] { contextDispatcher->Dispatch(AlienGroupSelectView::kBtnClick); });
}

// Back to the start screen, which the group selection replaced; no game opens.
void AlienGroupSelectMediator::Back() {
  view->gameObject().SetActive(false);
  contextDispatcher->Dispatch(AppEventType::BackToStartView);
  contextDispatcher->Dispatch(AlienGroupSelectView::kBtnClick);
}

// The cast succeeds only for exactly int32_t, which is what the view sends; anything else falls
// back to group 1. The group goes out before the events that open the game.
void AlienGroupSelectMediator::ConfirmGroupId(const zub::IEvent& event) {
  const auto* group = std::any_cast<int32_t>(&event.Data());
  view->gameObject().SetActive(false);
  contextDispatcher->Dispatch(AppEventType::AlienGroupSet, group ? *group : int32_t{1});
  contextDispatcher->Dispatch(AppEventType::GameViewOpen);
  contextDispatcher->Dispatch(AppEventType::AlienLotteryViewOpen);
  contextDispatcher->Dispatch(AlienGroupSelectView::kBtnClick);
}
