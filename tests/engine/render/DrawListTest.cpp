/*
 * Builds small UI trees, steps the engine and inspects the draw commands the null renderer
 * received. The tests cover what a command inherits from its ancestors, such as clip rectangles,
 * group alpha and the world matrix, and which graphics produce no command at all. Drawing order
 * follows the tree, so sibling changes show up in the next frame's list. The last test runs tweens
 * over several frames and compares both the components and the resulting commands.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/render/DrawList.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

using namespace engine;

namespace {

class DrawListTest : public engine::testing::UiFixture {
 protected:
  Image* ImageBox(const char* name, Transform* parent, Vector2 pos, Vector2 size) {
    return Box(name, parent, pos, size)->AddComponent<Image>();
  }
  // Returns a reference to the renderer's own list, not a copy. Finish checking one result before
  // calling this again, as the tests here do.
  const DrawList& Frame() {
    engine.Step();
    return null->drawList();
  }
};

void ExpectRect(const Rect& r, Rect expected) {
  EXPECT_NEAR(r.x, expected.x, 1e-3f);
  EXPECT_NEAR(r.y, expected.y, 1e-3f);
  EXPECT_NEAR(r.width, expected.width, 1e-3f);
  EXPECT_NEAR(r.height, expected.height, 1e-3f);
}

TEST_F(DrawListTest, MasksClipTheirSubtreeOnly) {
  auto* reel = ImageBox("reel", nullptr, {0, 0}, {200, 100});
  reel->gameObject().AddComponent<Mask>();
  // Reaches from 30 to 130 above the centre while the reel ends at 50, so it sticks out. Its
  // command still carries the reel's whole rectangle as clip, not the overlap.
  auto* symbol = ImageBox("symbol", &reel->transform(), {0, 80}, {100, 100});
  auto* window = ImageBox("window", &reel->transform(), {50, 0}, {100, 400});
  window->gameObject().AddComponent<Mask>();
  auto* inner = ImageBox("inner", &window->transform(), {0, 0}, {300, 300});
  auto* after = ImageBox("after", nullptr, {0, 0}, {50, 50});

  const DrawList& list = Frame();
  // The five are reel, symbol, window, inner and after; a mask's own image is drawn as well.
  ASSERT_EQ(list.size(), 5u);
  // Screen pixels: the reel spans x 275..475, y 617..717.
  EXPECT_FALSE(list.Find(reel)->clipped);
  ASSERT_TRUE(list.Find(symbol)->clipped);
  ExpectRect(list.Find(symbol)->clip, {275, 617, 200, 100});
  ASSERT_TRUE(list.Find(inner)->clipped);
  // The window spans x 375..475 and is taller than the reel, so the overlap takes its width from
  // the window and its height from the reel.
  ExpectRect(list.Find(inner)->clip, {375, 617, 100, 100});  // both masks at once
  EXPECT_FALSE(list.Find(after)->clipped);

  // Hiding the mask's image removes its command but must keep the children drawn.
  reel->gameObject().GetComponent<Mask>()->SetShowMaskGraphic(false);
  EXPECT_EQ(Frame().Find(reel), nullptr);
  EXPECT_NE(null->drawList().Find(symbol), nullptr);
}

TEST_F(DrawListTest, OrderAlphaAndVisibility) {
  auto* panel = Box("panel", nullptr, {0, 0}, {400, 400});
  auto* outer = panel->AddComponent<CanvasGroup>();
  outer->SetAlpha(0.5f);
  auto* back = ImageBox("back", &panel->transform(), {0, 0}, {100, 100});
  auto* sub = Box("sub", &panel->transform(), {0, 0}, {100, 100});
  // Group alphas multiply down the tree with the colour's own alpha: front ends at 0.5 * 0.5 * 0.8
  // = 0.2.
  sub->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  auto* front = ImageBox("front", &sub->transform(), {0, 0}, {100, 100});
  front->SetColor({1, 0, 0, 0.8f});
  auto* hidden = ImageBox("hidden", &panel->transform(), {0, 0}, {100, 100});
  hidden->gameObject().SetActive(false);
  auto* clear = ImageBox("clear", &panel->transform(), {0, 0}, {100, 100});
  clear->SetAlpha(0);

  const DrawList& list = Frame();
  // The inactive image and the one with alpha 0 yield no command, and the panel has no graphic,
  // which leaves back and front.
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list.commands()[0].graphic, back);
  EXPECT_EQ(list.commands()[1].graphic, front);
  EXPECT_NEAR(list.commands()[0].color.a, 0.5f, 1e-5f);
  EXPECT_NEAR(list.commands()[1].color.a, 0.2f, 1e-5f);
  // Alpha is not multiplied into the colour channels.
  EXPECT_EQ(list.commands()[1].color.r, 1.0f);

  back->transform().SetAsLastSibling();
  EXPECT_EQ(Frame().commands().back().graphic, back);
  outer->SetAlpha(0);
  EXPECT_EQ(Frame().size(), 0u);
}

TEST_F(DrawListTest, WorldMatrixCarriesScaleRotationAndMirroring) {
  canvas->UpdateScale(375, 667);
  // The static screen size, the canvas and the renderer all have to agree on 375 x 667, or the
  // next Step would bring back another scale.
  Canvas::SetScreenSize(375, 667);
  engine.SetRenderer(std::make_unique<NullRenderer>(375, 667, true));
  // Replacing the renderer leaves the fixture's pointer aimed at the previous one, so it must be
  // set again before Frame reads it.
  null = static_cast<NullRenderer*>(engine.renderer());
  auto* img = ImageBox("img", nullptr, {0, 0}, {100, 50});
  img->transform().SetLocalEulerAngles({0, 0, 90});
  auto* flipped = ImageBox("flipped", nullptr, {0, 0}, {100, 50});
  flipped->transform().SetLocalScale({-1, 1, 1});
  auto* text = Box("label", nullptr, {0, 0}, {300, 80})->AddComponent<Text>();
  text->SetText("Score 100");

  const DrawList& list = Frame();
  const DrawCommand* rotated = list.Find(img);
  ASSERT_NE(rotated, nullptr);
  // Rotated a quarter turn counter-clockwise: the bottom-left corner goes to the bottom right.
  EXPECT_NEAR(rotated->quad[0].x, 187.5f + 12.5f, 1e-3f);
  // At scale 0.5 the corner starts 25 left of and 12.5 below the centre. A quarter turn maps (x,
  // y) to (-y, x), so (-25, -12.5) becomes (12.5, -25).
  EXPECT_NEAR(rotated->quad[0].y, 333.5f - 25, 1e-3f);
  EXPECT_FALSE(rotated->mirrored());
  const DrawCommand* mirror = list.Find(flipped);
  EXPECT_TRUE(mirror->mirrored());
  // The negative x scale moves the bottom-left corner from 25 pixels left of the centre to 25
  // right of it.
  EXPECT_NEAR(mirror->quad[0].x, 187.5f + 25, 1e-3f);
  const DrawCommand* label = list.Find(text);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->kind, DrawCommand::Kind::Text);
  EXPECT_NEAR(label->pixelScale, 0.5f, 1e-5f);
  EXPECT_EQ(label->text, "Score 100");
}

TEST_F(DrawListTest, UiTweensAnimateColourAlphaAndFill) {
  auto* img = ImageBox("img", nullptr, {0, 0}, {100, 100});
  img->SetType(ImageType::Filled);
  // The tween starts from the current value, so this makes it run from 0 to 1.
  img->SetFillAmount(0);
  auto* group = img->gameObject().AddComponent<CanvasGroup>();
  UiTweens::Fill(img, 1, 1).SetEase(Ease::Linear);
  UiTweens::Fade(group, 0, 1).SetEase(Ease::Linear);
  auto* tinted = ImageBox("tinted", nullptr, {0, 0}, {10, 10});
  UiTweens::Color(tinted, {0, 0, 1, 0.5f}, 1).SetEase(Ease::Linear);
  auto* faded = ImageBox("faded", nullptr, {0, 0}, {10, 10});
  bool done = false;
  UiTweens::Fade(faded, 0, 0.5f).OnComplete([&] { done = true; });

  // Ten steps of 0.05 make half a second: the linear one-second tweens stand halfway, and the
  // 0.5-second fade has ended.
  for (int i = 0; i < 10; ++i) engine.Step(0.05f);
  EXPECT_NEAR(img->fillAmount(), 0.5f, 0.01f);
  EXPECT_NEAR(group->alpha(), 0.5f, 0.01f);
  EXPECT_NEAR(tinted->color().r, 0.5f, 0.01f);
  EXPECT_NEAR(tinted->color().b, 1.0f, 0.01f);
  // Halfway from the initial alpha of 1 to the target 0.5; blue stays at 1 because both ends are
  // 1.
  EXPECT_NEAR(tinted->color().a, 0.75f, 0.01f);
  EXPECT_NEAR(null->drawList().Find(img)->fill.amount, 0.5f, 0.01f);
  EXPECT_TRUE(done);
  // A finished fade leaves alpha 0, which takes the image out of the draw list.
  EXPECT_EQ(null->drawList().Find(faded), nullptr);
}

}  // namespace
