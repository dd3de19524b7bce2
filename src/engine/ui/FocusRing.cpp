#include "engine/ui/FocusRing.h"

#include <array>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

constexpr Color kInner{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kOuter{0.06f, 0.03f, 0.16f, 0.9f};
constexpr int kBars = 8;  // four for each band

Rect Grown(const Rect& r, float by) { return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by}; }

// The four bars between an outer and an inner rect: top, bottom, left, right.
std::array<Rect, 4> Frame(const Rect& outer, const Rect& inner) {
  return {Rect::MinMax({outer.xMin(), inner.yMax()}, outer.max()),
          Rect::MinMax(outer.min(), {outer.xMax(), inner.yMin()}),
          Rect::MinMax({outer.xMin(), inner.yMin()}, {inner.xMin(), inner.yMax()}),
          Rect::MinMax({inner.xMax(), inner.yMin()}, {outer.xMax(), inner.yMax()})};
}

}  // namespace

GameObject* FocusRing::Build() {
  if (GameObject* existing = _root.Get()) return existing;
  GameObject* root = GameObject::Create(kName);
  root->AddComponent<Canvas>();
  for (int i = 0; i < kBars; ++i) {
    GameObject* bar = GameObject::Create((i < 4 ? "outer" : "inner") + std::to_string(i % 4), &root->transform());
    bar->AddComponent<RectTransform>();
    auto* image = bar->AddComponent<Image>();
    image->SetRaycastTarget(false);
    image->SetColor(i < 4 ? kOuter : kInner);
  }
  _root = root->handle();
  return root;
}

bool FocusRing::visible() const {
  GameObject* root = _root.Get();
  return root && root->activeSelf();
}

void FocusRing::Hide() {
  if (GameObject* root = _root.Get()) root->SetActive(false);
}

void FocusRing::Show(const Rect& screen, float pulse) {
  GameObject* root = Build();
  root->SetActive(true);
  auto* canvas = root->GetComponent<Canvas>();
  canvas->ApplyLayout();  // follows the window before the corners are mapped
  _framed = screen;
  const Vector2 lo = canvas->ScreenToCanvas(screen.min()), hi = canvas->ScreenToCanvas(screen.max());
  // A button as big as the screen is framed just inside its edge.
  const Rect room = Grown(Canvas::designRect(), -(kInnerBand + kOuterBand));
  Rect inner = Rect::Intersect(Grown(Rect::MinMax(lo, hi), kGap), room);
  if (inner.Empty()) inner = Rect{inner.x, inner.y, std::max(inner.width, 1.0f), std::max(inner.height, 1.0f)};
  const Rect middle = Grown(inner, kInnerBand), outer = Grown(middle, kOuterBand);
  const std::array<Rect, 4> outerBars = Frame(outer, middle), innerBars = Frame(middle, inner);
  Transform& t = root->transform();
  for (int i = 0; i < kBars && i < t.childCount(); ++i) {
    const Rect& r = i < 4 ? outerBars[i] : innerBars[i - 4];
    GameObject& bar = t.GetChild(i)->gameObject();
    auto* rect = bar.GetComponent<RectTransform>();
    rect->SetSize(r.size());
    rect->SetAnchoredPosition(r.center());
    if (i >= 4) bar.GetComponent<Image>()->SetAlpha(pulse);
  }
  // Screens and ads opened since come later among the roots; the ring stays over them.
  Scene* scene = Scene::Current();
  if (scene && !scene->roots().empty() && scene->roots().back() != &t) t.SetAsLastSibling();
}

}  // namespace engine
