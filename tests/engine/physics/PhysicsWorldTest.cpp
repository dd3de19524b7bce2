/*
 * Checks the physics world as a detector of touches: objects move by their transforms, bodies
 * follow them, and overlaps are told to the components of both objects without anything being
 * pushed. Tests set up circles through PhysicsTestScene, run fixed steps with Frame, and compare
 * the names that each listener wrote into the shared record. The sections cover when a touch is
 * told, what happens when a callback removes one of the objects, which colliders own a body, and
 * overlap queries. Most circles have a radius of 50, so two of them touch when their centres are
 * less than 100 apart.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "PhysicsTestScene.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"

using namespace engine;
using physics_test::ContactLog;
using physics_test::PhysicsTestScene;
using Names = std::vector<std::string>;

namespace {

class PhysicsWorldTest : public ::testing::Test, public PhysicsTestScene {};

// --- delivery of begin-contacts ---

TEST_F(PhysicsWorldTest, TouchIsToldOncePerSideUntilThePairSeparates) {
  auto* a = Circle("a", {0, 0}, 50);
  auto* b = Circle("b", {300, 0}, 50);
  Frame();
  EXPECT_TRUE(HeardBy("a").empty());

  b->transform().SetLocalPosition({90, 0, 0});
  Frame();
  EXPECT_EQ(HeardBy("a"), Names{"b"});
  EXPECT_EQ(HeardBy("b"), Names{"a"});

  Frame(50);
  // The centres are now about 80.6 apart, still under 100, so the contact goes on.
  b->transform().SetLocalPosition({80, 10, 0});  // moving while still touching
  Frame(5);
  EXPECT_EQ(HeardBy("a"), Names{"b"}) << "a pair that stays together is told once";

  b->transform().SetLocalPosition({300, 0, 0});
  // The world has to step once while they are apart; moving away and back between two frames would
  // not count as parting.
  Frame();
  b->transform().SetLocalPosition({90, 0, 0});
  Frame();
  EXPECT_EQ(HeardBy("a"), (Names{"b", "b"}));
  EXPECT_EQ(HeardBy("b"), (Names{"a", "a"}));
  EXPECT_EQ(a->transform().position(), Vector3(0, 0, 0)) << "physics never moves objects";
}

// Three listeners sit on one object, each writing under its own id, so the record shows which of
// them were called.
TEST_F(PhysicsWorldTest, EveryEnabledComponentOfTheObjectHears) {
  auto* a = Circle("a", {0, 0}, 50);
  a->AddComponent<ContactLog>(heard, "a.disabled")->SetEnabled(false);
  a->AddComponent<ContactLog>(heard, "a.third");
  Circle("b", {60, 0}, 50);
  Frame();
  EXPECT_EQ(HeardBy("a"), Names{"b"});
  EXPECT_TRUE(HeardBy("a.disabled").empty());
  EXPECT_EQ(HeardBy("a.third"), Names{"b"});
}

TEST_F(PhysicsWorldTest, BodiesFollowObjectsMovedByTweens) {
  Circle("a", {0, 0}, 50);
  auto* b = Circle("b", {300, 0}, 50);
  // Stays negative if no contact comes, which then fails the lower bound below.
  float distanceAtContact = -1;
  b->GetComponent<ContactLog>()->onContact = [&](Collider2D& other) {
    distanceAtContact = Vector3::Distance(b->transform().position(), other.transform().position());
  };
  // 300 px/s: six pixels per fixed step.
  Tweens::Move(b, {0, 0, 0}, 1.0f).SetEase(Ease::Linear);
  // At six pixels a step the tween needs 50 steps; 80 carry it to the end, with b resting on a and
  // still only one touch told.
  Frame(80);
  EXPECT_EQ(HeardBy("b"), Names{"a"});
  // The distance falls 300, 294 and so on to 102, then 96. So the first step with an overlap sees
  // 96, and one step later it would be 90, under the lower bound.
  EXPECT_LE(distanceAtContact, 100.0f + 1e-3f);
  EXPECT_GT(distanceAtContact, 94.0f - 1e-3f) << "the touch is seen in the first step the circles overlap";
}

struct KindCase {
  const char* name;
  BodyKind a;
  BodyKind b;
  float distance;  // between centres of two circles of radius 50
  bool touches;
};
void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }

class BodyKindTest : public ::testing::TestWithParam<KindCase>, public PhysicsTestScene {};

// Either side is checked, so a touch told to only one of the two fails as well.
TEST_P(BodyKindTest, TouchDependsOnDistanceAndKinds) {
  const KindCase& c = GetParam();
  Circle("a", {0, 0}, 50, c.a);
  Circle("b", {c.distance, 0}, 50, c.b);
  Frame(3);
  EXPECT_EQ(HeardBy("a"), c.touches ? Names{"b"} : Names{});
  EXPECT_EQ(HeardBy("b"), c.touches ? Names{"a"} : Names{});
}

// The radii add up to 100, so 99 touches and 101 does not. Equal centres, which give no direction
// between the bodies, still count. The mixed pair is tried in both orders of creation, and two
// kinematic bodies stay silent even at a distance of 10.
INSTANTIATE_TEST_SUITE_P(
    Kinds, BodyKindTest,
    ::testing::Values(KindCase{"FrozenOverlap", BodyKind::DynamicFrozen, BodyKind::DynamicFrozen, 99, true},
                      KindCase{"FrozenApart", BodyKind::DynamicFrozen, BodyKind::DynamicFrozen, 101, false},
                      KindCase{"FrozenConcentric", BodyKind::DynamicFrozen, BodyKind::DynamicFrozen, 0, true},
                      KindCase{"FrozenKinematic", BodyKind::DynamicFrozen, BodyKind::Kinematic, 99, true},
                      KindCase{"KinematicFrozen", BodyKind::Kinematic, BodyKind::DynamicFrozen, 99, true},
                      KindCase{"KinematicPair", BodyKind::Kinematic, BodyKind::Kinematic, 10, false}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(PhysicsWorldTest, OverlappingBodiesNeverPushEachOther) {
  Circle("a", {0, 0}, 50);
  Circle("b", {10, 0}, 50);
  Frame(100);
  // Just outside a's left edge: found only if a's body was pushed left.
  EXPECT_TRUE(world->OverlapCircle({-53, 0}, 1).empty());
  // The right edge of b is at 10 + 50 = 60 and this query begins at 62, so it finds something only
  // if b was pushed right.
  EXPECT_TRUE(world->OverlapCircle({63, 0}, 1).empty());
}

TEST_F(PhysicsWorldTest, InACrowdOfKinematicBodiesOnlyTheDynamicOneTouchesAndOlderPairsComeFirst) {
  // A heap of kinematic circles on one spot, every one overlapping every other, made in an
  // order the tree does not keep; the dynamic body rests beside them.
  const int kCrowd = 24;
  std::vector<GameObject*> crowd;
  for (int i = 0; i < kCrowd; ++i) {
    // 7 and 24 share no factor, so each x from 0 to 23 is used exactly once: k1 sits at 7, k2 at
    // 14, k4 at 4.
    const float x = static_cast<float>((i * 7) % kCrowd);  // 0..23, shuffled
    crowd.push_back(Circle("k" + std::to_string(i), {x, 0}, 40, BodyKind::Kinematic));
  }
  Circle("avatar", {70, 0}, 20);  // reaches x <= 70 - 20 - 40 = 10
  Frame();
  // Built in order of creation, not of position. The circle at x = 10 is exactly 20 + 40 = 60 away
  // and is expected to count as touching, so 14 names are listed.
  Names expected;
  for (int i = 0; i < kCrowd; ++i)
    if ((i * 7) % kCrowd >= 10) expected.push_back("k" + std::to_string(i));
  EXPECT_EQ(HeardBy("avatar"), expected) << "in the order the bodies were made";
  for (int i = 0; i < kCrowd; ++i) {
    const bool touches = (i * 7) % kCrowd >= 10;
    // A touching kinematic circle hears the avatar and nothing else, although it overlaps the rest
    // of the crowd.
    EXPECT_EQ(HeardBy("k" + std::to_string(i)), touches ? Names{"avatar"} : Names{}) << i;
  }
  EXPECT_EQ(world->touchingCount(), expected.size());

  // A kinematic body that comes to the resting one is found, and one whose circle is
  // changed in place is judged by its new circle.
  crowd[0]->transform().SetLocalPosition({300, 0, 0});
  // Takes k0 out of reach for one step, so that its arrival next is a real move towards a resting
  // body.
  Frame();
  crowd[0]->transform().SetLocalPosition({70, 30, 0});
  // The reach was 40 + 20 = 60, short of 63; it becomes 60 + 20 = 80, so k1 touches without
  // moving.
  crowd[1]->GetComponent<Collider2D>()->SetRadius(60);  // k1 sits at x = 7: 63 from the avatar
  Frame();
  Collider2D* k2 = crowd[2]->GetComponent<Collider2D>();  // at x = 14, touching
  // Moves the circle to x = -186 while the object stays put. That ends the contact, and putting
  // the offset back begins a second one.
  k2->SetOffset({-200, 0});
  Frame();
  k2->SetOffset({0, 0});
  Frame();
  EXPECT_EQ(HeardBy("k0"), Names{"avatar"});
  EXPECT_EQ(HeardBy("k1"), Names{"avatar"});
  EXPECT_EQ(HeardBy("k2"), (Names{"avatar", "avatar"}));
  // k0 and k1 begin in the same step and are told in order of creation; k2 follows later and is
  // named a second time.
  for (const char* name : {"k0", "k1", "k2"}) expected.push_back(name);
  EXPECT_EQ(HeardBy("avatar"), expected);
}

// --- changes made by the callbacks themselves ---

enum class Action {
  DestroySelf,
  DeactivateSelf,
  DisableOwnCollider,
  DestroyOther,
  DeactivateOther,
  DisableOtherCollider
};

// onSelf tells which side of the pair the action removes, and so which set of expectations the
// test applies.
struct ActionCase {
  const char* name;
  Action action;
  bool onSelf;
};
void PrintTo(const ActionCase& c, std::ostream* os) { *os << c.name; }

void Apply(Action action, GameObject& self, Collider2D& other) {
  switch (action) {
    case Action::DestroySelf:
      // Destruction waits for the end of the frame, so self is still there when the callback
      // returns; it is the mark that must silence it.
      GameObject::Destroy(&self);
      break;
    case Action::DeactivateSelf:
      self.SetActive(false);
      break;
    case Action::DisableOwnCollider:
      // Only the collider goes off. The object and its listeners stay enabled, yet the listeners
      // must hear no more.
      self.GetComponent<Collider2D>()->SetEnabled(false);
      break;
    case Action::DestroyOther:
      GameObject::Destroy(&other.gameObject());
      break;
    case Action::DeactivateOther:
      other.gameObject().SetActive(false);
      break;
    case Action::DisableOtherCollider:
      other.SetEnabled(false);
      break;
  }
}

class CallbackActionTest : public ::testing::TestWithParam<ActionCase>, public PhysicsTestScene {};

TEST_P(CallbackActionTest, WhatLeavesInACallbackHearsNothingMore) {
  const ActionCase& c = GetParam();
  // a is made first, so it hears first in both of its pairs; b and c do not touch.
  auto* a = Circle("a", {0, 0}, 50);
  a->AddComponent<ContactLog>(heard, "a.second");
  // b and c are each 80 from a but 160 from one another, so a is in both of the pairs and both
  // begin in the same step.
  Circle("b", {-80, 0}, 50);
  Circle("c", {80, 0}, 50);
  bool acted = false;
  a->GetComponent<ContactLog>()->onContact = [&](Collider2D& other) {
    // Acts on the first touch only; otherwise the actions on the other object would remove the
    // second one too.
    if (acted) return;
    acted = true;
    Apply(c.action, *a, other);
  };
  Frame(4);

  // The reference stays valid while later HeardBy calls add new ids, because inserting into a
  // std::map does not move its elements.
  const Names& first = HeardBy("a");
  ASSERT_FALSE(first.empty());
  // Which neighbour comes first is left open: x is the one a heard first and y the one that
  // remains.
  const std::string x = first[0];
  const std::string y = x == "b" ? "c" : "b";
  if (c.onSelf) {
    EXPECT_EQ(first, Names{x});
    EXPECT_TRUE(HeardBy("a.second").empty()) << "later components of a gone object hear nothing";
    // a hears before x does, so by the time it would be x's turn a is gone and x is told nothing.
    EXPECT_TRUE(HeardBy(x).empty());
    EXPECT_TRUE(HeardBy(y).empty());
  } else {
    EXPECT_EQ(first, (Names{x, y}));
    // x left during the first listener's call, so the second listener of a misses x but still
    // hears y.
    EXPECT_EQ(HeardBy("a.second"), Names{y});
    EXPECT_TRUE(HeardBy(x).empty());
    EXPECT_EQ(HeardBy(y), Names{"a"});
  }
}

INSTANTIATE_TEST_SUITE_P(Actions, CallbackActionTest,
                         ::testing::Values(ActionCase{"DestroySelf", Action::DestroySelf, true},
                                           ActionCase{"DeactivateSelf", Action::DeactivateSelf, true},
                                           ActionCase{"DisableOwnCollider", Action::DisableOwnCollider, true},
                                           ActionCase{"DestroyOther", Action::DestroyOther, false},
                                           ActionCase{"DeactivateOther", Action::DeactivateOther, false},
                                           ActionCase{"DisableOtherCollider", Action::DisableOtherCollider, false}),
                         [](const auto& test) { return std::string(test.param.name); });

// a is marked before b arrives, and both steps run while a still exists. Neither side may hear of
// the overlap, and only b's body is left after the frame.
TEST_F(PhysicsWorldTest, ObjectMarkedForDestructionIsNotToldOfLaterTouchesInTheSameFrame) {
  auto* a = Circle("a", {0, 0}, 50);
  auto* b = Circle("b", {300, 0}, 50);
  Frame();
  GameObject::Destroy(a);
  b->transform().SetLocalPosition({60, 0, 0});
  // Two fixed steps in one frame; the destruction waits for the frame's end.
  engine.Step(2 * Time::fixedDeltaTime());
  EXPECT_TRUE(HeardBy("a").empty());
  EXPECT_TRUE(HeardBy("b").empty());
  EXPECT_EQ(world->bodyCount(), 1u);
}

// --- which colliders have bodies ---

enum class Switch { DisableCollider, DeactivateObject, DeactivateParent };

struct SwitchCase {
  const char* name;
  Switch how;
};
void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }

class DisabledColliderTest : public ::testing::TestWithParam<SwitchCase>, public PhysicsTestScene {};

TEST_P(DisabledColliderTest, NeitherTouchesNorIsTouchedUntilEnabledAgain) {
  auto* parent = GameObject::Create("parent");
  auto* a = Circle("a", {0, 0}, 50, BodyKind::DynamicFrozen, &parent->transform());
  auto* collider = a->GetComponent<Collider2D>();
  // Switches off and on by the same route, so turning on undoes exactly what was turned off, be it
  // the collider, the object or its parent.
  auto turn = [&](bool on) {
    switch (GetParam().how) {
      case Switch::DisableCollider:
        collider->SetEnabled(on);
        break;
      case Switch::DeactivateObject:
        a->SetActive(on);
        break;
      case Switch::DeactivateParent:
        parent->SetActive(on);
        break;
    }
  };
  // Turned off before the first frame, so no step ever sees a with a body until it is turned on
  // again.
  turn(false);
  auto* b = Circle("b", {300, 0}, 50);
  Frame();
  b->transform().SetLocalPosition({60, 0, 0});  // b moves onto a
  Frame(3);
  EXPECT_FALSE(collider->hasBody());
  EXPECT_TRUE(HeardBy("a").empty());
  EXPECT_TRUE(HeardBy("b").empty());
  EXPECT_TRUE(world->OverlapCircle({0, 0}, 1).empty());

  turn(true);
  // b already rests on the spot and does not move, so the touch has to come from the returning
  // body alone.
  Frame(3);
  EXPECT_TRUE(collider->hasBody());
  EXPECT_EQ(HeardBy("a"), Names{"b"});
  EXPECT_EQ(HeardBy("b"), Names{"a"});
}

INSTANTIATE_TEST_SUITE_P(Switches, DisabledColliderTest,
                         ::testing::Values(SwitchCase{"DisableCollider", Switch::DisableCollider},
                                           SwitchCase{"DeactivateObject", Switch::DeactivateObject},
                                           SwitchCase{"DeactivateParent", Switch::DeactivateParent}),
                         [](const auto& test) { return std::string(test.param.name); });

// Bodies exist as soon as the circles are made, without a frame. Destroying a leaves the count
// alone until the frame ends, and then takes its child along: 3 becomes 1.
TEST_F(PhysicsWorldTest, DestroyedObjectsLoseTheirBodiesAtTheEndOfTheFrame) {
  auto* a = Circle("a", {0, 0}, 50);
  Circle("child", {500, 0}, 10, BodyKind::Kinematic, &a->transform());
  Circle("b", {1000, 0}, 50);
  EXPECT_EQ(world->bodyCount(), 3u);
  GameObject::Destroy(a);
  EXPECT_EQ(world->bodyCount(), 3u);
  Frame();
  EXPECT_EQ(world->bodyCount(), 1u);
}

// Does without PhysicsTestScene, whose constructor installs a world at once; here the colliders
// have to come first.
TEST(PhysicsWorldStartTest, CollidersEnabledBeforeTheWorldExistsGetBodies) {
  Engine engine;
  physics_test::Heard heard;
  auto* a = GameObject::Create("a");
  a->AddComponent<Collider2D>(50.0f);
  a->AddComponent<ContactLog>(heard, "a");
  auto* b = GameObject::Create("b");
  b->transform().SetLocalPosition({60, 0, 0});
  b->AddComponent<Collider2D>(50.0f);
  auto* asleep = GameObject::Create("asleep");
  asleep->AddComponent<Collider2D>(50.0f);
  asleep->SetActive(false);
  EXPECT_FALSE(a->GetComponent<Collider2D>()->hasBody());

  engine.SetPhysics(std::make_unique<PhysicsWorld>(engine.scene()));
  auto* world = static_cast<PhysicsWorld*>(engine.physics());
  // The new world picks up the colliders already enabled; the inactive object is passed over,
  // which leaves two of three.
  EXPECT_EQ(world->bodyCount(), 2u);
  engine.Step(Time::fixedDeltaTime());
  EXPECT_EQ(heard["a"], Names{"b"});
}

TEST_F(PhysicsWorldTest, ReplacingTheWorldHandsTheBodiesOver) {
  auto* a = Circle("a", {0, 0}, 50);
  auto* b = Circle("b", {300, 0}, 50);
  PhysicsWorld* old = world;
  InstallWorld();
  ASSERT_NE(world, old);
  EXPECT_EQ(PhysicsWorld::Current(), world);
  // The bodies are counted before any frame runs, so the new world takes them on when it is
  // installed.
  EXPECT_EQ(world->bodyCount(), 2u);
  b->transform().SetLocalPosition({60, 0, 0});
  Frame();
  EXPECT_EQ(HeardBy("a"), Names{"b"});
  GameObject::Destroy(a);
  Frame();
  // Shows that the destroyed object's body leaves the new world, not just the old one.
  EXPECT_EQ(world->bodyCount(), 1u);
}

// --- queries ---

struct OverlapCase {
  const char* name;
  Vector2 point;
  float radius;
  Names found;
};
void PrintTo(const OverlapCase& c, std::ostream* os) { *os << c.name; }

class OverlapCircleTest : public ::testing::TestWithParam<OverlapCase>, public PhysicsTestScene {};

TEST_P(OverlapCircleTest, FindsTheCollidersTheCircleOverlaps) {
  Circle("left", {-100, 0}, 20);
  Circle("right", {100, 0}, 20, BodyKind::Kinematic);
  Circle("big", {0, 300}, 100);
  // Lies at the origin, inside several of the queries, so a disabled collider that was still found
  // would show up there.
  Circle("off", {0, 0}, 20)->GetComponent<Collider2D>()->SetEnabled(false);
  Frame();
  Names names;
  for (Collider2D* c : world->OverlapCircle(GetParam().point, GetParam().radius))
    names.push_back(c->gameObject().name());
  // The order in which the query returns colliders is not relied on, so the expected names are
  // listed alphabetically.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, GetParam().found);
}

// A collider is found when the distance is below the sum of the radii: from the origin to left it
// is 100, so 79 + 20 misses and 85 + 20 finds. EdgeOfBig is 110 from a centre with a reach of 15 +
// 100. Everything is about 141 from either side circle, with a reach of 220.
INSTANTIATE_TEST_SUITE_P(Queries, OverlapCircleTest,
                         ::testing::Values(OverlapCase{"Nothing", {0, 0}, 10, {}},
                                           OverlapCase{"JustShort", {0, 0}, 79, {}},
                                           OverlapCase{"BothSides", {0, 0}, 85, {"left", "right"}},
                                           OverlapCase{"Centre", {-100, 0}, 1, {"left"}},
                                           OverlapCase{"EdgeOfBig", {0, 190}, 15, {"big"}},
                                           OverlapCase{"Everything", {0, 100}, 200, {"big", "left", "right"}}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(PhysicsWorldTest, OverlapCircleSeesObjectsWhereTheyAreNow) {
  auto* a = Circle("a", {0, 0}, 20);
  Frame();
  a->transform().SetLocalPosition({500, 0, 0});
  // No frame runs after the move, so the query itself has to bring the bodies up to date with
  // their transforms.
  EXPECT_TRUE(world->OverlapCircle({0, 0}, 5).empty());
  ASSERT_EQ(world->OverlapCircle({500, 0}, 5).size(), 1u);
  GameObject::Destroy(a);
  EXPECT_TRUE(world->OverlapCircle({500, 0}, 5).empty()) << "objects on their way out are not found";
}

}  // namespace
