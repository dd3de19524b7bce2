/*
 * Places the object at the left end of its swipe, then tweens it right and back without end.
 */
#include "game/FingerAnimation.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"

void FingerAnimation::Start() {
  engine::Vector3 p = transform().localPosition();
  transform().SetLocalPosition({-kReach, p.y, 0});
  engine::Tweens::LocalMoveX(&gameObject(), kReach, kSwipeSeconds)
      .SetEase(engine::Ease::Linear)
      .SetLoops(-1, engine::LoopType::Yoyo);
}
