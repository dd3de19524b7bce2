/*
 * Checks how anchors, pivot, size delta and anchored position combine into a local position and a
 * rect on a canvas of 750 x 1334 design units with its origin in the middle. Objects hang below
 * the canvas from the fixture, get their values through the RectTransform setters, and are read
 * back through the plain transform. Setter results are read at once, while changes that reach a
 * rect through its parent or through a tween are read after engine.Step() has run a layout. The
 * later tests move rects about by other routes and expect the layout to keep up.
 */
#include <gtest/gtest.h>

#include <functional>

#include "UiFixture.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

class RectTransformTest : public engine::testing::UiFixture {};

// One layout problem with its answer worked out by hand: the first five vectors go into the
// setters, the last two fields are compared.
struct AnchorCase {
  const char* name;
  Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
  Vector2 local;  // expected local position under the canvas
  // Measured from the pivot, so x is -pivot.x * width and y is -pivot.y * height.
  Rect rect;      // expected local rect
};

TEST_F(RectTransformTest, AnchorsPlaceAndSizeAgainstTheCanvas) {
  // Take "top-left": its anchor is the canvas corner (-375, 667), and adding (20, -30) gives
  // (-355, 637). Where the anchors are apart, the size delta adds to the span between them:
  // "stretch inset" is 750 - 100 = 650 wide and 1334 - 200 = 1134 high.
  const AnchorCase cases[] = {
      {"centre", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {100, 50}, {10, 20}, {10, 20}, {-50, -25, 100, 50}},
      {"top-left", {0, 1}, {0, 1}, {0, 1}, {200, 100}, {20, -30}, {-355, 637}, {0, -100, 200, 100}},
      {"right edge", {1, .5f}, {1, .5f}, {1, .5f}, {80, 80}, {-10, 0}, {365, 0}, {-80, -40, 80, 80}},
      {"stretch inset", {0, 0}, {1, 1}, {.5f, .5f}, {-100, -200}, {0, 0}, {0, 0}, {-325, -567, 650, 1134}},
      {"bottom bar", {0, 0}, {1, 0}, {.5f, 0}, {0, 120}, {0, 5}, {0, -662}, {-375, 0, 750, 120}},
      {"stretch, corner pivot", {0, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0}, {-375, -667}, {0, 0, 750, 1334}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto* o = GameObject::Create(c.name, &canvasObject->transform());
    auto* rt = o->AddComponent<RectTransform>();
    rt->SetAnchors(c.anchorMin, c.anchorMax);
    rt->SetPivot(c.pivot);
    rt->SetSizeDelta(c.sizeDelta);
    rt->SetAnchoredPosition(c.anchoredPosition);
    // No step has run since the setters, so they must have placed the object by themselves.
    EXPECT_NEAR(o->transform().localPosition().x, c.local.x, 1e-3f);
    EXPECT_NEAR(o->transform().localPosition().y, c.local.y, 1e-3f);
    Rect r = rt->rect();
    EXPECT_NEAR(r.x, c.rect.x, 1e-3f);
    EXPECT_NEAR(r.y, c.rect.y, 1e-3f);
    EXPECT_NEAR(r.width, c.rect.width, 1e-3f);
    EXPECT_NEAR(r.height, c.rect.height, 1e-3f);
  }
}

TEST_F(RectTransformTest, ChildrenFollowTheirParentRectOnTheNextLayout) {
  auto* panel = Box("panel", nullptr, {0, 0}, {400, 200});
  auto* corner = GameObject::Create("corner", &panel->transform());
  auto* rt = corner->AddComponent<RectTransform>();
  rt->SetAnchors({1, 1}, {1, 1});
  rt->SetPivot({1, 1});
  rt->SetSizeDelta({50, 50});
  // Anchor and pivot are both the top-right corner, so the child sits at half the panel's size:
  // 400 / 2 and 200 / 2.
  EXPECT_NEAR(corner->transform().localPosition().x, 200, 1e-3f);
  EXPECT_NEAR(corner->transform().localPosition().y, 100, 1e-3f);

  panel->GetComponent<RectTransform>()->SetSizeDelta({600, 300});
  // The child was not touched itself; it is the layout in this step that has to carry the panel's
  // new size down to it.
  engine.Step();
  EXPECT_NEAR(corner->transform().localPosition().x, 300, 1e-3f);
  EXPECT_NEAR(corner->transform().localPosition().y, 150, 1e-3f);

  // Stretching children take the parent's size.
  auto* fill = GameObject::Create("fill", &panel->transform());
  auto* frt = fill->AddComponent<RectTransform>();
  frt->SetAnchors({0, 0}, {1, 1});
  // The offsets pull each edge in by 10 from a panel now 600 x 300, leaving 580 x 280. Equal
  // insets on both sides keep the centre at 0.
  frt->SetOffsets({10, 10}, {-10, -10});
  EXPECT_NEAR(frt->rect().width, 580, 1e-3f);
  EXPECT_NEAR(frt->rect().height, 280, 1e-3f);
  EXPECT_NEAR(fill->transform().localPosition().x, 0, 1e-3f);
}

TEST_F(RectTransformTest, WorldCornersAreScreenPixels) {
  // Half the design size in both directions, so the scale is 0.5 and design lengths halve on
  // screen.
  canvas->UpdateScale(375, 667);
  auto* box = Box("box", nullptr, {100, 0}, {200, 100});
  // Filled in the order bottom-left, top-left, top-right, bottom-right, with y pointing up.
  Vector2 corners[4];
  box->GetComponent<RectTransform>()->GetWorldCorners(corners);
  // Centre pixel (187.5 + 50, 333.5), half size (50, 25).
  const Vector2 expected[4] = {{187.5f, 308.5f}, {187.5f, 358.5f}, {287.5f, 358.5f}, {287.5f, 308.5f}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(corners[i].x, expected[i].x, 1e-3f) << i;
    EXPECT_NEAR(corners[i].y, expected[i].y, 1e-3f) << i;
  }
}

TEST_F(RectTransformTest, OutsideMovesShiftTheAnchoredPosition) {
  auto* box = Box("box", nullptr, {0, -100}, {50, 50});
  auto* rt = box->GetComponent<RectTransform>();
  // The tween writes the transform and knows nothing of anchors; the RectTransform must take the
  // move over instead of putting the box back at -100.
  Tweens::LocalMoveY(box, 200, 0.1f).SetEase(Ease::Linear);
  // Five steps make 0.25 s, well past the tween's 0.1 s, so the end value is what gets read.
  for (int i = 0; i < 5; ++i) engine.Step(0.05f);
  EXPECT_NEAR(box->transform().localPosition().y, 200, 1e-3f);
  EXPECT_NEAR(rt->anchoredPosition().y, 200, 1e-3f);

  rt->SetAnchoredPosition({30, 40});
  // The step shows that a later layout keeps the new anchored position and does not bring the
  // tweened one back.
  engine.Step();
  EXPECT_NEAR(box->transform().localPosition().x, 30, 1e-3f);
  EXPECT_NEAR(box->transform().localPosition().y, 40, 1e-3f);
}

TEST_F(RectTransformTest, AddingOneKeepsThePlaceAndPlainObjectsKeepTheirs) {
  auto* placed = GameObject::Create("placed", &canvasObject->transform());
  placed->transform().SetLocalPosition({-120, 300});
  // Added after the object was placed, so it has to derive its anchored position from where the
  // object already is.
  auto* rt = placed->AddComponent<RectTransform>();
  engine.Step();
  EXPECT_NEAR(placed->transform().localPosition().x, -120, 1e-3f);
  EXPECT_NEAR(placed->transform().localPosition().y, 300, 1e-3f);
  // Anchors then move it with them, keeping the offset.
  rt->SetAnchors({0, 0}, {0, 0});
  // The anchor point goes from the canvas centre to its bottom-left corner at (-375, -667), and
  // the offset (-120, 300) is added to that.
  EXPECT_NEAR(placed->transform().localPosition().x, -375 - 120, 1e-3f);
  EXPECT_NEAR(placed->transform().localPosition().y, -667 + 300, 1e-3f);

  auto* plain = GameObject::Create("plain", &canvasObject->transform());
  plain->transform().SetLocalPosition({7, 9});
  engine.Step();
  EXPECT_EQ(plain->transform().localPosition(), Vector3(7, 9));
}

// The layout passes over subtrees without a RectTransform; one that came to hold one by any
// route must still be reached. Each case puts a 400 x 200 panel with a top-right corner
// child somewhere below a plain object under the canvas, then the panel is resized and the
// corner must follow on the next frame.
TEST_F(RectTransformTest, RectsBelowPlainObjectsFollowTheirParentHoweverTheyGotThere) {
  struct Case {
    const char* name;
    // Returns the panel, built below a plain object under the canvas.
    std::function<GameObject*(RectTransformTest&)> build;
  };
  auto panelIn = [](RectTransformTest& t, Transform* parent) {
    GameObject* panel = t.Box("panel", parent, {0, 0}, {400, 200});
    auto* corner = GameObject::Create("corner", &panel->transform());
    auto* rt = corner->AddComponent<RectTransform>();
    rt->SetAnchors({1, 1}, {1, 1});
    rt->SetPivot({1, 1});
    rt->SetSizeDelta({50, 50});
    return panel;
  };
  const Case cases[] = {
      {"added below a holder that had nothing laid out",
       [&](RectTransformTest& t) {
         auto* holder = GameObject::Create("holder", &t.canvasObject->transform());
         auto* inner = GameObject::Create("inner", &holder->transform());
         // Lets a layout see the holder while there is no rect below it, before the panel arrives.
         t.engine.Step();
         return panelIn(t, &inner->transform());
       }},
      {"built outside the canvas and moved in",
       [&](RectTransformTest& t) {
         auto* holder = GameObject::Create("holder");
         GameObject* panel = panelIn(t, &holder->transform());
         // The panel is laid out once outside the canvas, so the move has to bring along a subtree
         // that was already built.
         t.engine.Step();
         holder->transform().SetParent(&t.canvasObject->transform());
         return panel;
       }},
      {"moved from one holder to another",
       [&](RectTransformTest& t) {
         auto* first = GameObject::Create("first", &t.canvasObject->transform());
         auto* second = GameObject::Create("second", &t.canvasObject->transform());
         auto* inner = GameObject::Create("inner", &first->transform());
         GameObject* panel = panelIn(t, &inner->transform());
         t.engine.Step();
         inner->transform().SetParent(&second->transform());
         // The panel has left this holder by now, so it survives the holder's end.
         GameObject::Destroy(first);
         return panel;
       }},
      {"a sibling panel destroyed",
       [&](RectTransformTest& t) {
         auto* holder = GameObject::Create("holder", &t.canvasObject->transform());
         GameObject* gone = panelIn(t, &holder->transform());
         GameObject* panel = panelIn(t, &holder->transform());
         t.engine.Step();
         // One rect goes and one stays, so the holder must still count as having something to lay
         // out.
         GameObject::Destroy(gone);
         return panel;
       }},
      {"under an inactive holder, resized and then activated",
       [&](RectTransformTest& t) {
         auto* holder = GameObject::Create("holder", &t.canvasObject->transform());
         holder->SetActive(false);
         return panelIn(t, &holder->transform());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RectTransformTest& t = *this;
    GameObject* panel = c.build(t);
    engine.Step();
    panel->GetComponent<RectTransform>()->SetSizeDelta({600, 300});
    engine.Step();
    // Walks up to the root. In the inactive case this wakes the holder after the resize; in the
    // others the objects are active already.
    for (Transform* p = &panel->transform(); p; p = p->parent()) p->gameObject().SetActive(true);
    engine.Step();
    Transform& corner = *panel->transform().Find("corner");
    EXPECT_NEAR(corner.localPosition().x, 300, 1e-3f);
    EXPECT_NEAR(corner.localPosition().y, 150, 1e-3f);
    // A new screen size moves it on screen with the canvas; the rects stay in design units.
    engine.SetRenderer(std::make_unique<NullRenderer>(375, 667));
    engine.Step();
    Vector2 corners[4];
    corner.gameObject().GetComponent<RectTransform>()->GetWorldCorners(corners);
    // Corner 2 is the top-right one, which is also the pivot: the screen centre plus 300 x 150 at
    // scale 0.5.
    EXPECT_NEAR(corners[2].x, 187.5f + 150, 1e-3f);
    EXPECT_NEAR(corners[2].y, 333.5f + 75, 1e-3f);
    engine.SetRenderer(std::make_unique<NullRenderer>(750, 1334));
    // Each case leaves its holder directly under the canvas, so clearing the canvas's children
    // gives the next case an empty one.
    for (Transform* child : canvasObject->transform().children()) GameObject::Destroy(&child->gameObject());
    engine.Step();
  }
}

}  // namespace
