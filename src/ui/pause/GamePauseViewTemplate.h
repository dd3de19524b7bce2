#pragma once
// "UI/Panel/GamePauseView": a veil over the field; the whole screen is the resume button.
//
//   GamePauseView   GamePauseView, the full-screen button
//     icon          the pause sign on a disc
//     title         "pause.title"
//     tap           "pause.tap", blinking

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class GamePauseViewTemplate {
 public:
  static constexpr const char* kPath = "UI/Panel/GamePauseView";
  static engine::GameObject* Build(engine::Transform* parent);
};
