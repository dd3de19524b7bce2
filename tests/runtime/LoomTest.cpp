/*
 * Checks how work moves between the main thread and Loom's workers: actions queued from either
 * side run inside engine.Step, while RunAsync starts actions on at most MaxThreads workers.
 * Latches fix the order between threads, so no test relies on sleeping. Locals are captured by
 * reference in worker actions, which is why the tests wait for those actions before they return.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <latch>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "runtime/Loom.h"

namespace {

class LoomTest : public ::testing::Test {
 protected:
  // Creates the host on the test's thread before any worker uses the pointer.
  void SetUp() override { loom = Loom::Instance(); }
  engine::Engine engine;  // frames of 1/30 s unless a step is given
  Loom* loom = nullptr;
};

TEST(LoomOutsidePlay, GivesNone) {
  ASSERT_EQ(engine::Engine::Current(), nullptr);
  EXPECT_EQ(Loom::Instance(), nullptr);
}

TEST_F(LoomTest, IsCreatedOnceAndForgottenWhenDisabled) {
  ASSERT_NE(loom, nullptr);
  EXPECT_EQ(Loom::GetInstance(), loom);
  EXPECT_EQ(loom->gameObject().name(), "[Loom]");
  EXPECT_EQ(engine.scene().objectCount(), 1u);
  // Deactivating the object is enough to drop the instance; the next access builds a new host
  // under the same name.
  loom->gameObject().SetActive(false);
  Loom* next = Loom::Instance();
  EXPECT_NE(next, loom);
  EXPECT_EQ(next->gameObject().name(), "[Loom]");
}

TEST_F(LoomTest, AnActionQueuedFromAWorkerRunsDuringTheNextFrameOnTheMainThread) {
  const std::thread::id mainThread = std::this_thread::get_id();
  std::thread::id ranOn;
  int runs = 0;
  std::latch queued(1);
  Loom::RunAsync([&] {
    loom->RunOnMainThread([&] {
      ranOn = std::this_thread::get_id();
      ++runs;
    });
    queued.count_down();
  });
  // Waits only until the action is queued. It cannot have run yet, since it needs a frame and none
  // has been stepped.
  queued.wait();
  EXPECT_EQ(runs, 0);
  engine.Step();
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(ranOn, mainThread);
  engine.Step();
  EXPECT_EQ(runs, 1);
}

// The later action is queued first, so the result shows that due time decides and not queue order.
TEST_F(LoomTest, DelayedActionsRunOnceTheirGameTimeHasCome) {
  std::vector<std::string> order;
  loom->RunOnMainThread([&] { order.push_back("late"); }, 0.75f);
  loom->RunOnMainThread([&] { order.push_back("soon"); }, 0.5f);
  engine.Step(0.25f);
  EXPECT_TRUE(order.empty());
  engine.Step(0.25f);
  EXPECT_EQ(order, (std::vector<std::string>{"soon"}));
  engine.Step(0.25f);
  EXPECT_EQ(order, (std::vector<std::string>{"soon", "late"}));
}

TEST_F(LoomTest, AWorkersDelayStartsWithTheNextFrame) {
  int runs = 0;
  std::latch queued(1);
  Loom::RunAsync([&] {
    loom->RunOnMainThread([&] { ++runs; }, 0.5f);
    queued.count_down();
  });
  queued.wait();
  engine.Step(0.25f);  // due at 0.75
  engine.Step(0.25f);
  EXPECT_EQ(runs, 0);
  engine.Step(0.25f);
  EXPECT_EQ(runs, 1);
}

// The interval is registered first and still runs after the queued action; in the second frame
// only the interval is left.
TEST_F(LoomTest, IntervalsRunEveryFrameAfterTheQueuedActions) {
  std::vector<std::string> order;
  loom->AddInterval([&] { order.push_back("interval"); });
  loom->RunOnMainThread([&] { order.push_back("queued"); });
  engine.Step();
  engine.Step();
  EXPECT_EQ(order, (std::vector<std::string>{"queued", "interval", "interval"}));
}

TEST_F(LoomTest, ActionsAfterAFailingOneAreKeptForTheNextFrame) {
  std::vector<std::string> order;
  loom->RunOnMainThread([] { throw std::runtime_error("bad"); });
  loom->RunOnMainThread([&] { order.push_back("kept"); });
  EXPECT_THROW(engine.Step(), std::runtime_error);
  EXPECT_TRUE(order.empty());
  // This step must not throw: the failing action was dropped when it ran and only the one behind
  // it is still queued.
  engine.Step();
  EXPECT_EQ(order, (std::vector<std::string>{"kept"}));
}

// Eight workers each hold a slot until given a token; the ninth may only start once one of
// them has finished.
TEST(LoomRunAsync, ANinthActionWaitsForOneOfTheEightToEnd) {
  std::mutex m;
  std::condition_variable cv;
  int tokens = 0;
  std::atomic<int> finished{0};
  std::latch started(Loom::MaxThreads);
  std::latch allDone(Loom::MaxThreads);
  for (int i = 0; i < Loom::MaxThreads; ++i) {
    Loom::RunAsync([&] {
      started.count_down();
      {
        // The check and the decrement happen under one lock, so each token lets exactly one worker
        // go.
        std::unique_lock lock(m);
        cv.wait(lock, [&] { return tokens > 0; });
        --tokens;
      }
      finished.fetch_add(1);
      allDone.count_down();
    });
  }
  // All eight must hold their slots before the ninth call, or it could find a free one and never
  // wait.
  started.wait();
  EXPECT_EQ(Loom::runningThreads(), Loom::MaxThreads);

  auto release = [&](int n) {
    {
      std::lock_guard lock(m);
      tokens += n;
    }
    cv.notify_all();
  };
  // One worker is let go only once the ninth call says it is waiting; a call that does not
  // wait starts its action while all eight still hold their slots.
  int sub = engine::Log::Subscribe([&](const engine::LogMessage& msg) {
    if (msg.text == "[Loom] RunAsync waits for a free worker") release(1);
  });
  std::atomic<bool> sawOneFinished{false};
  std::latch ninthDone(1);
  // RunAsync blocks its caller while the slots are full, so the ninth call gets a thread of its
  // own.
  std::thread caller([&] {
    Loom::RunAsync([&] {
      // A worker counts itself finished inside its action, before its slot is free, so a ninth
      // action that really waited sees at least 1.
      sawOneFinished = finished.load() >= 1;
      ninthDone.count_down();
    });
  });
  ninthDone.wait();
  caller.join();
  // Only after the join, because the caller's wait message is what triggers the release.
  engine::Log::Unsubscribe(sub);
  EXPECT_TRUE(sawOneFinished);

  release(Loom::MaxThreads);  // spare tokens are harmless
  allDone.wait();
}

TEST(LoomRunAsync, AFailingActionIsLoggedAndFreesItsSlot) {
  std::atomic<int> failures{0};
  int sub = engine::Log::Subscribe([&](const engine::LogMessage& m) {
    if (m.text == "[Loom] worker action failed: worker fails") failures.fetch_add(1);
  });
  // Later calls in this test may block until a failed worker has given its slot back.
  for (int i = 0; i < Loom::MaxThreads; ++i) Loom::RunAsync([] { throw std::runtime_error("worker fails"); });

  // A full set of workers running side by side means every failed one gave its slot back.
  std::latch together(Loom::MaxThreads);
  // Keeps the second set of workers alive until the running count has been read.
  std::latch gate(1);
  std::latch done(Loom::MaxThreads);
  for (int i = 0; i < Loom::MaxThreads; ++i) {
    Loom::RunAsync([&] {
      together.count_down();
      gate.wait();
      done.count_down();
    });
  }
  together.wait();
  EXPECT_EQ(Loom::runningThreads(), Loom::MaxThreads);
  // All eight failures are already counted here because a worker logs its failure before it frees
  // its slot.
  EXPECT_EQ(failures.load(), Loom::MaxThreads);
  gate.count_down();
  done.wait();
  engine::Log::Unsubscribe(sub);
}

}  // namespace
