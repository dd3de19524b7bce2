#pragma once
// The revive screen: eight seconds to revive through a rewarded video, counted down with a
// radial circle over the avatar's alien, frozen grey. At 0 it declines by itself. The
// countdown is held while an advertisement is asked for.

#include <memory>

#include "core/BasedView.h"
#include "engine/scene/Handle.h"

class AlienViewCreater;
class GameDefManager;
class PlayerManager;

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine
namespace zub {
class Injector;
}

class GameFailView : public BasedView {
 public:
  static constexpr const char* kAdReviewEvent = "AdReviewEvent";
  static constexpr const char* kRefuseReviewEvent = "RefuseReviewEvent";
  static constexpr const char* kTitleName = "title";
  static constexpr const char* kTitlePrefix = "UI/FailText/";
  static constexpr int kReviewSeconds = 8;

  void Inject(zub::Injector& in);
  // Wires both buttons; once, when the mediator attaches.
  void Init();
  // Every opening starts the countdown again, with a fresh picture of the avatar.
  void StartTimeLimit();
  void SetTimeRemain();
  void Update() override;
  // The avatar's picture goes with the screen: kept hidden, it would hold its mission's alien
  // rig after another mission is chosen.
  void OnDisable() override;

  std::shared_ptr<AlienViewCreater> viewCreater;
  std::shared_ptr<PlayerManager> playerManager;
  std::shared_ptr<GameDefManager> defManager;

  engine::Ref<engine::Text> remainTimeText;
  engine::Ref<engine::Button> adReviewBtn;
  engine::Ref<engine::Button> refuseBtn;
  engine::Ref<engine::Image> circle;
  // "revive.countdown" with the seconds left; optional.
  engine::Ref<engine::Text> hintText;

  float checkTime = 0;
  bool startTimeCheck = false;
  int reviewTimeLimit = kReviewSeconds;
  engine::Ref<engine::GameObject> alienObj;
  bool countDownTimePause = false;

 private:
  void SetTitle();
  void ShowAlien();
  void RestartCircle();
};
