/*
 * Keeps a combo count alive through a deadline that each eating pushes back and Update checks
 * against engine time.
 */
#include "game/ComobCheckController.h"

#include "core/AppEventType.h"
#include "engine/time/Time.h"
#include "zub/IEventDispatcher.h"
#include "zub/InjectionBinder.h"

void ComobCheckController::Inject(zub::Injector& in) { dispatcher = in.Get<zub::IEventDispatcher>(); }

void ComobCheckController::StartComobCheck() {
  startCheck = true;
  comobCount += 1;
  // With a delay of 3, eating at 10 closes the window at 13; eating again at 12 moves that to 15.
  finishCheckTime = engine::Time::time() + checkDelay;
  if (comobCount >= minComobCount && dispatcher) dispatcher->Dispatch(AppEventType::ShowComobEffect, comobCount);
}

void ComobCheckController::HideComobEffect() {
  if (dispatcher) dispatcher->Dispatch(AppEventType::HideComobEffect);
}

void ComobCheckController::StopComobCheck() {
  comobCount = 0;
  startCheck = false;
}

void ComobCheckController::Update() {
  if (!startCheck || engine::Time::time() < finishCheckTime) return;
  HideComobEffect();
  comobCount = 0;
  startCheck = false;
}
