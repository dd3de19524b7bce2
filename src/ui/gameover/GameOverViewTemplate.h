#pragma once
// "UI/Panel/GameOverView": the results card over a dark veil.
//
//   GameOverView          GameOverView; the veil
//     panel
//       evotitle          "over.complete"
//       defaultTitle      "over.title"
//       levelText         "over.level"
//       scoreLabel        "over.score"
//       adScoreBtn        the pulsing score; its child "text" is the score text
//       newBest           "over.newbest"
//       bestLabel         "over.best"
//       maxScoreText
//       continueGameBtn   "over.continue"
//     returnBtn           "over.home"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class GameOverViewTemplate {
 public:
  static constexpr const char* kPath = "UI/Panel/GameOverView";
  static engine::GameObject* Build(engine::Transform* parent);
};
