#pragma once
// The lottery before each game: pass and start at level 1, or watch a rewarded video and
// let three reels draw a higher starting level. The group's aliens parade along the top
// for as long as the screen exists.
//
// The reels stop where the template's strips show levels 3 to 6; any other drawn level
// still starts the game, the reels just cannot show it.

#include <memory>
#include <optional>

#include "core/BasedView.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Tween.h"

class GameDefManager;
class PlayerManager;

namespace engine {
class Button;
class Text;
class Transform;
}  // namespace engine
namespace zub {
class Injector;
}

class AlienLotteryView : public BasedView {
 public:
  static constexpr const char* kOnPlayerDrawEvent = "OnPlayerDrawEvent";
  static constexpr const char* kOnPlayerPassEvent = "OnPlayerPassEvent";
  static constexpr const char* kOnDrawCompleteEvent = "OnDrawCompleteEvent";
  static constexpr const char* kReferName = "refer";

  static constexpr float kStripStartX = 600;
  static constexpr float kStripEndX = -1000;
  static constexpr float kStripSeconds = 20;
  static constexpr float kSpinTopY = 780;
  static constexpr float kSpinBottomY = -1357;
  static constexpr float kFirstSpinSeconds = 1.2f;
  static constexpr float kLoopSpinSeconds = 1;
  static constexpr float kStopSeconds = 1;
  static constexpr float kDrawStartDelay = 0.1f;
  // Covers the slowest reel, which stops after about 6.7 seconds.
  static constexpr float kDrawSeconds = 8;

  void Inject(zub::Injector& in);
  // Wires the buttons; once, when the mediator attaches.
  void Init();
  // Every opening: the current group's parade and symbols, the reels back at rest.
  void SetCurrentShowAlien();
  // Draws the level and spins; the mediator calls it once the video has paid.
  void PlayPlayerDrawAnim();

  // Where a reel's strip stops to show `level`; none for levels the strips do not carry.
  static std::optional<float> StopY(int level);

  bool isLottery() const { return _isLottery; }
  void SetLottery(bool running) { _isLottery = running; }

  std::shared_ptr<PlayerManager> playerManager;
  std::shared_ptr<GameDefManager> defManager;

  engine::Ref<engine::Transform> alienGroupTrans;
  engine::Ref<engine::Button> drawBtn;
  engine::Ref<engine::Button> passBtn;
  engine::Ref<engine::Transform> leftLottery;
  engine::Ref<engine::Transform> centerLottery;
  engine::Ref<engine::Transform> rightLottery;
  // "Start at level {0}!", shown once the last reel has stopped; optional.
  engine::Ref<engine::Text> resultText;

  int currentPlayerLevel = 3;
  engine::TweenHandle groupDgTween;

 private:
  engine::Routine DrawRoutine();
  void ScrollGroupStrip(engine::Transform& strip);
  void SpinReel(engine::Transform& reel, int loops, float extraSeconds, bool last);
  void ShowResult(bool on);

  bool _isLottery = false;
};
