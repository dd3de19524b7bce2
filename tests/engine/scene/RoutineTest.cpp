/*
 * Checks how coroutines and delayed calls run on a component. The fixture builds an engine and one
 * host object, the tests start routines on that host, and engine.Step() moves game time on by 1/30
 * s so that waits come due. Results come back through references to locals of the test, which the
 * coroutine bodies write as they resume.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Engine.h"
#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

class Host : public Component {};

class RoutineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    obj = GameObject::Create("host");
    host = obj->AddComponent<Host>();
  }
  Engine engine;  // steps of 1/30 s
  GameObject* obj = nullptr;
  Host* host = nullptr;
};

Routine Steps(std::vector<float>& marks) {
  marks.push_back(Time::time());
  co_await Wait{0.5f};
  marks.push_back(Time::time());
  co_await NextFrame{};
  marks.push_back(Time::time());
  co_await Wait{0.1f};
  marks.push_back(Time::time());
}

TEST_F(RoutineTest, WaitsSpanFramesInGameTime) {
  std::vector<float> marks;
  host->StartCoroutine(Steps(marks));
  ASSERT_EQ(marks.size(), 1u) << "runs synchronously to the first wait";
  // Fourteen steps reach 0.467 s, just short of the 0.5 s wait; the fifteenth ends it.
  for (int i = 0; i < 14; ++i) engine.Step();
  EXPECT_EQ(marks.size(), 1u);
  engine.Step();  // t = 0.5
  ASSERT_EQ(marks.size(), 2u);
  EXPECT_NEAR(marks[1], 0.5f, 1e-3);
  engine.Step();
  ASSERT_EQ(marks.size(), 3u);
  for (int i = 0; i < 3; ++i) engine.Step();
  ASSERT_EQ(marks.size(), 4u);
  EXPECT_NEAR(marks[3] - marks[2], 0.1f, 1.0f / 30 + 1e-3);
}

Routine Inner(int& value) {
  co_await Wait{0.1f};
  value = 1;
}

Routine Outer(int& value, bool& after) {
  co_await Inner(value);
  // Stays false if Outer resumes before Inner has written its 1.
  after = value == 1;
}

TEST_F(RoutineTest, AwaitingARoutineRunsItFirst) {
  int value = 0;
  bool after = false;
  host->StartCoroutine(Outer(value, after));
  for (int i = 0; i < 5; ++i) engine.Step();
  EXPECT_TRUE(after);
  EXPECT_EQ(engine.scheduler().routineCount(), 0u);
}

// The loop in Forever has no exit, so this destructor can run only when the coroutine frame itself
// is destroyed.
struct Guard {
  bool* destroyed;
  ~Guard() { *destroyed = true; }
};

Routine Forever(int& ticks, bool& destroyed) {
  Guard g{&destroyed};
  while (true) {
    ++ticks;
    co_await NextFrame{};
  }
}

TEST_F(RoutineTest, CancelledWithItsHostAndFrameDestroyed) {
  int ticks = 0;
  bool destroyed = false;
  host->StartCoroutine(Forever(ticks, destroyed));
  engine.Step();
  engine.Step();
  int before = ticks;
  GameObject::Destroy(obj);
  engine.Step();  // the routine may tick once more this frame, then dies with the host
  engine.Step();
  engine.Step();
  EXPECT_LE(ticks, before + 1);
  EXPECT_TRUE(destroyed) << "locals of a cancelled routine are destroyed";
}

TEST_F(RoutineTest, DeactivationStopsRoutinesButNotDelayedCalls) {
  int ticks = 0;
  bool destroyed = false;
  int calls = 0;
  host->StartCoroutine(Forever(ticks, destroyed));
  host->Invoke(
      "later", [&] { ++calls; }, 0.2f);
  obj->SetActive(false);
  // Already 1 here, as the routine ran up to its first wait inside StartCoroutine.
  int before = ticks;
  // Ten steps make 0.33 s, enough for the call due at 0.2 s.
  for (int i = 0; i < 10; ++i) engine.Step();
  EXPECT_EQ(ticks, before);
  EXPECT_EQ(calls, 1);
}

TEST_F(RoutineTest, InvokeRepeatingAndCancelByName) {
  int calls = 0;
  host->InvokeRepeating(
      "tick", [&] { ++calls; }, 0.0f, 0.25f);
  for (int i = 0; i < 30; ++i) engine.Step();  // one second: t = 0, .25, .5, .75, 1.0
  EXPECT_EQ(calls, 5);
  EXPECT_TRUE(host->IsInvoking("tick"));
  host->CancelInvoke("tick");
  EXPECT_FALSE(host->IsInvoking("tick"));
  // Another second would add calls at 1.25, 1.5, 1.75 and 2.0 s if the name were still registered.
  for (int i = 0; i < 30; ++i) engine.Step();
  EXPECT_EQ(calls, 5);
}

}  // namespace
