/*
 * Runs the revive countdown and reports its outcome through events on the view's own dispatcher.
 * StartTimeLimit resets the state, Update turns frame time into one-second ticks, and each tick
 * lowers reviewTimeLimit and refreshes the number, hint and circle. Reaching zero sends the same
 * event as the refuse button, so listeners need no separate case. Inject must come before
 * StartTimeLimit, which reads playerManager.
 */
#include "ui/fail/GameFailView.h"

#include "defs/GameDefManager.h"
#include "engine/physics/Collider2D.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/AlienView.h"
#include "game/AlienViewCreater.h"
#include "game/SkeletonAnimation.h"
#include "i18n/I18nedText.h"
#include "player/PlayerManager.h"
#include "zub/InjectionBinder.h"

namespace {
constexpr engine::Vector3 kAlienPosition{0, -100, 0};
constexpr float kAlienScale = 0.5f;
constexpr engine::Color kFrozenGrey{0.75f, 0.75f, 0.75f, 1};
constexpr float kSecondPopFrom = 0.8f;
constexpr float kSecondPopSeconds = 0.25f;
constexpr float kCircleSeconds = 1;
}  // namespace

void GameFailView::Inject(zub::Injector& in) {
  // Optional, unlike the other two: without it ShowAlien simply shows no picture.
  viewCreater = in.TryGet<AlienViewCreater>();
  playerManager = in.Get<PlayerManager>();
  defManager = in.Get<GameDefManager>();
}

void GameFailView::Init() {
  if (adReviewBtn) adReviewBtn->onClick().AddListener([this] { eventDispatcher()->Dispatch(kAdReviewEvent); });
  if (refuseBtn) refuseBtn->onClick().AddListener([this] { eventDispatcher()->Dispatch(kRefuseReviewEvent); });
}

void GameFailView::StartTimeLimit() {
  SetTitle();
  startTimeCheck = true;
  checkTime = 0;
  reviewTimeLimit = kReviewSeconds;
  SetTimeRemain();
  ShowAlien();
  RestartCircle();
  // Lifts the hold that asking for a video leaves set; with it still on, Update would not count
  // this time.
  countDownTimePause = false;
}

void GameFailView::SetTitle() {
  engine::Transform* title = transform().Find(kTitleName);
  auto* image = title ? title->gameObject().GetComponent<engine::Image>() : nullptr;
  if (!image) return;
  // A language without its own picture keeps the one shown before.
  if (auto sprite = engine::Resources::LoadSprite(kTitlePrefix + playerManager->language)) {
    image->SetSprite(std::move(sprite));
    image->SetNativeSize();
  }
}

void GameFailView::ShowAlien() {
  // Opening again without a disable in between would otherwise leave two aliens on the screen.
  if (engine::GameObject* previous = alienObj.get()) engine::GameObject::Destroy(previous);
  alienObj = {};
  if (!viewCreater) return;
  AlienView* alien = viewCreater->CreateAnimalView(playerManager->player.level(), &transform());
  if (!alien) return;
  engine::GameObject& object = alien->gameObject();
  // A picture, not an actor: it must not meet the avatar or take part in the game.
  alien->SetEnabled(false);
  if (auto* collider = object.GetComponent<engine::Collider2D>()) collider->SetEnabled(false);
  // The label is taken to be the first child, so the order of the alien's children matters here.
  if (engine::Transform* label = object.transform().GetChild(0)) label->gameObject().SetActive(false);
  object.transform().SetAsFirstSibling();
  object.transform().SetLocalPosition(kAlienPosition);
  object.transform().SetLocalScale(kAlienScale);
  if (auto* skeleton = object.GetComponentInChildren<SkeletonAnimation>(true)) {
    skeleton->SetColor(kFrozenGrey);
    skeleton->Freeze();
  }
  alienObj = engine::Ref<engine::GameObject>(object.handle(), &object);
}

void GameFailView::OnDisable() {
  if (engine::GameObject* shown = alienObj.get()) engine::GameObject::Destroy(shown);
  alienObj = {};
}

void GameFailView::SetTimeRemain() {
  if (remainTimeText) {
    remainTimeText->SetText(std::to_string(reviewTimeLimit));
    engine::GameObject* number = &remainTimeText->gameObject();
    // Ends a pop still running, so that two tweens do not fight over the scale. The new one grows
    // the number from 0.8 to 1 in a quarter of a second.
    engine::Tweens::Kill(number);
    number->transform().SetLocalScale(kSecondPopFrom);
    engine::Tweens::Scale(number, 1, kSecondPopSeconds).SetEase(engine::Ease::OutBack);
  }
  if (hintText) {
    if (auto* i18n = hintText->gameObject().GetComponent<I18nedText>()) i18n->SetParams({zub::Value(reviewTimeLimit)});
  }
  if (reviewTimeLimit <= 0) {
    eventDispatcher()->Dispatch(kRefuseReviewEvent);
    // Stops Update from ticking on below zero and refusing again.
    startTimeCheck = false;
  }
}

void GameFailView::RestartCircle() {
  if (!circle) return;
  engine::Tweens::Kill(&circle->gameObject());
  circle->SetFillAmount(1);
  // The circle empties evenly over one second, the length of a tick, so it runs out about when the
  // next number appears.
  engine::UiTweens::Fill(circle.get(), 0, kCircleSeconds).SetEase(engine::Ease::Linear);
}

void GameFailView::Update() {
  if (!startTimeCheck || countDownTimePause) return;
  checkTime += engine::Time::deltaTime();
  if (checkTime < 1) return;
  // The overshoot is dropped, not carried over: a frame that ends at 1.03 starts the next second
  // from 0, and even a three-second frame takes off just one.
  checkTime = 0;
  --reviewTimeLimit;
  SetTimeRemain();
  RestartCircle();
}
