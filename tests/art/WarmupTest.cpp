#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

#include "art/AlienArt.h"
#include "art/SpriteCatalog.h"
#include "art/Warmup.h"

namespace {

TEST(Warmup, RunsItsJobsInOrderAndFillsTheSharedCaches) {
  std::vector<int> order;
  std::shared_ptr<const engine::Bitmap> drawn;
  {
    art::Warmup warmup({[&] { order.push_back(1); }, [] { throw std::runtime_error("a broken picture"); },
                        [&] { drawn = art::SpriteCatalog::Get("UI/Heart/full"); }, [&] { order.push_back(4); }});
    warmup.Wait();
    EXPECT_TRUE(warmup.done());
    EXPECT_EQ(warmup.finished(), 4) << "a failing job does not stop the rest";
  }
  EXPECT_EQ(order, (std::vector<int>{1, 4}));
  // What the worker drew is what the game then gets, not a second drawing.
  EXPECT_EQ(art::SpriteCatalog::Get("UI/Heart/full"), drawn);
}

// Jobs left when the owner goes are not run: going away does not wait for all of them.
TEST(Warmup, GoingAwayStopsBetweenJobs) {
  std::atomic<int> ran{0};
  std::atomic<bool> release{false};
  std::vector<art::Warmup::Job> jobs;
  jobs.push_back([&] {
    while (!release) std::this_thread::yield();
    ++ran;
  });
  for (int i = 0; i < 100; ++i) jobs.push_back([&] { ++ran; });
  std::thread releaser;
  {
    art::Warmup warmup(std::move(jobs));
    // The first job is still running when the owner goes; it is let go a little later.
    releaser = std::thread([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      release = true;
    });
  }
  releaser.join();
  EXPECT_LT(ran.load(), 101);
}

// Work learnt later (the player grew) joins the queue of a worker that has run dry.
TEST(Warmup, TakesMoreWorkAfterItRanDry) {
  std::vector<int> order;
  art::Warmup warmup({[&] { order.push_back(1); }});
  warmup.Wait();
  EXPECT_TRUE(warmup.done());
  warmup.Add({[&] { order.push_back(2); }, [&] { order.push_back(3); }});
  warmup.Wait();
  EXPECT_TRUE(warmup.done());
  EXPECT_EQ(warmup.finished(), 3);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(Warmup, ARigMadeOnTheWorkerIsTheOneTheGameGets) {
  std::shared_ptr<const art::AlienRig> onWorker;
  {
    art::Warmup warmup({[&] { onWorker = art::AlienArt::Rig(2, 3); }});
    warmup.Wait();
  }
  EXPECT_EQ(art::AlienArt::Rig(2, 3), onWorker);
}

}  // namespace
