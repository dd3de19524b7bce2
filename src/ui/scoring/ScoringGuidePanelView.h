#pragma once
// The rating prompt: five stars (all five lit at first), "rate" and "later". Either answer
// hides the panel; the mediator hands it to ScoringGuideManager.

#include <memory>

#include "engine/scene/Handle.h"
#include "ui/Panel.h"

namespace engine {
class Button;
class Sprite;
class Transform;
}  // namespace engine

class ScoringGuidePanelView : public Panel {
 public:
  static constexpr const char* ClickLateButton = "ScoringGuidePanelView_ClickLateButton";
  static constexpr const char* ClickRateUsButton = "ScoringGuidePanelView_ClickRateUsButton";
  // Every button of the panel plays the click, through the mediator.
  static constexpr const char* kBtnClick = "BtnClick";
  static constexpr int kStars = 5;

  // Lights five stars and wires the stars and buttons; once, when the mediator attaches.
  void Init();

  int score() const { return _score; }
  // Also redraws the stars.
  void SetScore(int score);

  engine::Ref<engine::Button> star1;
  engine::Ref<engine::Button> star2;
  engine::Ref<engine::Button> star3;
  engine::Ref<engine::Button> star4;
  engine::Ref<engine::Button> star5;
  engine::Ref<engine::Button> _laterBtn;
  engine::Ref<engine::Button> _rateUsBtn;
  std::shared_ptr<engine::Sprite> _normal_star;
  std::shared_ptr<engine::Sprite> _gray_star;
  engine::Ref<engine::Transform> _starGroup;

 private:
  void DrawStars(int count);

  int _score = kStars;
};
