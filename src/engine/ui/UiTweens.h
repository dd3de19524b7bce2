#pragma once
// Tweens of UI values, owned by the graphic's (or group's) object and killed with it.
// Start values are read when the tween starts playing, as for every tween.

#include "engine/scene/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;

struct UiTweens {
  static TweenHandle Color(Graphic* graphic, engine::Color to, float duration);
  static TweenHandle Fade(Graphic* graphic, float alpha, float duration);
  static TweenHandle Fade(CanvasGroup* group, float alpha, float duration);
  static TweenHandle Fill(Image* image, float amount, float duration);
};

}  // namespace engine
