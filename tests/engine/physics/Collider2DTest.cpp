/*
 * Checks how a Collider2D derives its world circle from its transform, and when changes to that
 * circle count as a new touch. Each test places circles through PhysicsTestScene, changes a scale,
 * radius, offset or body kind, and runs a frame so that the physics step can see it. The results
 * are read from the contact record, where one name stands for one begun touch, or from the
 * collider's world values.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "PhysicsTestScene.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"

using namespace engine;
using physics_test::PhysicsTestScene;
using Names = std::vector<std::string>;

namespace {

struct ScaleCase {
  const char* name;
  Vector3 parentScale;
  Vector3 parentRotation;
  float worldRadius;  // of a circle of local radius 50 under that parent
};
// GoogleTest finds this by the argument's type and shows the case's name in place of its raw
// bytes.
void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.name; }

class ColliderScaleTest : public ::testing::TestWithParam<ScaleCase>, public PhysicsTestScene {};

// b waits 150 px away with radius 50: a touches it once a's world radius passes 100.
TEST_P(ColliderScaleTest, RadiusFollowsTheLargerAxisOfTheWorldScale) {
  const ScaleCase& c = GetParam();
  auto* parent = GameObject::Create("parent");
  auto* a = Circle("a", {0, 0}, 50, BodyKind::DynamicFrozen, &parent->transform());
  Circle("b", {150, 0}, 50);
  // At scale 1 the radii add up to 100, short of the 150 between the centres, so a touch heard
  // later comes from the scaling.
  Frame();
  EXPECT_TRUE(HeardBy("a").empty());

  parent->transform().SetLocalScale(c.parentScale);
  parent->transform().SetLocalEulerAngles(c.parentRotation);
  Frame();
  EXPECT_NEAR(a->GetComponent<Collider2D>()->worldRadius(), c.worldRadius, 1e-3f);
  // JustShort reaches 95 + 50 = 145 and misses; Grown reaches 125 + 50 = 175 and touches.
  EXPECT_EQ(HeardBy("a"), c.worldRadius > 100 ? Names{"b"} : Names{});
}

INSTANTIATE_TEST_SUITE_P(Scales, ColliderScaleTest,
                         ::testing::Values(ScaleCase{"Unscaled", {1, 1, 1}, {0, 0, 0}, 50},
                                           ScaleCase{"Shrunk", {0.5f, 0.5f, 1}, {0, 0, 0}, 25},
                                           ScaleCase{"JustShort", {1.9f, 1.9f, 1}, {0, 0, 0}, 95},
                                           ScaleCase{"Grown", {2.5f, 2.5f, 1}, {0, 0, 0}, 125},
                                           ScaleCase{"TallOnly", {1, 3, 1}, {0, 0, 0}, 150},
                                           ScaleCase{"Mirrored", {2.5f, 2.5f, 1}, {0, 180, 0}, 125},
                                           ScaleCase{"NegativeScale", {-2.5f, 1, 1}, {0, 0, 0}, 125}),
                         [](const auto& test) { return std::string(test.param.name); });

class ColliderTest : public ::testing::Test, public PhysicsTestScene {};

// Scale and radius grow together, up to 1.95 * 69 = 134.55 in the last pass. The pair overlaps
// throughout, so even if its shape is replaced in each frame the touch must not begin again.
TEST_F(ColliderTest, GrowingWhileTouchingIsNotANewTouch) {
  auto* a = Circle("a", {0, 0}, 50);
  Circle("b", {90, 0}, 50);
  Frame();
  ASSERT_EQ(HeardBy("a"), Names{"b"});
  for (int i = 0; i < 20; ++i) {
    a->transform().SetLocalScale(1 + 0.05f * static_cast<float>(i));
    a->GetComponent<Collider2D>()->SetRadius(50 + static_cast<float>(i));
    Frame();
  }
  EXPECT_EQ(HeardBy("a"), Names{"b"});
}

TEST_F(ColliderTest, ShrinkingApartAndGrowingBackIsANewTouch) {
  auto* a = Circle("a", {0, 0}, 50);
  Circle("b", {90, 0}, 50);
  Frame();
  a->transform().SetLocalScale(0.5f);
  // At half scale the radii add up to 25 + 50 = 75, less than the distance of 90. This frame is
  // needed for the world to notice the parting; without it there would be no second touch.
  Frame();
  a->transform().SetLocalScale(1);
  Frame();
  EXPECT_EQ(HeardBy("a"), (Names{"b", "b"}));
}

struct CentreCase {
  const char* name;
  Vector3 parentPosition;
  Vector3 parentScale;
  Vector3 parentRotation;
  Vector2 offset;
  Vector2 centre;
};
void PrintTo(const CentreCase& c, std::ostream* os) { *os << c.name; }

class ColliderCentreTest : public ::testing::TestWithParam<CentreCase>, public PhysicsTestScene {};

// The offset goes through scale and rotation before the position is added: Scaled gives 100 + 2 *
// 10 = 120, Turned swings (10, 0) to (0, 10), and Mirrored flips it to 100 - 10 = 90.
TEST_P(ColliderCentreTest, OffsetIsPlacedByTheObjectsWorldTransform) {
  const CentreCase& c = GetParam();
  auto* parent = GameObject::Create("parent");
  parent->transform().SetLocalPosition(c.parentPosition);
  parent->transform().SetLocalScale(c.parentScale);
  parent->transform().SetLocalEulerAngles(c.parentRotation);
  auto* a = Circle("a", {0, 0}, 5, BodyKind::Kinematic, &parent->transform());
  a->GetComponent<Collider2D>()->SetOffset(c.offset);
  // Read without a frame in between, so the centre has to follow the transform at once.
  Vector2 centre = a->GetComponent<Collider2D>()->worldCenter();
  EXPECT_NEAR(centre.x, c.centre.x, 1e-3f);
  EXPECT_NEAR(centre.y, c.centre.y, 1e-3f);
  // The body sits there too.
  ASSERT_EQ(world->OverlapCircle(c.centre, 1).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Centres, ColliderCentreTest,
                         ::testing::Values(CentreCase{"Plain", {100, 0, 0}, {1, 1, 1}, {0, 0, 0}, {10, 0}, {110, 0}},
                                           CentreCase{"Scaled", {100, 0, 0}, {2, 2, 1}, {0, 0, 0}, {10, 0}, {120, 0}},
                                           CentreCase{"Turned", {100, 0, 0}, {1, 1, 1}, {0, 0, 90}, {10, 0}, {100, 10}},
                                           CentreCase{
                                               "Mirrored", {100, 0, 0}, {1, 1, 1}, {0, 180, 0}, {10, 0}, {90, 0}}),
                         [](const auto& test) { return std::string(test.param.name); });

// The circles overlap from the start, but two kinematic bodies do not touch. Changing one kind
// must report the standing overlap to both sides, although neither object moved.
TEST_F(ColliderTest, ChangingKindStartsTheContactsAfresh) {
  auto* a = Circle("a", {0, 0}, 50, BodyKind::Kinematic);
  Circle("b", {60, 0}, 50, BodyKind::Kinematic);
  Frame();
  EXPECT_TRUE(HeardBy("a").empty());
  a->GetComponent<Collider2D>()->SetBodyKind(BodyKind::DynamicFrozen);
  Frame();
  EXPECT_EQ(HeardBy("a"), Names{"b"});
  EXPECT_EQ(HeardBy("b"), Names{"a"});
}

}  // namespace
