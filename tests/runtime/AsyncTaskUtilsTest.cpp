/*
 * Runs one-shot delayed calls, once-a-second repeating tasks and coroutines against a live engine
 * whose frames are stepped by hand, so each run can be checked against an exact game time. The
 * fixture's engine is what lets AsyncTaskScript::Instance() give a host; the one plain TEST has no
 * engine and checks that work is refused. Callbacks capture locals by reference and run inside
 * engine.Step, so the counters are complete as soon as a step returns.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "runtime/AsyncTaskUtils.h"

namespace {

using engine::Time;

class AsyncTaskUtilsTest : public ::testing::Test {
 protected:
  void StepFor(float seconds) {
    // The tolerance keeps float rounding from adding a step at the end. A span that is not a
    // multiple of kStep is rounded up: 0.3 s takes two steps.
    for (float t = 0; t < seconds - 1e-4f; t += kStep) engine.Step(kStep);
  }
  static constexpr float kStep = 0.25f;
  engine::Engine engine;
};

TEST(AsyncTaskUtilsOutsidePlay, HasNoHostAndRunsNothing) {
  ASSERT_EQ(engine::Engine::Current(), nullptr);
  EXPECT_EQ(AsyncTaskScript::Instance(), nullptr);
  bool ran = false;
  EXPECT_FALSE(AsyncTaskUtils::Invoke([&] { ran = true; }, 0));
  EXPECT_NO_THROW(AsyncTaskUtils::StartRepeatingOneOne([&] { ran = true; }));
  EXPECT_FALSE(ran);
}

TEST_F(AsyncTaskUtilsTest, HostIsCreatedOnce) {
  AsyncTaskScript* host = AsyncTaskScript::Instance();
  ASSERT_NE(host, nullptr);
  EXPECT_EQ(AsyncTaskScript::Instance(), host);
  EXPECT_EQ(host->gameObject().name(), "[AsyncTaskScript]");
  EXPECT_EQ(engine.scene().objectCount(), 1u);
}

// stepsUntilRun is delay / (0.25 * timeScale): at half speed a 1 s delay needs 1 / 0.125 = 8
// steps, at double speed 2.
struct InvokeCase {
  float timeScale;
  float delay;
  int stepsUntilRun;  // steps of 0.25 s of real time
};

class AsyncTaskInvoke : public AsyncTaskUtilsTest, public ::testing::WithParamInterface<InvokeCase> {};

TEST_P(AsyncTaskInvoke, RunsOnceAfterTheDelayInGameTime) {
  const InvokeCase& c = GetParam();
  Time::SetTimeScale(c.timeScale);
  int runs = 0;
  float ranAt = -1;
  ASSERT_TRUE(AsyncTaskUtils::Invoke(
      [&] {
        ++runs;
        ranAt = Time::time();
      },
      c.delay));
  // Stops one step short, so the single step after it must be the one that fires the task.
  for (int i = 1; i < c.stepsUntilRun; ++i) engine.Step(kStep);
  EXPECT_EQ(runs, 0);
  engine.Step(kStep);
  EXPECT_EQ(runs, 1);
  EXPECT_NEAR(ranAt, c.delay, 1e-4);
  StepFor(3);
  EXPECT_EQ(runs, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, AsyncTaskInvoke,
                         ::testing::Values(InvokeCase{1.0f, 1.0f, 4}, InvokeCase{0.5f, 1.0f, 8},
                                           InvokeCase{2.0f, 1.0f, 2}, InvokeCase{1.0f, 0.5f, 2}));

TEST_F(AsyncTaskUtilsTest, TheSameTaskInvokedTwiceRunsTwice) {
  int runs = 0;
  std::function<void()> task = [&] { ++runs; };
  AsyncTaskUtils::Invoke(task, 0.5f);
  AsyncTaskUtils::Invoke(task, 0.5f);
  StepFor(0.5f);
  EXPECT_EQ(runs, 2);
}

TEST_F(AsyncTaskUtilsTest, RepeatingTasksRequestedTogetherStartOnConsecutiveTicks) {
  std::vector<float> a;
  std::vector<float> b;
  AsyncTaskUtils::StartRepeatingOneOne([&] { a.push_back(Time::time()); });
  AsyncTaskUtils::StartRepeatingOneOne([&] { b.push_back(Time::time()); });
  // Each tick takes in one waiting task: a runs at all four ticks, b only from the second, which
  // gives it three runs.
  StepFor(4.25f);  // the host starts in the first frame (t = 0.25); ticks at 1.25, 2.25, 3.25, 4.25
  ASSERT_EQ(a.size(), 4u);
  ASSERT_EQ(b.size(), 3u);
  EXPECT_NEAR(a[0], 1.25f, 1e-4);
  EXPECT_NEAR(b[0], a[0] + 1.0f, 1e-4);
  EXPECT_NEAR(a[1] - a[0], 1.0f, 1e-4);
  // Once started, both tasks share the same ticks: b's third run and a's fourth fall at 4.25.
  EXPECT_NEAR(b[2], a[3], 1e-4);
}

TEST_F(AsyncTaskUtilsTest, StoppedTasksNoLongerRunWhetherStartedOrStillWaiting) {
  int running = 0;
  int waiting = 0;
  AsyncTaskScript::Task first = [&] { ++running; };
  AsyncTaskScript::Task second = [&] { ++waiting; };
  AsyncTaskUtils::StartRepeatingOneOne(first);
  AsyncTaskUtils::StartRepeatingOneOne(second);
  // Reaches only the first tick, which starts the first task and leaves the second waiting, so the
  // two stops below cover both states.
  StepFor(1.25f);
  ASSERT_EQ(running, 1);
  AsyncTaskUtils::StopRepeatingOneOne(first);
  AsyncTaskUtils::StopRepeatingOneOne(second);  // not taken in yet
  StepFor(3);
  EXPECT_EQ(running, 1);
  EXPECT_EQ(waiting, 0);
  EXPECT_TRUE(AsyncTaskScript::Instance()->running().empty());
  EXPECT_EQ(AsyncTaskScript::Instance()->pendingCount(), 0u);
}

TEST_F(AsyncTaskUtilsTest, ACallbackMayStopItselfWithoutDisturbingTheOthers) {
  int selfCalls = 0;
  int otherCalls = 0;
  // Declared before it is assigned because the lambda captures it by reference and must see the
  // final task when it stops itself.
  AsyncTaskScript::Task self;
  self = AsyncTaskScript::Task([&] {
    ++selfCalls;
    AsyncTaskUtils::StopRepeatingOneOne(self);
  });
  AsyncTaskUtils::StartRepeatingOneOne(self);
  AsyncTaskUtils::StartRepeatingOneOne([&] { ++otherCalls; });
  StepFor(4.25f);
  EXPECT_EQ(selfCalls, 1);
  // The other task is taken in at 2.25 and also runs at 3.25 and 4.25; the self-stop at 1.25 costs
  // it no tick.
  EXPECT_EQ(otherCalls, 3);
}

TEST_F(AsyncTaskUtilsTest, AFailingRepeatingTaskReachesTheEngineAndStaysRegistered) {
  int calls = 0;
  AsyncTaskUtils::StartRepeatingOneOne([&] {
    if (++calls == 1) throw std::runtime_error("first tick fails");
  });
  // Ends one step before the first tick at 1.25, so the exception comes out of exactly the step
  // checked next.
  StepFor(1.0f);
  EXPECT_THROW(engine.Step(kStep), std::runtime_error);
  StepFor(1.0f);
  EXPECT_EQ(calls, 2);
}

// The vector is held by reference across the wait, so it must outlive the routine.
engine::Routine TwoSteps(std::vector<float>& marks) {
  marks.push_back(Time::time());
  co_await engine::Wait{0.5f};
  marks.push_back(Time::time());
}

TEST_F(AsyncTaskUtilsTest, RoutinesRunOnTheHost) {
  std::vector<float> marks;
  EXPECT_TRUE(AsyncTaskUtils::StartRoutine(TwoSteps(marks)));
  // The part before the first co_await has already run when StartRoutine returns, with no frame
  // stepped.
  EXPECT_EQ(marks.size(), 1u);
  StepFor(0.5f);
  ASSERT_EQ(marks.size(), 2u);
  EXPECT_NEAR(marks[1], 0.5f, 1e-4);
}

}  // namespace
