/*
 * Runs the lottery screen: the parade of aliens and the three reels that act out a starting level.
 * The level is drawn before the reels move, and each reel then spins towards the stop for it, so
 * the animation only shows a result that is already fixed. A coroutine with a fixed wait, not the
 * end of the reels, reports completion. _isLottery is raised from outside through SetLottery and
 * lowered here, and it mutes both buttons in between.
 */
#include "ui/lottery/AlienLotteryView.h"

#include <array>
#include <string>

#include "defs/GameDefManager.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "i18n/I18nedText.h"
#include "player/PlayerManager.h"
#include "zub/InjectionBinder.h"

namespace {

constexpr int kGroups = 3;

// Takes the child named "refer" if there is one, else the first child, and gives null for an empty
// reel, which SpinReel then leaves still.
engine::Transform* StripOf(engine::Transform& reel) {
  if (engine::Transform* refer = reel.Find(AlienLotteryView::kReferName)) return refer;
  return reel.childCount() > 0 ? reel.GetChild(0) : nullptr;
}

void SetLocalY(engine::Transform& transform, float y) {
  engine::Vector3 position = transform.localPosition();
  position.y = y;
  transform.SetLocalPosition(position);
}

// Every spin pass starts from the top again, so the strip never runs out of symbols.
std::function<engine::TweenHandle()> FromTop(engine::GameObject* strip, float toY, float seconds,
                                             std::optional<engine::Ease> ease, int loops = 1) {
  // Returns a function, not a tween, so the jump to the top happens when the step is run and not
  // while the sequence is built.
  return [strip, toY, seconds, ease, loops] {
    SetLocalY(strip->transform(), AlienLotteryView::kSpinTopY);
    engine::TweenHandle tween = engine::Tweens::LocalMoveY(strip, toY, seconds);
    if (ease) tween.SetEase(*ease);
    if (loops > 1) tween.SetLoops(loops, engine::LoopType::Restart);
    return tween;
  };
}

}  // namespace

void AlienLotteryView::Inject(zub::Injector& in) {
  playerManager = in.Get<PlayerManager>();
  defManager = in.Get<GameDefManager>();
}

void AlienLotteryView::Init() {
  if (drawBtn) {
    drawBtn->onClick().AddListener([this] {
      if (!_isLottery) eventDispatcher()->Dispatch(kOnPlayerDrawEvent);
    });
  }
  if (passBtn) {
    passBtn->onClick().AddListener([this] {
      if (!_isLottery) eventDispatcher()->Dispatch(kOnPlayerPassEvent);
    });
  }
}

std::optional<float> AlienLotteryView::StopY(int level) {
  // These values are tied to the template's kSymbolRows: level 3 stops at -579 because a level 3
  // row sits at 579. Change one and the other must follow.
  switch (level) {
    case 3:
      return -579.f;
    case 4:
      return -369.f;
    case 5:
      return -967.f;
    case 6:
      return -791.f;
    default:
      return std::nullopt;
  }
}

void AlienLotteryView::SetCurrentShowAlien() {
  const int group = playerManager ? playerManager->currentAlienGroup() : 1;

  // Stops the old parade first; its endless tween would otherwise go on moving a strip that may
  // now be hidden.
  groupDgTween.Kill();
  if (engine::Transform* groups = alienGroupTrans.get()) {
    // Groups count from 1 and children from 0, so group 2 shows child 1. A group outside the range
    // hides every strip and starts no parade.
    for (int i = 0; i < groups->childCount(); ++i) groups->GetChild(i)->gameObject().SetActive(i == group - 1);
    if (group >= 1 && group <= groups->childCount()) ScrollGroupStrip(*groups->GetChild(group - 1));
  }

  // At rest a level 3 row is near the payline: on the left strip at -158, the row at 165 lies 7
  // above the centre.
  const std::array<std::pair<engine::Transform*, float>, 3> reels{
      {{leftLottery.get(), -158.f}, {centerLottery.get(), -167.f}, {rightLottery.get(), -171.f}}};
  for (const auto& [reel, restY] : reels) {
    if (!reel || reel->childCount() == 0) continue;
    engine::Transform* strip = reel->GetChild(0);
    engine::Tweens::Kill(&strip->gameObject());
    strip->SetLocalPosition({0, restY, 0});
    if (group < 1 || group > kGroups) continue;
    for (int g = 1; g <= kGroups; ++g) {
      for (int index = 1; index <= 2; ++index) {
        const std::string name = "group" + std::to_string(g) + "_" + std::to_string(index);
        if (engine::Transform* symbols = strip->Find(name)) symbols->gameObject().SetActive(g == group);
      }
    }
  }
  ShowResult(false);
}

void AlienLotteryView::ScrollGroupStrip(engine::Transform& strip) {
  strip.SetLocalPosition({kStripStartX, 0, 0});
  groupDgTween = engine::Tweens::LocalMoveX(&strip.gameObject(), kStripEndX, kStripSeconds)
                     .SetEase(engine::Ease::Linear)
                     .SetLoops(-1, engine::LoopType::Restart);
}

void AlienLotteryView::PlayPlayerDrawAnim() {
  if (passBtn) passBtn->SetInteractable(false);
  currentPlayerLevel = defManager ? defManager->GetRandomStartAlienLevel() : 1;
  engine::Log::Info("起始怪兽等级为:" + std::to_string(currentPlayerLevel));
  StartCoroutine(DrawRoutine());
}

engine::Routine AlienLotteryView::DrawRoutine() {
  co_await engine::Wait{kDrawStartDelay};
  if (leftLottery) SpinReel(*leftLottery, 2, 0, false);
  if (centerLottery) SpinReel(*centerLottery, 3, 1, false);
  if (rightLottery) SpinReel(*rightLottery, 4, 0.5f, true);
  // Counted from the start of the reels. The right reel needs 1.2 + 0.5 + 4 + 1 = 6.7 seconds, so
  // the result stays up for about 1.3 seconds.
  co_await engine::Wait{kDrawSeconds};
  if (passBtn) passBtn->SetInteractable(true);
  eventDispatcher()->Dispatch(kOnDrawCompleteEvent);
  // Lowered only after the listeners have run, so neither button reacts while they handle the
  // event.
  _isLottery = false;
}

// The right reel stops last, so its stop reveals the result.
void AlienLotteryView::SpinReel(engine::Transform& reel, int loops, float extraSeconds, bool last) {
  engine::Transform* strip = StripOf(reel);
  if (!strip) return;
  engine::GameObject* object = &strip->gameObject();
  engine::Sequence spin(object);
  spin.Append(FromTop(object, kSpinBottomY, kFirstSpinSeconds + extraSeconds, engine::Ease::Linear));
  spin.Append(FromTop(object, kSpinBottomY, kLoopSpinSeconds, engine::Ease::Linear, loops));
  if (std::optional<float> stop = StopY(currentPlayerLevel)) {
    spin.Append(FromTop(object, *stop, kStopSeconds, std::nullopt));
  } else {
    // Without a stop the strip is left at the top; level 1, the fallback without a defManager,
    // ends here.
    spin.AppendCallback([object] { SetLocalY(object->transform(), kSpinTopY); });
  }
  if (last) spin.AppendCallback([this] { ShowResult(true); });
  spin.Play();
}

void AlienLotteryView::ShowResult(bool on) {
  if (!resultText) return;
  if (on) {
    if (auto* i18n = resultText->gameObject().GetComponent<I18nedText>()) {
      i18n->SetParams({zub::Value(static_cast<int32_t>(currentPlayerLevel))});
    }
  }
  resultText->gameObject().SetActive(on);
}
