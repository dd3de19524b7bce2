#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

Ref<Canvas> g_main;
// The screen size belongs to the engine that set it, so a new engine (a new test)
// starts again from its own configured window.
Engine* g_screenOwner = nullptr;
Vector2 g_screen;
unsigned g_screenVersion = 1;

void LayoutTree(Transform& t) {
  if (auto* rt = t.gameObject().GetComponent<RectTransform>()) rt->Apply();
  for (Transform* child : t.children()) LayoutTree(*child);
}

}  // namespace

Canvas* Canvas::main() { return g_main.get(); }

void Canvas::SetScreenSize(int width, int height) {
  Vector2 size{static_cast<float>(std::max(width, 1)), static_cast<float>(std::max(height, 1))};
  if (g_screenOwner == Engine::Current() && size == g_screen) return;
  g_screenOwner = Engine::Current();
  g_screen = size;
  ++g_screenVersion;
}

Vector2 Canvas::screenSize() {
  Engine* engine = Engine::Current();
  if (engine && g_screenOwner == engine) return g_screen;
  if (engine) {
    return {static_cast<float>(engine->options().windowWidth), static_cast<float>(engine->options().windowHeight)};
  }
  return {kDesignWidth, kDesignHeight};
}

void Canvas::Awake() {
  if (!g_main) g_main = RefTo(this);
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
  if (g_main.raw() == this) g_main.Reset();
}

void Canvas::UpdateScale(int windowWidth, int windowHeight) {
  _window = {static_cast<float>(std::max(windowWidth, 1)), static_cast<float>(std::max(windowHeight, 1))};
  _scale = std::min(_window.x / kDesignWidth, _window.y / kDesignHeight);
  Transform& t = transform();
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
  if (_screenVersion == g_screenVersion) return;
  _screenVersion = g_screenVersion;
  Vector2 size = screenSize();
  UpdateScale(static_cast<int>(size.x), static_cast<int>(size.y));
}

void Canvas::ApplyLayout() {
  FollowScreen();
  for (Transform* child : transform().children()) LayoutTree(*child);
}

void Canvas::ApplyAllLayouts(Scene& scene) {
  for (Transform* root : scene.roots()) {
    if (!root->gameObject().activeInHierarchy()) continue;
    if (auto* canvas = root->gameObject().GetComponent<Canvas>()) canvas->ApplyLayout();
  }
}

}  // namespace engine
