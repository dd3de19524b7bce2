/*
 * Writes player and option values into the HUD's texts, pictures and bar when its methods are
 * called, and runs two countdowns frame by frame. Inject must come before InitUserLevelInfo and
 * the level, experience and score updates, which read the injected services unchecked.
 * InitUserLevelInfo sets the start values of a game and lets the countdowns move until
 * SetOperation(false). A bomb press or a finished countdown leaves as an event on the view's own
 * dispatcher, where HallMediator picks it up.
 */
#include "ui/hall/HallView.h"

#include <fmt/format.h>

#include "defs/GameDefManager.h"
#include "defs/GameOption.h"
#include "engine/log/Log.h"
#include "engine/platform/Haptics.h"
#include "engine/resources/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/AlienViewCreater.h"
#include "game/ResManager.h"
#include "i18n/I18nedText.h"
#include "player/PlayerManager.h"
#include "zub/InjectionBinder.h"

namespace {

constexpr float kPopFrom = 0.2f;
constexpr float kPopOver = 1.2f;
constexpr float kPopUpSeconds = 0.15f;
constexpr float kPopSettleSeconds = 0.1f;
constexpr float kExpSeconds = 0.5f;
// The 640-wide banner at x 800 spans 480 to 1120, past the 375 where the 750-wide top bar ends; it
// leaves by the same distance on the left.
constexpr float kWaveStartX = 800;
// Across the play field, clear of the HUD's panel and of the prop notices.
constexpr float kWaveY = -60;
constexpr float kWaveSlideSeconds = 0.5f;
constexpr float kWaveHoldSeconds = 1;

// Texts that translate themselves take the value as a parameter; a plain text takes it whole.
void ShowValue(engine::Text* text, const zub::Value& value, const std::string& plain) {
  if (!text) return;
  if (auto* i18n = text->gameObject().GetComponent<I18nedText>()) {
    i18n->SetParams({value});
  } else {
    text->SetText(plain);
  }
}

void SetActive(engine::Transform* transform, bool on) {
  if (transform) transform->gameObject().SetActive(on);
}

// Scales 0.2 -> 1.2 -> 1, the second step started when the first ends.
engine::TweenHandle Pop(engine::GameObject* target, engine::TweenHandle& running) {
  target->transform().SetLocalScale(kPopFrom);
  return engine::Tweens::Scale(target, kPopOver, kPopUpSeconds)
      .SetEase(engine::Ease::Linear)
      .OnComplete([target, &running] {
        // Stored through the reference, so that killing the caller's handle also stops this second
        // step; the handle passed in must therefore outlive the tween.
        running = engine::Tweens::Scale(target, 1, kPopSettleSeconds).SetEase(engine::Ease::Linear);
      });
}

}  // namespace

void HallView::Inject(zub::Injector& in) {
  // Optional: without it SetLevelPictures leaves the pictures alone.
  resManager = in.TryGet<ResManager>();
  playerManager = in.Get<PlayerManager>();
  gameOption = in.Get<GameOption>();
  defManager = in.Get<GameDefManager>();
  viewCreater = in.TryGet<AlienViewCreater>();
}

void HallView::Init() {
  engine::Log::Info("[HallView] Init");
  engine::Transform* useBtn = bombNoticeTrans ? bombNoticeTrans->Find("useBtn") : nullptr;
  if (auto* button = useBtn ? useBtn->gameObject().GetComponent<engine::Button>() : nullptr) {
    button->onClick().AddListener([this] { UserBomb(); });
  }
}

void HallView::InitUserLevelInfo() {
  HideComobEffect();
  const AlienGroupDef* group = defManager->GetAlineGroupDef(playerManager->currentAlienGroup());
  // Needed before WriteScoreTexts, which divides by it; an unknown group gives 0, and the progress
  // then reads "0.00".
  groupMaxScore = group ? group->score : 0;
  UpdateUserLevel();
  WriteScoreTexts();
  // A fill still running from the last game would otherwise overwrite the empty bar.
  expTween.Kill();
  if (expProgressIamge) expProgressIamge->SetFillAmount(0);
  ResetHp(gameOption->maxHpCount);
  bombPropCount = 0;
  HideBombNotice();
  _isOperation = true;
}

// Shows the first maxHpCount children of HpPar and hides the rest: 3 leaves places 0 to 2 visible,
// and 10 or more shows all ten.
void HallView::ResetHp(int maxHpCount) {
  if (!HpPar) return;
  for (int index = kHpPlaces - 1; index >= 0; --index) {
    if (engine::Transform* icon = HpPar->GetChild(index)) icon->gameObject().SetActive(index < maxHpCount);
  }
}

void HallView::UpdateUserLevel() {
  const int level = playerManager->player.level();
  // At MaxLevel this stays at the current level, so the target slot repeats the same alien.
  const int next = std::min(level + 1, PlayerManager::MaxLevel);
  SetLevelPictures(currentLevelTrans.get(), level, level);
  // The badge asks for the level beyond the top too: its picture exists for that reason.
  SetLevelPictures(targetLevelTrans.get(), next, level + 1);
}

void HallView::SetLevelPictures(engine::Transform* level, int alienLevel, int badgeLevel) {
  if (!level || !resManager) return;
  engine::Transform* alien = level->Find("alienSprite");
  if (auto* image = alien ? alien->gameObject().GetComponent<engine::Image>() : nullptr) {
    // A missing sprite keeps the picture already there.
    if (auto sprite = resManager->GetAlienSprite(playerManager->currentAlienGroup(), alienLevel)) {
      image->SetSprite(std::move(sprite));
    }
    image->SetEnabled(image->sprite() != nullptr);
  }
  engine::Transform* badge = level->Find("levelSprite");
  if (auto* image = badge ? badge->gameObject().GetComponent<engine::Image>() : nullptr) {
    if (auto sprite = resManager->GetLevelSprite(badgeLevel)) {
      image->SetSprite(std::move(sprite));
      image->SetNativeSize();
    }
  }
}

void HallView::UpdateUserExp() {
  // Stops the earlier fill, so that two never pull the bar to different values.
  expTween.Kill();
  const Player& player = playerManager->player;
  // Without a target there is nothing to fill towards; the bar then stays full.
  const int target = player.targetExp();
  // 30 of 120 fills the bar to 0.25; the casts keep integer division from giving 0.
  const float fill = target > 0 ? static_cast<float>(player.currentExp) / static_cast<float>(target) : 1.0f;
  if (expProgressIamge) expTween = engine::UiTweens::Fill(expProgressIamge.get(), fill, kExpSeconds);
  WriteScoreTexts();
}

void HallView::UpdateUserScore() { WriteScoreTexts(); }

void HallView::WriteScoreTexts() {
  const int score = playerManager->player.score;
  ShowValue(expPrecentText.get(), zub::Value(score), "Exp：" + std::to_string(score));
  const std::string progress = FormatProgress(score, groupMaxScore);
  ShowValue(rankText.get(), zub::Value(progress), "Evo：" + progress + "%");
}

std::string HallView::FormatProgress(int score, int goal) {
  // Guards the division. 50 of 200 gives "25.00", and a score above the goal goes past 100.
  if (goal == 0) return "0.00";
  return fmt::format("{:.2f}", static_cast<double>(score) / static_cast<double>(goal) * 100.0);
}

std::string HallView::FormatCountdown(float seconds) {
  // Below zero counts as 0 and reads "00:00"; minutes are not wrapped into hours, so 3600 seconds
  // read "60:00".
  const int whole = seconds > 0 ? static_cast<int>(seconds) : 0;
  return fmt::format("{:02d}:{:02d}", whole / 60, whole % 60);
}

void HallView::ShowComobEffect(int count) {
  if (!comobText) return;
  comobTween.Kill();
  // The parent group holds both the word and the number, so one switch shows or hides the pair.
  engine::Transform* group = comobText->transform().parent();
  SetActive(group, true);
  comobText->SetText("x" + std::to_string(count));
  comobTween = Pop(&comobText->gameObject(), comobTween);
  _comobObjTween.Kill();
  if (_comboObj) _comobObjTween = Pop(&_comboObj->gameObject(), _comobObjTween);
}

void HallView::HideComobEffect() {
  if (comobText) SetActive(comobText->transform().parent(), false);
  comobTween.Kill();
  _comobObjTween.Kill();
}

void HallView::ShowAlienWaveNotice() {
  if (!waveNoticeTrans) return;
  engine::GameObject* banner = &waveNoticeTrans->gameObject();
  _waveTween.Kill();
  banner->SetActive(true);
  if (auto* rect = banner->GetComponent<engine::RectTransform>()) {
    rect->SetAnchoredPosition({kWaveStartX, kWaveY});
  } else {
    banner->transform().SetLocalPosition({kWaveStartX, kWaveY, 0});
  }
  // Slides in for 0.5 s, holds for 1 s and slides out for 0.5 s. Each step is kept in _waveTween,
  // so a new wave can stop whichever one is running.
  _waveTween = engine::Tweens::LocalMoveX(banner, 0, kWaveSlideSeconds).OnComplete([this, banner] {
    // Gone off the screen, it rests until the next wave.
    _waveTween = engine::Tweens::LocalMoveX(banner, -kWaveStartX, kWaveSlideSeconds)
                     .SetDelay(kWaveHoldSeconds)
                     .OnComplete([banner] { banner->SetActive(false); });
  });
}

void HallView::ShowBigNotice() {
  SetActive(bigNotice.get(), true);
  bigPropActive = true;
  // Set, not added: a second prop during the countdown restarts it at the full duration.
  bigPropEndTime = static_cast<float>(gameOption->bigPropDuration);
}

void HallView::ShowDoubleNotice() {
  SetActive(doubleNotice.get(), true);
  doublePropActive = true;
  doublePropEndTime = static_cast<float>(gameOption->doublePropDuration);
}

// Sends no event; a caller that cuts the mode short has to announce the end itself, as
// HallMediator does on a revival.
void HallView::HideBigNotice() {
  SetActive(bigNotice.get(), false);
  bigPropActive = false;
}

void HallView::HideDoubleNotice() {
  SetActive(doubleNotice.get(), false);
  doublePropActive = false;
}

void HallView::ShowBombNotice() {
  SetActive(bombNoticeTrans.get(), true);
  RefreshBombNotice();
}

void HallView::HideBombNotice() { SetActive(bombNoticeTrans.get(), false); }

void HallView::RefreshBombNotice() {
  if (bombPropCount <= 0) {
    HideBombNotice();
    return;
  }
  engine::Transform* count = bombNoticeTrans ? bombNoticeTrans->Find("remainCount") : nullptr;
  if (auto* text = count ? count->gameObject().GetComponent<engine::Text>() : nullptr) {
    text->SetText("x" + std::to_string(bombPropCount));
  }
}

// The count is not touched here: HallMediator lowers it when it hears the event and then calls
// RefreshBombNotice.
void HallView::UserBomb() {
  eventDispatcher()->Dispatch(kBombPropUseEvent);
  if (playerManager->shakeState == 1) engine::Haptics::Pulse();
}

bool HallView::Tick(bool active, float& timeLeft, engine::Text* text, float dt) {
  if (!active) return false;
  // Tested before the time is lowered, so the end shows one call later: 0.01 left and a 0.016
  // frame write "00:00" and leave -0.006, and the next call returns true. It goes on returning
  // true until the caller clears the active flag.
  if (timeLeft < 0) return true;
  if (text) text->SetText(FormatCountdown(timeLeft));
  timeLeft -= dt;
  return false;
}

void HallView::Update() {
  if (!_isOperation) return;
  const float dt = engine::Time::deltaTime();
  if (Tick(doublePropActive, doublePropEndTime, doubleRemainTimeText.get(), dt)) {
    eventDispatcher()->Dispatch(kDoublePropCompleteEvent);
    // Clears the active flag, so the event goes out once per countdown.
    HideDoubleNotice();
  }
  if (Tick(bigPropActive, bigPropEndTime, bigRemainTimeText.get(), dt)) {
    eventDispatcher()->Dispatch(kBigPropCompleteEvent);
    HideBigNotice();
  }
}
