#pragma once
// A flip-book on an Image: shows the next sprite of PicList every timeLimit seconds,
// wrapping to the first. The image keeps the sprite it had until the first change.

#include <memory>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

class SpirteAnimation : public engine::Component {
 public:
  void Start() override;
  void Update() override;
  // What Update does with the frame's step.
  void Advance(float dt);

  std::vector<std::shared_ptr<engine::Sprite>> PicList;
  engine::Image* image = nullptr;  // the Image on this object, found at start
  float timeLimit = 0.2f;
  float checkTime = 0;
  int totalPicIndex = 0;
};
