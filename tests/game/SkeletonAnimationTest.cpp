/*
 * Checks the animated alien, which is built from a rig as one child image per part and then moved
 * by a clock of its own. Tests drive that clock in two ways: through engine frames, where freezing
 * matters, or by calling Advance directly, which gives exact times. What they compare is the pose,
 * the tint and the sprites shown by mouth and eyes. The last test follows the shared rig and
 * sprites through weak pointers to see when they are released.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "art/AlienArt.h"
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "game/SkeletonAnimation.h"

namespace {

class SkeletonAnimationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    skeleton = engine::GameObject::Create("skeleton")->AddComponent<SkeletonAnimation>();
    skeleton->Build(2, 6);
  }
  std::vector<engine::Image*> Parts() const { return skeleton->gameObject().GetComponentsInChildren<engine::Image>(); }
  // The pose of every part and of the skeleton itself, to compare moments.
  std::vector<float> Pose() const {
    std::vector<float> out;
    const engine::Transform& t = skeleton->transform();
    out.push_back(t.localPosition().y);
    out.push_back(t.localScale().y);
    // Children come in a fixed order, so two poses can be compared entry by entry.
    for (engine::Transform* child : t.children()) out.push_back(child->localEulerAngles().z);
    return out;
  }
  // Finds the first part of this kind in the rig and then the child that bears its name. The rig
  // numbers must be those SetUp builds with. Null means the rig has no such part, so callers check
  // the result first.
  engine::Image* Part(art::PartKind kind) const {
    const auto rig = art::AlienArt::Rig(2, 6);
    for (const art::RigPart& p : rig->parts) {
      if (p.kind == kind) return skeleton->transform().Find(p.name)->gameObject().GetComponent<engine::Image>();
    }
    return nullptr;
  }

  engine::Engine engine;
  SkeletonAnimation* skeleton = nullptr;
};

TEST_F(SkeletonAnimationTest, OneImagePerRigPartNamedAfterIt) {
  // The rig is shared and may be released with its last owner, so it is held here for as long as
  // the reference below is in use.
  const auto held = art::AlienArt::Rig(2, 6);
  const art::AlienRig& rig = *held;
  ASSERT_EQ(skeleton->partCount(), static_cast<int>(rig.parts.size()));
  for (size_t i = 0; i < rig.parts.size(); ++i) {
    engine::Transform* child = skeleton->transform().GetChild(static_cast<int>(i));
    EXPECT_EQ(child->gameObject().name(), rig.parts[i].name);
    EXPECT_NE(child->gameObject().GetComponent<engine::Image>()->sprite(), nullptr);
  }
}

TEST_F(SkeletonAnimationTest, TintWithAlphaReachesEveryPart) {
  const engine::Color tint{1, 0.5f, 0.25f, 0.3f};
  skeleton->SetColor(tint);
  EXPECT_EQ(skeleton->color(), tint);
  for (engine::Image* image : Parts()) EXPECT_EQ(image->color(), tint);
}

TEST_F(SkeletonAnimationTest, FrozenSkeletonKeepsItsPoseUntilUnfrozen) {
  engine.Step(0.2f);
  const std::vector<float> before = Pose();
  const float time = skeleton->time();
  skeleton->Freeze();
  // Half a second passes while frozen. The poses must be equal to the last bit, and after the thaw
  // the clock goes on from the old time without catching up on that half second.
  for (int i = 0; i < 10; ++i) engine.Step(0.05f);
  EXPECT_EQ(Pose(), before);
  EXPECT_FLOAT_EQ(skeleton->time(), time);

  // Freezing stops the movement only: a new tint still reaches the images, so a frozen alien can
  // be faded out.
  skeleton->SetColor({1, 1, 1, 0});
  for (engine::Image* image : Parts()) EXPECT_FLOAT_EQ(image->color().a, 0);

  skeleton->Unfreeze();
  engine.Step(0.2f);
  EXPECT_NE(Pose(), before);
  EXPECT_NEAR(skeleton->time(), time + 0.2f, 1e-4);
}

TEST_F(SkeletonAnimationTest, TimeScaleSlowsTheClock) {
  struct Case {
    float scale, expected;
  };
  // The clock gains 0.5 times the scale, so 2 gives 1 second. A negative scale counts as 0: the
  // clock stands still and never runs backwards.
  for (const Case& c : std::vector<Case>{{1, 0.5f}, {0.5f, 0.25f}, {2, 1}, {0, 0}, {-1, 0}}) {
    SkeletonAnimation* s = engine::GameObject::Create("s")->AddComponent<SkeletonAnimation>();
    s->Build(1, 1);
    s->SetTimeScale(c.scale);
    s->Advance(0.5f);
    EXPECT_NEAR(s->time(), c.expected, 1e-5) << c.scale;
  }
}

TEST_F(SkeletonAnimationTest, ChompOpensTheMouthAndShutsIt) {
  engine::Image* mouth = Part(art::PartKind::Mouth);
  ASSERT_NE(mouth, nullptr);
  const auto closed = mouth->sprite();
  skeleton->Chomp();
  skeleton->Advance(0.01f);
  EXPECT_TRUE(skeleton->isChomping());
  EXPECT_NE(mouth->sprite(), closed);
  // Together with the 0.01 before it, this goes just past the full length of the chomp.
  skeleton->Advance(SkeletonAnimation::kChompSeconds);
  EXPECT_FALSE(skeleton->isChomping());
  EXPECT_EQ(mouth->sprite(), closed);
}

TEST_F(SkeletonAnimationTest, EyesBlinkNowAndThen) {
  engine::Image* eye = Part(art::PartKind::Eye);
  ASSERT_NE(eye, nullptr);
  const auto open = eye->sprite();
  int blinkingFrames = 0;
  // 300 frames are 10 seconds. The eyes must differ from the open sprite at least once, but for
  // less than 2 seconds (60 frames) in all.
  for (int i = 0; i < 300; ++i) {
    skeleton->Advance(1.0f / 30);
    if (eye->sprite() != open) ++blinkingFrames;
  }
  EXPECT_GT(blinkingFrames, 0);
  EXPECT_LT(blinkingFrames, 60);
}

TEST_F(SkeletonAnimationTest, ABuildForAnAlienThatDoesNotExistThrows) {
  SkeletonAnimation* s = engine::GameObject::Create("s")->AddComponent<SkeletonAnimation>();
  EXPECT_THROW(s->Build(4, 1), std::out_of_range);
  EXPECT_THROW(s->Build(1, 16), std::out_of_range);
  // A failed build leaves no parts behind.
  EXPECT_EQ(s->partCount(), 0);
}

// Skeletons of one alien share its sprites; once the last is gone they and the rig go too,
// unless the art keeps that rig (the mission being played): then a later skeleton finds the
// very sprites the renderer has already learnt.
TEST_F(SkeletonAnimationTest, AnAlienNotKeptGoesWithItsLastSkeletonAndAKeptOneStays) {
  // The keep rule is static and would outlast this test, so the destructor puts back one that
  // keeps everything, however the test is left.
  struct KeepAllAfter {
    ~KeepAllAfter() {
      art::AlienArt::KeepOnly([](int, int) { return true; });
    }
  } restore;
  auto build = [] {
    auto* s = engine::GameObject::Create("alien")->AddComponent<SkeletonAnimation>();
    s->Build(3, 7);
    return s;
  };
  auto firstSprite = [](SkeletonAnimation* s) {
    return s->transform().GetChild(0)->gameObject().GetComponent<engine::Image>()->sprite();
  };
  for (bool kept : {false, true}) {
    SCOPED_TRACE(kept ? "kept" : "not kept");
    // Only the answer for group 3 changes between the two rounds; other groups are kept in both.
    art::AlienArt::KeepOnly([kept](int g, int) { return kept || g != 3; });
    SkeletonAnimation* a = build();
    SkeletonAnimation* b = build();
    // A weak pointer, because a shared one would itself keep the sprite alive and spoil the check.
    std::weak_ptr<engine::Sprite> sprite = firstSprite(a);
    EXPECT_EQ(firstSprite(b), sprite.lock());
    std::weak_ptr<const art::AlienRig> rig = art::AlienArt::Rig(3, 7);
    engine::GameObject::Destroy(&a->gameObject());
    engine.Step();
    EXPECT_FALSE(rig.expired()) << "one skeleton still shows it";
    engine::GameObject::Destroy(&b->gameObject());
    engine.Step();
    EXPECT_EQ(rig.expired(), !kept);
    EXPECT_EQ(sprite.expired(), !kept);
    SkeletonAnimation* c = build();
    // When the alien isn't kept, lock() gives null, which can't equal the new sprite. Comparing
    // raw addresses could mislead, as a new sprite may land where the old one was.
    EXPECT_EQ(firstSprite(c) == sprite.lock(), kept);
    // The next round must start with no skeleton that still holds this rig.
    engine::GameObject::Destroy(&c->gameObject());
    engine.Step();
  }
}

}  // namespace
