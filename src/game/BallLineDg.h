#pragma once
// A dotted line of points (the children of its object) that run upwards one by one, each
// playing its own "ballLineAnimation" clip on the way.

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Math.h"

namespace engine {
class Transform;
}

class BallLineDg : public engine::Component {
 public:
  static constexpr float kFromY = -400.0f;
  static constexpr float kToY = 400.0f;
  static constexpr float kRunSeconds = 8.0f;
  static constexpr const char* kPointClip = "ballLineAnimation";

  void Start() override;

  // Every point's image takes the colour's red, green and blue and keeps its own alpha.
  void SetColor(engine::Color color);
  void ShowPoint(bool isActive);
  // Runs the point from bottom to top, and again when it arrives.
  void MoveDg(engine::Transform* point);

  std::vector<engine::Ref<engine::Transform>> pointList;
  bool isPlaying = false;
};
