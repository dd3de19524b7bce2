/*
 * Checks tweens and sequences over game time: loops, delays, pausing, killing, easing curves and
 * what happens when the target dies. Tests start a tween on a fresh object, advance the engine
 * with StepSeconds and compare the object's transform and the completion callbacks.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"

using namespace engine;

namespace {

class TweenTest : public ::testing::Test {
 protected:
  void StepSeconds(float seconds, float dt = 0.05f) {
    // The margin absorbs rounding in the sum: 0.5 s at 0.05 s should be ten steps, and a sum just
    // under 0.5 would otherwise add an eleventh.
    for (float t = 0; t < seconds - 1e-4f; t += dt) engine.Step(dt);
  }
  Engine engine;
};

struct LoopCase {
  LoopType type;
  int loops;
  float at;        // seconds after start
  float expected;  // x position
};

TEST_F(TweenTest, LoopsFollowRestartAndYoyo) {
  // Yoyo turns back on every second loop: at 1.25 s it is a quarter of the way back, so 75. Two
  // loops end at 0, three at 100. A count of -1 never completes.
  const LoopCase cases[] = {
      {LoopType::Restart, 3, 0.5f, 50}, {LoopType::Restart, 3, 1.5f, 50}, {LoopType::Restart, 3, 3.0f, 100},
      {LoopType::Yoyo, 2, 0.5f, 50},    {LoopType::Yoyo, 2, 1.25f, 75},   {LoopType::Yoyo, 2, 2.0f, 0},
      {LoopType::Yoyo, 3, 3.0f, 100},   {LoopType::Yoyo, -1, 5.5f, 50},
  };
  for (const auto& c : cases) {
    auto* o = GameObject::Create("o");
    int completed = 0;
    Tweens::LocalMoveX(o, 100, 1.0f).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] { ++completed; });
    StepSeconds(c.at);
    EXPECT_NEAR(o->transform().localPosition().x, c.expected, 0.5f)
        << "type " << static_cast<int>(c.type) << " loops " << c.loops << " at " << c.at;
    bool finite = c.loops > 0 && c.at >= static_cast<float>(c.loops) - 1e-3f;
    EXPECT_EQ(completed, finite ? 1 : 0);
    GameObject::Destroy(o);
    // The callback refers to this pass's counter, so the tween must be gone before the next pass;
    // a frame of no length carries out the Destroy.
    engine.Step(0);
  }
}

TEST_F(TweenTest, DelayCapturesStartValueWhenPlayingBegins) {
  auto* o = GameObject::Create("o");
  Tweens::LocalMoveY(o, 10, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
  StepSeconds(0.25f);
  o->transform().SetLocalPosition({0, 5});  // moved by someone else during the delay
  StepSeconds(0.25f);
  StepSeconds(0.5f);
  // Starting from 5, half of the way to 10 is 7.5. A start value taken at creation would give 5.
  // One step moves 0.25, within the tolerance.
  EXPECT_NEAR(o->transform().localPosition().y, 7.5f, 0.3f);
}

TEST_F(TweenTest, PausePlayKillAndCompleteOnKill) {
  auto* o = GameObject::Create("o");
  bool done = false;
  auto t = Tweens::LocalMoveX(o, 100, 1.0f).SetEase(Ease::Linear).OnComplete([&] { done = true; });
  StepSeconds(0.5f);
  t.Pause();
  // Longer than the half second left, so a tween that ignored the pause would finish here.
  StepSeconds(1.0f);
  EXPECT_NEAR(o->transform().localPosition().x, 50, 1);
  EXPECT_FALSE(done);
  t.Play();
  StepSeconds(0.25f);
  EXPECT_NEAR(o->transform().localPosition().x, 75, 1);
  // With true, the tween jumps to its end value and runs its callback; the plain Kill further down
  // does neither.
  t.Kill(true);
  EXPECT_TRUE(done);
  EXPECT_FLOAT_EQ(o->transform().localPosition().x, 100);
  EXPECT_FALSE(t.IsActive());

  bool killedDone = false;
  auto k = Tweens::Scale(o, 3, 1.0f).OnComplete([&] { killedDone = true; });
  k.Kill();
  StepSeconds(2);
  EXPECT_FALSE(killedDone);
  EXPECT_FLOAT_EQ(o->transform().localScale().x, 1);
}

TEST_F(TweenTest, TweenDiesWithItsTarget) {
  auto* o = GameObject::Create("o");
  bool done = false;
  auto t = Tweens::Scale(o, 2, 1.0f).OnComplete([&] { done = true; });
  StepSeconds(0.2f);
  GameObject::Destroy(o);
  StepSeconds(2);
  EXPECT_FALSE(done);
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(engine.tweens().activeCount(), 0u);
}

TEST_F(TweenTest, AnObjectsDeathEndsOnlyItsOwnTweens) {
  auto* a = GameObject::Create("a");
  auto* b = GameObject::Create("b");
  auto ta = Tweens::Scale(a, 2, 1.0f);
  auto tb = Tweens::Scale(b, 2, 1.0f);
  StepSeconds(0.2f);
  GameObject::Destroy(a);
  // Its slot goes to the next object made; that one's tweens are its own.
  auto* c = GameObject::Create("c");
  auto tc = Tweens::Scale(c, 2, 1.0f);
  StepSeconds(0.2f);
  EXPECT_FALSE(ta.IsActive());
  EXPECT_TRUE(tb.IsActive());
  EXPECT_TRUE(tc.IsActive());
  GameObject::Destroy(c);
  StepSeconds(0.1f);
  EXPECT_FALSE(tc.IsActive());
  EXPECT_TRUE(tb.IsActive());
  // Only b's is left, 0.5 s into its 1 s.
  EXPECT_EQ(engine.tweens().activeCount(), 1u);
}

TEST_F(TweenTest, OutBackOvershootsAndEndsOnTarget) {
  EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1.0f);
  EXPECT_NEAR(Evaluate(Ease::OutBack, 1.0f), 1.0f, 1e-5);
  // 1 - (1 - 0.5)^2 = 0.75.
  EXPECT_NEAR(Evaluate(Ease::OutQuad, 0.5f), 0.75f, 1e-5);
}

TEST_F(TweenTest, SequenceRunsStepsOneAfterAnother) {
  auto* o = GameObject::Create("o");
  std::vector<std::string> log;
  Sequence(o)
      .Append([o] { return Tweens::LocalMoveX(o, 10, 0.5f).SetEase(Ease::Linear); })
      .AppendCallback([&] { log.push_back("moved " + std::to_string(int(o->transform().localPosition().x))); })
      .AppendInterval(0.5f)
      .Append([o] { return Tweens::LocalMoveY(o, 20, 0.5f); })
      .OnComplete([&] { log.push_back("done"); })
      .Play();
  // 0.25 s into the pause between the moves, so y has not started. The whole sequence takes 1.5 s.
  StepSeconds(0.75f);
  EXPECT_EQ(log, (std::vector<std::string>{"moved 10"}));
  EXPECT_FLOAT_EQ(o->transform().localPosition().y, 0);
  StepSeconds(1.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"moved 10", "done"}));
  EXPECT_FLOAT_EQ(o->transform().localPosition().y, 20);
}

}  // namespace
