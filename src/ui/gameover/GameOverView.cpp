/*
 * Shows a finished game's result and passes button clicks on as local events. Init wires the
 * buttons and should run once, since another call would add the listeners again. SetGameInfo fills
 * the texts, has the best score checked, may ask for the scoring guide and picks one of two
 * titles. Missing widgets are skipped, but playerManager must be injected first.
 */
#include "ui/gameover/GameOverView.h"

#include "core/AppEventType.h"
#include "defs/GameDefManager.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "i18n/I18nedText.h"
#include "player/PlayerManager.h"
#include "player/ScoringGuideManager.h"
#include "zub/InjectionBinder.h"

namespace {

constexpr float kPulseScale = 1.1f;
constexpr float kPulseSeconds = 0.5f;

void Wire(const engine::Ref<engine::Button>& button, BasedView& view, const char* event) {
  // The listener keeps a reference to the view and the bare event pointer, so both must outlive
  // it.
  if (button) button->onClick().AddListener([&view, event] { view.eventDispatcher()->Dispatch(event); });
}

void SetActive(const engine::Ref<engine::Transform>& transform, bool on) {
  if (transform) transform->gameObject().SetActive(on);
}

}  // namespace

void GameOverView::Inject(zub::Injector& in) {
  playerManager = in.Get<PlayerManager>();
  scoringGuideManager = in.TryGet<ScoringGuideManager>();
  dispatcher = in.Get<zub::IEventDispatcher>();
  defManager = in.Get<GameDefManager>();
}

void GameOverView::Init() {
  Wire(adScoreBtn, *this, kAdScoreEvent);
  Wire(continueGameBtn, *this, kContinueGameEvent);
  Wire(returnBtn, *this, kReturnToLobbyEvent);
  if (!adScoreBtn) return;
  if (engine::Transform* text = adScoreBtn->transform().Find("text")) {
    // Loops without end, swinging between the starting scale and 1.1 with half a second each way.
    engine::Tweens::Scale(&text->gameObject(), kPulseScale, kPulseSeconds).SetLoops(-1, engine::LoopType::Yoyo);
  }
  adScoreBtn->SetInteractable(true);
}

void GameOverView::SetGameInfo(bool isEvo) {
  const Player& player = playerManager->player;
  if (levelText) {
    if (auto* i18n = levelText->gameObject().GetComponent<I18nedText>()) {
      i18n->SetParams({zub::Value(player.level())});
    } else {
      levelText->SetText("Level " + std::to_string(player.level()));
    }
  }
  // Taken before CheckUserMaxScore, which may raise maxScore to this very score. With a best of
  // 500, a score of 520 shows the notice and another 500 does not.
  const int bestBefore = playerManager->maxScore;
  playerManager->CheckUserMaxScore(player.score);
  if (currentScoreText) currentScoreText->SetText(std::to_string(player.score));
  if (maxScoreText) maxScoreText->SetText(std::to_string(playerManager->maxScore));
  SetActive(newBestNotice, player.score > bestBefore);
  if (scoringGuideManager && scoringGuideManager->onRequestReady()) {
    dispatcher->Dispatch(AppEventType::ScoringGuideViewOpen);
  }
  SetActive(evotitle, isEvo);
  SetActive(defaultTitle, !isEvo);
}
