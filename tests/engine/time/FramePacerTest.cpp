/*
 * Checks when frames should start and how the pacer recovers from slow ones. Time is simulated:
 * the tests hand made-up time points to BeginFrame and read deadline(), so nothing sleeps.
 */
#include <gtest/gtest.h>

#include "engine/time/FramePacer.h"

namespace {

using engine::FramePacer;
using Clock = FramePacer::Clock;
using std::chrono::milliseconds;

// Runs frames that each take `work` and start when the pacer says (or at once when late);
// returns the start times.
std::vector<Clock::time_point> StartTimes(FramePacer& pacer, const std::vector<milliseconds>& work) {
  std::vector<Clock::time_point> starts;
  Clock::time_point now{};
  for (milliseconds w : work) {
    // The first frame asks for no deadline, as none exists before BeginFrame. A frame running past
    // its deadline makes the next one start at once.
    now = std::max(now, starts.empty() ? now : pacer.deadline());
    pacer.BeginFrame(now);
    starts.push_back(now);
    now += w;
  }
  return starts;
}

TEST(FramePacer, FramesStartOnTheGridWhateverTheirWork) {
  FramePacer pacer(50);  // 20 ms
  auto starts =
      StartTimes(pacer, {milliseconds(3), milliseconds(15), milliseconds(19), milliseconds(1), milliseconds(0)});
  for (size_t i = 1; i < starts.size(); ++i) EXPECT_EQ(starts[i] - starts[i - 1], milliseconds(20)) << i;
}

TEST(FramePacer, ALateFrameIsFollowedAtOnceWithoutABurstOfCatchUpFrames) {
  FramePacer pacer(50);
  auto starts =
      StartTimes(pacer, {milliseconds(5), milliseconds(70), milliseconds(5), milliseconds(5), milliseconds(5)});
  // Starts are 0, 20, 90, 110 and 130 ms. The third was due at 40, and the grid is laid anew from
  // 90, so the missed slots are dropped.
  EXPECT_EQ(starts[2] - starts[1], milliseconds(70)) << "no sleep after an overrun";
  EXPECT_EQ(starts[3] - starts[2], milliseconds(20)) << "then back on a grid, not three quick frames";
  EXPECT_EQ(starts[4] - starts[3], milliseconds(20));
}

TEST(FramePacer, TellsTheStepSinceTheLastFrameAndFollowsARateChange) {
  FramePacer pacer(30);
  Clock::time_point t{};
  EXPECT_EQ(pacer.BeginFrame(t), 0.0);
  EXPECT_NEAR(pacer.BeginFrame(t + milliseconds(33)), 0.033, 1e-9);
  pacer.SetFps(60);
  pacer.SetFps(0);  // ignored
  const Clock::time_point due = pacer.deadline();
  // Starting exactly when due puts the next deadline one new period later.
  pacer.BeginFrame(due);
  EXPECT_EQ(pacer.deadline() - due, pacer.period());
  EXPECT_NEAR(std::chrono::duration<double>(pacer.period()).count(), 1.0 / 60, 1e-9);
}

}  // namespace
