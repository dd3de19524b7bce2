/*
 * Drives a TickProcessor directly with chosen time deltas and checks its virtual frames. OnUpdate
 * first applies the adds and removes requested since the last call, then runs each frame whose due
 * time lies strictly before the accumulated time. Frame k is due at k times the tick length,
 * counted from 0. Because of this, OnUpdate(0) applies pending changes without advancing the
 * clock, which several tests use.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "runtime/TickProcessor.h"
#include "support/LogRecorder.h"

namespace {

// deltas and framesAfterEachCall are read in pairs and must have the same length; the counts are
// running totals, so the last one is also the number of handler calls.
struct FrameCase {
  const char* label;
  float timePerFrame;
  std::vector<float> deltas;
  std::vector<int> framesAfterEachCall;
};

class TickProcessorFrames : public ::testing::TestWithParam<FrameCase> {};

TEST_P(TickProcessorFrames, RunsVirtualFramesDueStrictlyBeforeTheAccumulatedTime) {
  const FrameCase& c = GetParam();
  TickProcessor processor;
  processor.SetTickDeltaTime(c.timePerFrame);
  int calls = 0;
  std::vector<float> seen;
  processor.Add(TickHandler([&](ITickContext& ctx) {
    ++calls;
    seen.push_back(ctx.deltaTime());
  }));
  for (size_t i = 0; i < c.deltas.size(); ++i) {
    processor.OnUpdate(c.deltas[i]);
    EXPECT_EQ(processor.frameCount(), c.framesAfterEachCall[i]) << "after call " << i;
  }
  EXPECT_EQ(calls, c.framesAfterEachCall.back());
  // Compared exactly, because the handler must get the configured length and not the delta passed
  // to OnUpdate.
  for (float dt : seen) EXPECT_EQ(dt, c.timePerFrame);
}

// The lengths and deltas are exact in binary, so a frame due exactly at the total is not blurred
// by rounding. With 0.25, a total of 0.5 runs the frames due at 0 and 0.25, and 0.75 adds the one
// at 0.5. Steps of 0.125 reach the frame due at 0.5 only at the fifth call, with 0.625.
INSTANTIATE_TEST_SUITE_P(
    Cases, TickProcessorFrames,
    ::testing::Values(FrameCase{"frame due at the total waits", 0.25f, {0.5f, 0.25f}, {2, 3}},
                      FrameCase{"no time passed runs nothing", 0.25f, {0.0f}, {0}},
                      FrameCase{"small steps", 0.5f, {0.125f, 0.125f, 0.125f, 0.125f, 0.125f}, {1, 1, 1, 1, 2}},
                      FrameCase{"slow call catches up without a cap", 0.25f, {2.0f}, {8}}),
    [](const auto& test) {
      // GoogleTest does not accept spaces in parameter names, so they become underscores.
      std::string name = test.param.label;
      for (char& ch : name)
        if (ch == ' ') ch = '_';
      return name;
    });

TEST(TickProcessor, StartsAtFifteenFramesPerSecondAndRejectsANonPositiveStep) {
  TickProcessor processor;
  EXPECT_FLOAT_EQ(processor.tickDeltaTime(), 1.0f / 15);
  EXPECT_THROW(processor.SetTickDeltaTime(0), std::invalid_argument);
  EXPECT_THROW(processor.SetTickDeltaTime(-1), std::invalid_argument);
  // A rejected length leaves the earlier one in force.
  EXPECT_FLOAT_EQ(processor.tickDeltaTime(), 1.0f / 15);
}

TEST(TickProcessor, SameHandlerAddedTwiceIsTakenInOnce) {
  LogRecorder log;
  TickProcessor processor;
  int calls = 0;
  TickHandler handler("h", [&](ITickContext&) { ++calls; });
  processor.Add(handler);
  processor.Add(handler);
  // Takes in the two pending requests as one session and runs the frame due at 0.
  processor.OnUpdate(0.01f);
  processor.Add(handler);
  // Handles the third request. The next frame is due at 1/15, so the handler is not called again.
  processor.OnUpdate(0);
  EXPECT_EQ(processor.sessionCount(), 1);
  EXPECT_EQ(processor.activeSessions().size(), 1u);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(log.Count("[TickProcessor] Add session:h"), 3);
  EXPECT_EQ(log.Count("[TickProcessor] AddNow session:h"), 1);
}

TEST(TickProcessor, RemovingAnInactiveHandlerOnlyLogsTheRequest) {
  LogRecorder log;
  TickProcessor processor;
  TickHandler active("active", [](ITickContext&) {});
  TickHandler stranger("stranger", [](ITickContext&) {});
  processor.Add(active);
  processor.OnUpdate(0);
  processor.Remove(stranger);
  // No time has passed in this test, so these updates only apply changes and no handler runs.
  processor.OnUpdate(0);
  EXPECT_EQ(processor.sessionCount(), 1);
  ASSERT_EQ(processor.activeSessions().size(), 1u);
  EXPECT_TRUE(processor.activeSessions()[0] == active);
  EXPECT_EQ(log.Count("[TickProcessor] Remove session:stranger"), 1);
  EXPECT_EQ(log.Count("[TickProcessor] RemoveNow session:stranger"), 0);

  processor.Remove(active);
  processor.OnUpdate(0);
  EXPECT_EQ(processor.sessionCount(), 0);
  EXPECT_EQ(log.Count("[TickProcessor] RemoveNow session:active"), 1);
}

TEST(TickProcessor, ChangesMadeDuringAFrameWaitForTheNextUpdate) {
  TickProcessor processor;
  processor.SetTickDeltaTime(0.25f);
  std::vector<std::string> order;
  TickHandler late("late", [&](ITickContext&) { order.push_back("late"); });
  // Assigned in a second step so that the lambda, which captures it by reference, can ask for its
  // own removal.
  TickHandler self;
  self = TickHandler("self", [&](ITickContext&) {
    order.push_back("self");
    processor.Remove(self);
    processor.Add(late);
  });
  processor.Add(self);
  // Both frames belong to one update, so self runs twice although it asked to be removed in the
  // first.
  processor.OnUpdate(0.5f);  // two frames
  EXPECT_EQ(order, (std::vector<std::string>{"self", "self"}));
  order.clear();
  // The changes are applied before the frame due at 0.5 runs, so only late is called.
  processor.OnUpdate(0.25f);
  EXPECT_EQ(order, (std::vector<std::string>{"late"}));
}

TEST(TickProcessor, AFailingHandlerIsLoggedAndTheBacklogResumesOnTheNextCall) {
  LogRecorder log;
  TickProcessor processor;
  processor.SetTickDeltaTime(0.25f);
  int firstCalls = 0;
  int secondCalls = 0;
  processor.Add(TickHandler("flaky", [&](ITickContext&) {
    if (++firstCalls == 1) throw std::runtime_error("boom");
  }));
  processor.Add(TickHandler("after", [&](ITickContext&) { ++secondCalls; }));
  // The exception is logged and passed on to the caller. The failing frame still counts as run, so
  // it is not repeated.
  EXPECT_THROW(processor.OnUpdate(1.0f), std::runtime_error);
  EXPECT_EQ(log.Count("[TickProcessor] Tick error session:flaky"), 1);
  EXPECT_EQ(processor.frameCount(), 1);
  EXPECT_EQ(secondCalls, 0) << "the rest of the failing frame is skipped";

  // No time is added; the three frames left over from the 1.0 s are enough. The flaky handler
  // stays active and gets 1 + 3 = 4 calls, the other one only the last 3.
  processor.OnUpdate(0);
  EXPECT_EQ(processor.frameCount(), 4) << "frames due at 0.25, 0.5 and 0.75 still run";
  EXPECT_EQ(firstCalls, 4);
  EXPECT_EQ(secondCalls, 3);
}

}  // namespace
