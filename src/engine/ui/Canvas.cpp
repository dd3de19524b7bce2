/*
 * Fits the design area into the screen and drives layout and pointer routing from the canvas
 * update. A new screen size only raises a shared version; a canvas compares it with the version it
 * last followed and recomputes its scale and offset at its next layout. Layout then runs down the
 * tree, and a single chosen canvas passes control to the event system.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <optional>

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/services/Services.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// One engine's canvases: its main one and the screen they fit into.
struct CanvasState {
  Ref<Canvas> main;
  // Until the renderer sets one, the engine's configured window.
  std::optional<Vector2> screen;
  // Starts at 1 while a canvas starts at 0, so the first FollowScreen of a canvas computes its
  // scale.
  unsigned screenVersion = 1;
};

CanvasState* FindCanvasState() {
  Services* services = Services::Current();
  return services ? &services->Get<CanvasState>() : nullptr;
}

CanvasState& State() { return Services::Require("Canvas").Get<CanvasState>(); }

// Parents before children, as the rects of children follow their parents'. Subtrees without
// a RectTransform are passed over: nothing in them is laid out.
void LayoutTree(Transform& t) {
  // The cast holds only as long as laidOut() returns nothing but RectTransforms.
  if (Component* laidOut = t.laidOut()) static_cast<RectTransform*>(laidOut)->Apply();
  for (Transform* child : t.children()) {
    if (child->HoldsLaidOut()) LayoutTree(*child);
  }
}

}  // namespace

Canvas* Canvas::main() {
  CanvasState* state = FindCanvasState();
  return state ? state->main.get() : nullptr;
}

void Canvas::SetScreenSize(int width, int height) {
  Vector2 size{static_cast<float>(std::max(width, 1)), static_cast<float>(std::max(height, 1))};
  CanvasState& state = State();
  // Setting the same size again leaves the version alone, so no canvas recomputes its scale for
  // it.
  if (state.screen == size) return;
  state.screen = size;
  ++state.screenVersion;
}

Vector2 Canvas::screenSize() {
  if (CanvasState* state = FindCanvasState(); state && state->screen) return *state->screen;
  if (Engine* engine = Engine::Current()) {
    return {static_cast<float>(engine->options().windowWidth), static_cast<float>(engine->options().windowHeight)};
  }
  return {kDesignWidth, kDesignHeight};
}

void Canvas::Awake() {
  CanvasState& state = State();
  if (!state.main) state.main = RefTo(this);
  FollowScreen();
}

void Canvas::Update() {
  ApplyLayout();
  // One canvas routes the pointer for all: the first root canvas, or the main one when
  // every canvas sits below some other object.
  Canvas* router = FirstRootCanvas();
  if (this == (router ? router : main())) EventSystem::Process();
}

Canvas* Canvas::FirstRootCanvas() {
  Scene* scene = Scene::Current();
  if (!scene) return nullptr;
  for (Transform* root : scene->roots()) {
    if (!root->gameObject().activeInHierarchy()) continue;
    if (auto* c = root->gameObject().GetComponent<Canvas>(); c && c->enabled()) return c;
  }
  return nullptr;
}

void Canvas::OnDestroy() {
  CanvasState& state = State();
  // No other canvas moves up: main() is null until the next canvas wakes.
  if (state.main.raw() == this) state.main.Reset();
}

void Canvas::UpdateScale(int windowWidth, int windowHeight) {
  _window = {static_cast<float>(std::max(windowWidth, 1)), static_cast<float>(std::max(windowHeight, 1))};
  // The smaller ratio lets the whole design area fit. A 1500 x 2001 window gives min(2, 1.5) =
  // 1.5, so the area covers 1125 x 2001 pixels, with bars of 187.5 pixels left and right.
  _scale = std::min(_window.x / kDesignWidth, _window.y / kDesignHeight);
  Transform& t = transform();
  // The design origin is the centre of the area, so the object goes to the middle of the window;
  // its z is kept.
  t.SetLocalPosition({_window.x / 2, _window.y / 2, t.localPosition().z});
  t.SetLocalScale({_scale, _scale, 1});
  t.SetLocalEulerAngles({});
}

Rect Canvas::screenRect() const {
  float w = kDesignWidth * _scale, h = kDesignHeight * _scale;
  return {(_window.x - w) / 2, (_window.y - h) / 2, w, h};
}

Vector2 Canvas::ScreenToCanvas(Vector2 screen) const { return transform().InverseTransformPoint(screen); }
Vector2 Canvas::CanvasToScreen(Vector2 canvas) const { return transform().TransformPoint(canvas); }

void Canvas::FollowScreen() {
  const unsigned version = State().screenVersion;
  if (_screenVersion == version) return;
  _screenVersion = version;
  Vector2 size = screenSize();
  UpdateScale(static_cast<int>(size.x), static_cast<int>(size.y));
}

void Canvas::ApplyLayout() {
  FollowScreen();
  // Starts at the children, because the canvas's own transform is set by UpdateScale and not by
  // layout.
  for (Transform* child : transform().children()) {
    if (child->HoldsLaidOut()) LayoutTree(*child);
  }
}

void Canvas::ApplyAllLayouts(Scene& scene) {
  for (Transform* root : scene.roots()) {
    if (!root->gameObject().activeInHierarchy()) continue;
    // Unlike FirstRootCanvas, this does not ask whether the canvas is enabled.
    if (auto* canvas = root->gameObject().GetComponent<Canvas>()) canvas->ApplyLayout();
  }
}

}  // namespace engine
