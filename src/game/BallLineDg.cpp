/*
 * Collects the child points once at Start, lets callers recolour or hide their images, and keeps a
 * point moving by having each finished tween start the next run. Before Start the list is empty,
 * so colour and visibility calls change nothing.
 */
#include "game/BallLineDg.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/AnimationPlayer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

void BallLineDg::Start() {
  for (engine::Transform* child : transform().children()) {
    pointList.emplace_back(child->gameObject().handle(), child);
  }
}

void BallLineDg::SetColor(engine::Color color) {
  for (const auto& point : pointList) {
    if (!point) continue;
    if (auto* image = point->gameObject().GetComponent<engine::Image>()) {
      image->SetColor({color.r, color.g, color.b, image->color().a});
    }
  }
}

void BallLineDg::ShowPoint(bool isActive) {
  for (const auto& point : pointList) {
    if (!point) continue;
    if (auto* image = point->gameObject().GetComponent<engine::Image>()) image->SetEnabled(isActive);
  }
}

void BallLineDg::MoveDg(engine::Transform* point) {
  if (!point) return;
  engine::Ref<engine::Transform> ref(point->gameObject().handle(), point);
  point->SetLocalPosition({0, kFromY, 0});
  engine::Tweens::LocalMove(&point->gameObject(), {0, kToY, 0}, kRunSeconds)
      .SetEase(engine::Ease::Linear)
      .OnComplete([this, ref, self = RefTo(this)] {
        // The tween may finish after the line or the point is gone, so both references are checked
        // before the raw this is used.
        if (self && ref) MoveDg(ref.get());
      });
  if (auto* player = point->gameObject().GetComponent<engine::AnimationPlayer>()) player->Play(kPointClip);
}
