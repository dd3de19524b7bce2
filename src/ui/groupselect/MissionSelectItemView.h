#pragma once
// One mission of the group selection list: its group's emblem.

#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

class MissionSelectItemView : public engine::Component {
 public:
  void SetIconImage(std::shared_ptr<engine::Sprite> sprite);

  engine::Ref<engine::Image> icon;
};
