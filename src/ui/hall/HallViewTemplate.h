#pragma once
// "UI/Panel/HallView": the HUD, drawn over the field and letting every touch through
// except on the bomb button.
//
//   HallView               HallView
//     topBar               backdrop of the top rows
//     currentLevel         "alienSprite", "levelSprite"
//     targetLevel          "alienSprite", "levelSprite", "next"
//     scoreText            "hud.exp" with the score
//     rankText             "hud.evo" with the mission progress
//     expBar               "frame", "fill" (filled horizontally)
//     hpPar                ten places "hp0" .. "hp9"
//     bigNotice            "icon", "label", "time"
//     doubleNotice         "icon", "label", "time"
//     comboGroup           "comboObj" ("hud.combo"), "comobText"
//     waveNotice           the banner, off-screen until a wave comes
//     bombNotice           "useBtn", "remainCount", "label"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class HallViewTemplate {
 public:
  static constexpr const char* kPath = "UI/Panel/HallView";
  static engine::GameObject* Build(engine::Transform* parent);
};
