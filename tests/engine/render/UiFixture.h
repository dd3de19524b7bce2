#pragma once
// A headless engine with a null renderer of a chosen size and one root canvas.

#include <gtest/gtest.h>

#include <memory>

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::testing {

struct UiWorld {
  // At 750 x 1334 the canvas scale is 1 and design (0, 0) sits at pixel (375, 667).
  explicit UiWorld(int width = 750, int height = 1334) {
    auto renderer = std::make_unique<NullRenderer>(width, height, true);
    null = renderer.get();
    engine.SetRenderer(std::move(renderer));
    Canvas::SetScreenSize(width, height);
    canvasObject = GameObject::Create("Canvas");
    canvas = canvasObject->AddComponent<Canvas>();
  }

  // A child with a RectTransform centred at `position` (design units) of `size`.
  GameObject* Box(const char* name, Transform* parent, Vector2 position, Vector2 size) {
    auto* o = GameObject::Create(name, parent ? parent : &canvasObject->transform());
    auto* rt = o->AddComponent<RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return o;
  }

  Vector2 Pixel(Vector2 design) const { return canvas->CanvasToScreen(design); }

  void Tap(Vector2 downAt, Vector2 upAt) {
    Input::InjectDown(downAt);
    engine.Step();
    Input::InjectUp(upAt);
    engine.Step();
  }

  Engine engine;
  NullRenderer* null = nullptr;
  GameObject* canvasObject = nullptr;
  Canvas* canvas = nullptr;
};

class UiFixture : public ::testing::Test, public UiWorld {};

}  // namespace engine::testing
