/*
 * Drives simulated presses and releases through the event system and counts the clicks that reach
 * a button. ButtonWorld builds a screen-wide panel with one button in it, and its listener raises
 * a counter that the tests compare. A table of cases changes that scene and taps it once, while
 * the fixture tests step the engine by hand to look between press and release. Points are given in
 * design units and turned into screen pixels before they are injected.
 */
#include <gtest/gtest.h>

#include <functional>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// Button 200 x 100 at design (0, 0), under a panel that covers the screen.
struct ButtonWorld : engine::testing::UiWorld {
  ButtonWorld() {
    panel = Box("panel", nullptr, {0, 0}, {750, 1334});
    buttonObject = Box("button", &panel->transform(), {0, 0}, {200, 100});
    buttonObject->AddComponent<Image>();
    button = buttonObject->AddComponent<Button>();
    // Captures this, so a ButtonWorld must stay where it was built: a copy's button would still
    // count into the original.
    button->onClick().AddListener([this] { ++clicks; });
  }
  GameObject* panel = nullptr;
  GameObject* buttonObject = nullptr;
  Button* button = nullptr;
  int clicks = 0;
};

class ButtonTest : public ::testing::Test, public ButtonWorld {};

struct ClickCase {
  const char* name;
  Vector2 down, up;  // design units
  // Changes the scene before the tap; null leaves it as built.
  std::function<void(ButtonWorld&)> setup;
  int clicks;
};

// Spans x 0 to 100, the right half of the button, which reaches from -100 to 100. A tap at 70
// meets the cover and one at -70 does not. Being created after the button makes it the later
// sibling, drawn on top.
void Cover(ButtonWorld& w, bool raycast) {
  auto* top = w.Box("cover", &w.panel->transform(), {50, 0}, {100, 100});
  top->AddComponent<Image>()->SetRaycastTarget(raycast);
}

// Sits on the panel, so the cases show a parent's settings reaching the button.
void Group(ButtonWorld& w, bool interactable, bool blocks) {
  auto* g = w.panel->AddComponent<CanvasGroup>();
  g->SetInteractable(interactable);
  g->SetBlocksRaycasts(blocks);
}

// Leaves x -50 to 50 of the panel visible. A tap at 90 is inside the button's own 200 units but
// cut off by the mask, while one at 40 is inside both.
void NarrowMask(ButtonWorld& w) {
  w.panel->GetComponent<RectTransform>()->SetSizeDelta({100, 1334});
  w.panel->AddComponent<Mask>();
}

TEST(ButtonClick, NeedsPressAndReleaseOnTheSameUncoveredEnabledButton) {
  const ClickCase cases[] = {
      {"inside", {10, 10}, {-20, 30}, nullptr, 1},
      {"outside", {150, 0}, {150, 0}, nullptr, 0},
      {"released elsewhere", {0, 0}, {0, 300}, nullptr, 0},
      {"pressed elsewhere", {0, 300}, {0, 0}, nullptr, 0},
      {"covered by a later sibling", {70, 0}, {70, 0}, [](ButtonWorld& w) { Cover(w, true); }, 0},
      {"beside the cover", {-70, 0}, {-70, 0}, [](ButtonWorld& w) { Cover(w, true); }, 1},
      {"cover that is no raycast target", {70, 0}, {70, 0}, [](ButtonWorld& w) { Cover(w, false); }, 1},
      {"earlier sibling drawn below",
       {0, 0},
       {0, 0},
       [](ButtonWorld& w) {
         // Created after the button, so it would lie on top until SetAsFirstSibling moves it
         // beneath.
         auto* below = w.Box("below", &w.panel->transform(), {0, 0}, {400, 400});
         below->AddComponent<Image>();
         below->transform().SetAsFirstSibling();
       },
       1},
      {"group not interactable", {0, 0}, {0, 0}, [](ButtonWorld& w) { Group(w, false, true); }, 0},
      {"group lets the pointer through", {0, 0}, {0, 0}, [](ButtonWorld& w) { Group(w, true, false); }, 0},
      {"button not interactable", {0, 0}, {0, 0}, [](ButtonWorld& w) { w.button->SetInteractable(false); }, 0},
      {"label child catches it for the button",
       {0, 0},
       {0, 0},
       [](ButtonWorld& w) {
         // Lies over the middle of the button and takes the hit there; the click must still arrive
         // at the parent button.
         auto* label = w.Box("label", &w.buttonObject->transform(), {0, 0}, {150, 60});
         label->AddComponent<Text>()->SetText("OK");
       },
       1},
      {"outside the mask above it", {90, 0}, {90, 0}, NarrowMask, 0},
      {"inside the mask above it", {40, 0}, {40, 0}, NarrowMask, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new world for each case starts clicks at 0 and keeps one setup from leaking into the next.
    ButtonWorld w;
    if (c.setup) c.setup(w);
    w.Tap(w.Pixel(c.down), w.Pixel(c.up));
    EXPECT_EQ(w.clicks, c.clicks);
    // Holds for the cases without a click too: a release ends the press wherever it lands.
    EXPECT_EQ(EventSystem::pressed(), nullptr);
  }
}

// The overlay is created after the panel and covers the screen, so the first tap stops at its
// image. Once its group stops blocking, the same tap falls through to the button.
TEST_F(ButtonTest, APassThroughGroupReachesTheButtonBelow) {
  auto* overlay = Box("overlay", nullptr, {0, 0}, {750, 1334});
  overlay->AddComponent<Image>();
  auto* g = overlay->AddComponent<CanvasGroup>();
  Tap(Pixel({0, 0}), Pixel({0, 0}));
  EXPECT_EQ(clicks, 0);
  g->SetBlocksRaycasts(false);
  Tap(Pixel({0, 0}), Pixel({0, 0}));
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, PressShadesTheGraphicAndClickRunsListenersInOrder) {
  auto* image = buttonObject->GetComponent<Image>();
  image->SetColor({1, 0.5f, 0.5f, 1});
  std::vector<int> order;
  button->onClick().AddListener([&] { order.push_back(1); });
  // AddListener returns a handle for removal. Taking out this middle listener must leave 1 and 2
  // in their order.
  int removed = button->onClick().AddListener([&] { order.push_back(99); });
  button->onClick().AddListener([&] { order.push_back(2); });
  button->onClick().RemoveListener(removed);

  Input::InjectDown(Pixel({0, 0}));
  engine.Step();
  EXPECT_TRUE(button->isPressed());
  EXPECT_EQ(EventSystem::pressed(), button);
  EXPECT_LT(null->drawList().Find(image)->color.r, 1.0f);
  // The shade goes into the draw command alone; the image keeps its own colour, so release has
  // nothing to restore on it.
  EXPECT_EQ(image->color(), (Color{1, 0.5f, 0.5f, 1}));

  Input::InjectUp(Pixel({0, 0}));
  engine.Step();
  EXPECT_FALSE(button->isPressed());
  EXPECT_EQ(null->drawList().Find(image)->color, (Color{1, 0.5f, 0.5f, 1}));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(ButtonTest, PressAndReleaseInOneFrameClicksOnce) {
  Input::InjectDown(Pixel({0, 0}));
  Input::InjectUp(Pixel({0, 0}));
  engine.Step();
  // A second frame lets a release that was held back arrive, and would also reveal a repeated
  // click.
  engine.Step();
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, DestroyedWhilePressedIsForgotten) {
  Input::InjectDown(Pixel({0, 0}));
  engine.Step();
  // The button goes away between press and release, so the event system must drop its pointer to
  // it before the release comes.
  GameObject::Destroy(buttonObject);
  engine.Step();
  EXPECT_EQ(EventSystem::pressed(), nullptr);
  Input::InjectUp(Pixel({0, 0}));
  engine.Step();
  EXPECT_EQ(clicks, 0);
  // The panel still covers this point but carries no graphic, so the raycast finds nothing.
  EXPECT_EQ(EventSystem::RaycastTop(Pixel({0, 0})), nullptr);
}

}  // namespace
