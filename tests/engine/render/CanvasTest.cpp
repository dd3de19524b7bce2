/*
 * Checks how the canvas maps a 750 x 1334 design area, centred on the origin, onto screens of
 * other sizes. Each size gives one uniform scale and a centred rectangle, which the conversions
 * between canvas and screen must agree with. The later tests follow that scale into child
 * transforms and through a change of renderer.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Canvas.h"

using namespace engine;

namespace {

struct ScaleCase {
  int width, height;
  float scale;
  Rect area;  // the design area on screen
};

class CanvasTest : public engine::testing::UiFixture {};

TEST_F(CanvasTest, FitsTheDesignAreaAndLetterboxes) {
  // The scale is the smaller of width / 750 and height / 1334, and the spare room is split evenly.
  // For 1500 x 1334 that is min(2, 1) = 1, leaving (1500 - 750) / 2 = 375 on each side. For 450 x
  // 800 the height just wins, 0.5997 against 0.6, so the area is 449.78 wide.
  const ScaleCase cases[] = {
      {750, 1334, 1.0f, {0, 0, 750, 1334}},
      {375, 667, 0.5f, {0, 0, 375, 667}},
      {1000, 1334, 1.0f, {125, 0, 750, 1334}},  // bars left and right
      {750, 2000, 1.0f, {0, 333, 750, 1334}},   // bars top and bottom
      {1500, 1334, 1.0f, {375, 0, 750, 1334}},  // landscape window
      {450, 800, 800.0f / 1334, {0.11f, 0, 449.78f, 800}},
  };
  for (const auto& c : cases) {
    canvas->UpdateScale(c.width, c.height);
    SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
    Rect r = canvas->screenRect();
    EXPECT_NEAR(r.x, c.area.x, 0.05f);
    EXPECT_NEAR(r.y, c.area.y, 0.05f);
    EXPECT_NEAR(r.width, c.area.width, 0.05f);
    EXPECT_NEAR(r.height, c.area.height, 0.05f);

    // The design corners land on the corners of that area, the centre in the middle.
    Vector2 topRight = canvas->CanvasToScreen({375, 667});
    Vector2 bottomLeft = canvas->CanvasToScreen({-375, -667});
    EXPECT_NEAR(topRight.x, r.xMax(), 0.05f);
    EXPECT_NEAR(topRight.y, r.yMax(), 0.05f);
    EXPECT_NEAR(bottomLeft.x, r.xMin(), 0.05f);
    EXPECT_NEAR(bottomLeft.y, r.yMin(), 0.05f);
    Vector2 centre = canvas->CanvasToScreen({0, 0});
    EXPECT_NEAR(centre.x, c.width / 2.0f, 0.05f);
    EXPECT_NEAR(centre.y, c.height / 2.0f, 0.05f);

    // An off-centre point with unequal coordinates shows up a swapped axis or a lost offset on the
    // way back.
    Vector2 back = canvas->ScreenToCanvas(canvas->CanvasToScreen({120, -300}));
    EXPECT_NEAR(back.x, 120, 1e-3f);
    EXPECT_NEAR(back.y, -300, 1e-3f);
  }
}

TEST_F(CanvasTest, ChildrenAreInDesignUnitsAndWorldIsPixels) {
  canvas->UpdateScale(375, 667);
  auto* child = GameObject::Create("child", &canvasObject->transform());
  child->transform().SetLocalPosition({100, 200});
  // The canvas centre lies at 187.5, 333.5 and the scale is 0.5, so a local offset of 100 becomes
  // 50 pixels.
  EXPECT_NEAR(child->transform().position().x, 187.5f + 50, 1e-3f);
  EXPECT_NEAR(child->transform().position().y, 333.5f + 100, 1e-3f);

  // Placing at a pixel position keeps the size following the canvas scale.
  child->transform().SetPosition({10, 20});
  // Going from pixels to local units divides by the scale of 0.5: (10 - 187.5) * 2 = -355.
  EXPECT_NEAR(child->transform().localPosition().x, (10 - 187.5f) * 2, 1e-3f);
  EXPECT_NEAR(child->transform().lossyScale().x, 0.5f, 1e-5f);
}

TEST_F(CanvasTest, FollowsTheRendererScreenSizeAndIsMain) {
  EXPECT_EQ(Canvas::main(), canvas);
  engine.Step();
  EXPECT_NEAR(canvas->scaleFactor(), 1.0f, 1e-5f);
  // The canvas picks up the new size in the next Step: min(375 / 750, 1334 / 1334) = 0.5. The area
  // is then 667 high, with bars of 333.5 above and below.
  engine.SetRenderer(std::make_unique<NullRenderer>(375, 1334));
  engine.Step();
  EXPECT_NEAR(canvas->scaleFactor(), 0.5f, 1e-5f);
  EXPECT_NEAR(canvas->screenRect().y, (1334 - 667) / 2.0f, 1e-3f);

  GameObject::Destroy(canvasObject);
  engine.Step();
  EXPECT_EQ(Canvas::main(), nullptr);
}

}  // namespace
