/*
 * Checks how curves turn time into values and how a player writes a clip's channels to its object.
 * Each fixture test starts with three clips: a one-shot rise, a looping spin and a one-shot fade
 * of a property that has no setter yet. Rise and spin both drive the height, which gives
 * cross-fading a shared channel to blend. Time moves through direct Advance calls or, in one test,
 * through engine frames.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/AnimationPlayer.h"

namespace {

using engine::AnimationClip;
using engine::AnimationCurve;
using engine::AnimationPlayer;

TEST(AnimationCurveTest, EvaluatesLinearlyAndHoldsOutsideItsKeys) {
  const AnimationCurve curve{{{0, 0}, {1, 10}, {3, -10}}};
  struct Case {
    float time;
    float expected;
  };
  // Time 2 lies halfway between the keys (1, 10) and (3, -10), hence 0. Times before the first key
  // or after the last take that key's value.
  for (const Case& c : std::vector<Case>{{-1, 0}, {0, 0}, {0.5f, 5}, {1, 10}, {2, 0}, {3, -10}, {9, -10}}) {
    EXPECT_FLOAT_EQ(curve.Evaluate(c.time), c.expected) << c.time;
  }
  EXPECT_FLOAT_EQ(AnimationCurve{}.Evaluate(1), 0);
}

class AnimationPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    object = engine::GameObject::Create("dot");
    player = object->AddComponent<AnimationPlayer>();
    player->AddClip({"rise", 2, false, {{"localPosition.y", {{{0, 0}, {2, 100}}}}}});
    // The height channel has a single key, so it stays at 50 throughout the clip.
    player->AddClip(
        {"spin", 1, true, {{"localEulerAngles.z", {{{0, 0}, {1, 360}}}}, {"localPosition.y", {{{0, 50}}}}}});
    player->AddClip({"fade", 0.5f, false, {{"alpha", {{{0, 1}, {0.5f, 0}}}}}});
  }
  float Y() const { return object->transform().localPosition().y; }

  engine::Engine engine;
  engine::GameObject* object = nullptr;
  AnimationPlayer* player = nullptr;
};

TEST_F(AnimationPlayerTest, ListsClipsInOrderWithTheirLengths) {
  EXPECT_EQ(player->ClipNames(), (std::vector<std::string>{"rise", "spin", "fade"}));
  EXPECT_FLOAT_EQ(player->ClipLength("rise"), 2);
  EXPECT_FLOAT_EQ(player->ClipLength("fade"), 0.5f);
  EXPECT_FLOAT_EQ(player->ClipLength("nothing"), 0);

  // Adding a clip under a known name replaces the old one, so the count stays at three.
  player->AddClip({"rise", 4, false, {}});
  EXPECT_EQ(player->ClipNames().size(), 3u);
  EXPECT_FLOAT_EQ(player->ClipLength("rise"), 4);
}

TEST_F(AnimationPlayerTest, PlayRunsAClipFromItsStartAndAOneShotClipStopsAtItsEnd) {
  // A height that the clip does not start from, so reading 0 right after Play shows that Play
  // itself writes the first pose.
  object->transform().SetLocalPosition({0, 77, 0});
  ASSERT_TRUE(player->Play("rise"));
  EXPECT_FLOAT_EQ(Y(), 0);
  player->Advance(1);
  EXPECT_FLOAT_EQ(Y(), 50);
  // 1 + 1.5 passes the end at 2, so the last pose is held and the player stops.
  player->Advance(1.5f);
  EXPECT_FLOAT_EQ(Y(), 100);
  EXPECT_FALSE(player->isPlaying());

  EXPECT_FALSE(player->Play("missing"));
  EXPECT_FALSE(player->isPlaying());
}

TEST_F(AnimationPlayerTest, FrameStepsDriveThePlayerAndLoopingClipsWrap) {
  player->Play("spin");
  // 15 steps of 0.1 make 1.5 seconds; wrapped into the one-second clip that is 0.5, and half of
  // 360 is 180.
  for (int i = 0; i < 15; ++i) engine.Step(0.1f);
  EXPECT_NEAR(object->transform().localEulerAngles().z, 180, 1e-2);
  EXPECT_TRUE(player->IsPlaying("spin"));
}

TEST_F(AnimationPlayerTest, CrossFadeBlendsSharedChannelsOverTheFade) {
  player->Play("rise");
  player->Advance(2);  // rise holds y at 100 from here on
  ASSERT_TRUE(player->CrossFade("spin", 1));
  EXPECT_EQ(player->currentClip(), "spin");
  player->Advance(0.5f);
  EXPECT_NEAR(player->blendWeight(), 0.5f, 1e-5);
  EXPECT_NEAR(Y(), 75, 1e-3);  // halfway from rise's 100 to spin's 50
  // 0.5 + 0.6 runs past the one-second fade, and the weight stops at 1.
  player->Advance(0.6f);
  EXPECT_FLOAT_EQ(player->blendWeight(), 1);
  EXPECT_FLOAT_EQ(Y(), 50);
}

TEST_F(AnimationPlayerTest, CrossFadeWithNothingPlayingStartsAtOnce) {
  // With no outgoing pose to blend from, the full weight and the first pose apply before any
  // Advance.
  ASSERT_TRUE(player->CrossFade("spin", 1));
  EXPECT_FLOAT_EQ(player->blendWeight(), 1);
  EXPECT_FLOAT_EQ(Y(), 50);
}

TEST_F(AnimationPlayerTest, BoundPropertiesReceiveTheirChannelsAndUnboundOnesAreIgnored) {
  player->Play("fade");
  player->Advance(0.25f);  // no setter yet: nothing to write, nothing breaks
  float alpha = -1;
  player->BindProperty("alpha", [&alpha](float v) { alpha = v; });
  // A zero step writes the current pose again, so the new setter gets the value at 0.25 seconds,
  // halfway from 1 to 0.
  player->Advance(0.0f);
  EXPECT_FLOAT_EQ(alpha, 0.5f);
}

}  // namespace
