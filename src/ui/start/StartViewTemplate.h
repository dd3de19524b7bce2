#pragma once
// "UI/Panel/StartView": the title screen over the attract scene.
//
//   StartView              StartPanelView; a clear full-screen image catches the tap
//     StartViewAnimation   StartViewAnimation, with the stage slots "1" .. "4"
//     title                "game.title"
//     best                 "start.best" with the best score
//     tap                  "start.tap", blinking
//     groupSelectBtn       "start.missions"
//     settingBtn           "start.settings"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class StartViewTemplate {
 public:
  static constexpr const char* kPath = "UI/Panel/StartView";
  static engine::GameObject* Build(engine::Transform* parent);
};
