#pragma once
// "UI/Panel/GameFailView": the revive screen over a dark veil that keeps the field's
// touches away. The avatar's alien is put in front of all children when it opens, so it
// stands behind the rest.
//
//   GameFailView         GameFailView; the veil
//     title              the language's picture "UI/FailText/<language>"
//     ring, circle, disc the radial countdown ("circle" is filled)
//     remainTimeText     seconds left
//     hint               "revive.countdown"
//     adReviewBtn        "revive.video"
//     refuseBtn          "revive.nothanks"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class GameFailViewTemplate {
 public:
  static constexpr const char* kPath = "UI/Panel/GameFailView";
  static engine::GameObject* Build(engine::Transform* parent);
};
