#pragma once
// The HUD over the game field: the avatar's level and the next one, score, mission
// progress, experience bar, hit-point places, combo counter, wave banner, the Big and
// DoubleExp countdowns and the bomb stock with its use button.
//
// It shows what PlayerManager and the game options hold; the only state of its own is the
// bomb count and the two countdowns, which stand still while the game is paused.

#include <memory>
#include <string>

#include "core/BasedView.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Tween.h"

class GameDefManager;
class GameOption;
class PlayerManager;
class ResManager;
class AlienViewCreater;

namespace engine {
class Image;
class Text;
class Transform;
}  // namespace engine
namespace zub {
class Injector;
}

class HallView : public BasedView {
 public:
  static constexpr const char* kBombPropUseEvent = "BombPropUseEvent";
  static constexpr const char* kBigPropCompleteEvent = "BigPropCompleteEvent";
  static constexpr const char* kDoublePropCompleteEvent = "DoublePropCompleteEvent";
  static constexpr int kHpPlaces = 10;

  void Inject(zub::Injector& in);
  // Wires the bomb button; once, when the mediator attaches.
  void Init();

  void InitUserLevelInfo();
  void ResetHp(int maxHpCount);
  void UpdateUserLevel();
  void UpdateUserExp();
  void UpdateUserScore();
  void ShowComobEffect(int count);
  void HideComobEffect();
  void ShowAlienWaveNotice();
  void ShowBigNotice();
  void ShowDoubleNotice();
  void HideBigNotice();
  void HideDoubleNotice();
  void ShowBombNotice();
  void HideBombNotice();
  // Rewrites the stock, or hides it once no bomb is left.
  void RefreshBombNotice();
  void UserBomb();

  void SetOperation(bool on) { _isOperation = on; }
  bool isOperation() const { return _isOperation; }

  void Update() override;

  // "05:07" for 307.9 seconds; whole seconds, the fraction cut off.
  static std::string FormatCountdown(float seconds);
  // score / goal * 100 with two decimals; a goal of 0 reads as no progress.
  static std::string FormatProgress(int score, int goal);

  std::shared_ptr<ResManager> resManager;
  std::shared_ptr<PlayerManager> playerManager;
  std::shared_ptr<GameOption> gameOption;
  std::shared_ptr<GameDefManager> defManager;
  std::shared_ptr<AlienViewCreater> viewCreater;

  engine::Ref<engine::Image> expProgressIamge;
  engine::Ref<engine::Transform> HpPar;
  engine::Ref<engine::Text> expPrecentText;
  engine::Ref<engine::Text> rankText;
  engine::Ref<engine::Text> comobText;
  engine::Ref<engine::Transform> _comboObj;
  engine::Ref<engine::Transform> bigNotice;
  engine::Ref<engine::Text> bigRemainTimeText;
  engine::Ref<engine::Transform> doubleNotice;
  engine::Ref<engine::Text> doubleRemainTimeText;
  engine::Ref<engine::Transform> currentLevelTrans;
  engine::Ref<engine::Transform> targetLevelTrans;
  engine::Ref<engine::Transform> waveNoticeTrans;
  engine::Ref<engine::Transform> bombNoticeTrans;

  int bombPropCount = 0;
  int groupMaxScore = 0;
  float doublePropEndTime = 0;
  float bigPropEndTime = 0;
  bool doublePropActive = false;
  bool bigPropActive = false;

  engine::TweenHandle comobTween;
  engine::TweenHandle _comobObjTween;
  engine::TweenHandle expTween;

 private:
  void WriteScoreTexts();
  void SetLevelPictures(engine::Transform* level, int alienLevel, int badgeLevel);
  // Counts one countdown down by the frame; true on the frame it runs out.
  static bool Tick(bool active, float& timeLeft, engine::Text* text, float dt);

  engine::TweenHandle _waveTween;
  bool _isOperation = false;
};
