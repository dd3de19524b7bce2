/*
 * Builds tweens for colour, alpha and fill amount on top of Tweens::Custom. Each driver has a
 * start step that stores the current value and an apply step that blends from it to the target.
 * Both reach the component through a Ref and do nothing once it no longer resolves.
 */
#include "engine/ui/UiTweens.h"

#include <memory>

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine {
namespace {

// The component is reached through its owner's handle, so a tween can never touch a
// component whose object is gone (the tween dies with the object anyway).
template <class T>
TweenHandle FloatTween(T* target, float to, float duration, float (*get)(const T&), void (*set)(T&, float)) {
  if (!target) return {};
  // Shared because the two lambdas are separate copies: start writes the value that apply reads.
  auto from = std::make_shared<float>(0.0f);
  Ref<T> ref = target->RefTo(target);
  TweenDriver d;
  d.start = [ref, from, get] {
    if (T* t = ref.get()) *from = get(*t);
  };
  d.apply = [ref, from, to, set](float e) {
    // Fading from 1 to 0 gives 0.75 at e = 0.25.
    if (T* t = ref.get()) set(*t, *from + (to - *from) * e);
  };
  return Tweens::Custom(&target->gameObject(), duration, std::move(d));
}

}  // namespace

TweenHandle UiTweens::Color(Graphic* graphic, engine::Color to, float duration) {
  if (!graphic) return {};
  auto from = std::make_shared<engine::Color>();
  Ref<Graphic> ref = graphic->RefTo(graphic);
  TweenDriver d;
  d.start = [ref, from] {
    if (Graphic* g = ref.get()) *from = g->color();
  };
  d.apply = [ref, from, to](float e) {
    // Writes the whole colour, so an alpha set by a Fade running alongside is overwritten.
    if (Graphic* g = ref.get()) g->SetColor(engine::Color::Lerp(*from, to, e));
  };
  return Tweens::Custom(&graphic->gameObject(), duration, std::move(d));
}

TweenHandle UiTweens::Fade(Graphic* graphic, float alpha, float duration) {
  // Only alpha is written, leaving the other channels free to change during the fade.
  return FloatTween<Graphic>(
      graphic, alpha, duration, [](const Graphic& g) { return g.color().a; },
      [](Graphic& g, float a) { g.SetAlpha(a); });
}

TweenHandle UiTweens::Fade(CanvasGroup* group, float alpha, float duration) {
  return FloatTween<CanvasGroup>(
      group, alpha, duration, [](const CanvasGroup& g) { return g.alpha(); },
      [](CanvasGroup& g, float a) { g.SetAlpha(a); });
}

TweenHandle UiTweens::Fill(Image* image, float amount, float duration) {
  // SetFillAmount clamps, so an easing that overshoots still stays within 0 to 1.
  return FloatTween<Image>(
      image, amount, duration, [](const Image& i) { return i.fillAmount(); },
      [](Image& i, float a) { i.SetFillAmount(a); });
}

}  // namespace engine
