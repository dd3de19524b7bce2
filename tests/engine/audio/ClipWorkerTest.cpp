/*
 * Holds a ClipWorker to the three ways its maker can end: with a clip, on a stop request, or by
 * throwing. Atomic flags shared by test and maker hold the maker at a known point, so the checks
 * made meanwhile do not depend on timing.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>

#include "engine/audio/ClipWorker.h"

namespace {

using engine::AudioClip;
using engine::ClipWorker;

TEST(ClipWorker, HandsOverTheClipOnceMade) {
  // Declared before the worker because the maker reads it by reference: it has to outlive the
  // worker.
  std::atomic<bool> release{false};
  ClipWorker worker([&](std::stop_token) {
    while (!release) std::this_thread::yield();
    return std::make_shared<const AudioClip>(AudioClip{"bg", {1, 2, 3, 4}});
  });
  EXPECT_FALSE(worker.done());
  EXPECT_EQ(worker.TryGet(), nullptr);
  release = true;
  auto clip = worker.Wait();
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->name, "bg");
  EXPECT_TRUE(worker.done());
  EXPECT_EQ(worker.TryGet(), clip);
}

// A maker that only ever ends when asked to: going away must ask, or this test never ends.
TEST(ClipWorker, GoingAwayStopsAMakerThatIsStillWorking) {
  std::atomic<bool> started{false}, sawStop{false};
  {
    ClipWorker worker([&](std::stop_token stop) -> std::shared_ptr<const AudioClip> {
      started = true;
      while (!stop.stop_requested()) std::this_thread::yield();
      sawStop = true;
      return nullptr;
    });
    while (!started) std::this_thread::yield();
  }
  EXPECT_TRUE(sawStop);
}

TEST(ClipWorker, AFailingMakerEndsWithNoClip) {
  // The worker has to absorb this, since an exception that leaves a thread's function ends the
  // whole process.
  ClipWorker worker([](std::stop_token) -> std::shared_ptr<const AudioClip> { throw std::runtime_error("no"); });
  EXPECT_EQ(worker.Wait(), nullptr);
  EXPECT_TRUE(worker.done());
  worker.Cancel();  // after the end: nothing left to stop
}

}  // namespace
