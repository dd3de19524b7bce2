/*
 * Checks the counting of aliens eaten in quick succession, using the show and hide events sent by
 * the controller. The fixture stamps each event with the engine's clock, and Play feeds in eatings
 * at chosen times while it steps that clock. Each eating opens the window of three seconds anew,
 * and the count ends when a window passes without another.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/AppEventType.h"
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "game/ComobCheckController.h"
#include "zub/EventDispatcher.h"

namespace {

constexpr float kFrame = 0.05f;

struct Announcement {
  std::string what;  // "1", "2", ... for ShowComobEffect, "hide" for HideComobEffect
  float at;
};

class ComobCheckControllerTest : public ::testing::Test {
 protected:
  // The controller gets its dispatcher by hand, as no app context exists here. A show event
  // without an int32_t is noted as "?", which matches no expected entry.
  void SetUp() override {
    combo = engine::GameObject::Create("Engine")->AddComponent<ComobCheckController>();
    combo->dispatcher = dispatcher;
    dispatcher->AddListener(AppEventType::ShowComobEffect, [this](const zub::IEvent& e) {
      const auto* count = e.DataAs<int32_t>();
      heard.push_back({count ? std::to_string(*count) : "?", engine::Time::time()});
    });
    dispatcher->AddListener(AppEventType::HideComobEffect, [this] { heard.push_back({"hide", engine::Time::time()}); });
  }

  // Eats at the given times (several at one time are eaten in one frame) and runs to `until`.
  void Play(const std::vector<float>& eats, float until) {
    size_t next = 0;
    while (engine::Time::time() < until) {
      // The clock is a sum of float steps and may stop just short of an even time. The small
      // allowance keeps such an eating from slipping into the next frame.
      while (next < eats.size() && eats[next] <= engine::Time::time() + 1e-4f) {
        combo->StartComobCheck();
        ++next;
      }
      engine.Step(kFrame);
    }
  }

  engine::Engine engine;
  std::shared_ptr<zub::EventDispatcher> dispatcher = std::make_shared<zub::EventDispatcher>();
  ComobCheckController* combo = nullptr;
  std::vector<Announcement> heard;
};

TEST_F(ComobCheckControllerTest, CountsEatingsWithinTheWindowAndEndsWhenItPasses) {
  struct Case {
    std::string name;
    std::vector<float> eats;
    std::vector<Announcement> expected;
  };
  // In the first case the last eating at 4.5 moves the end to 4.5 + 3 = 7.5. In the second, 3.1
  // comes after the window closed at 3, so the count begins again at 1.
  const std::vector<Case> cases = {
      {"three within the window", {0, 2, 4.5f}, {{"1", 0}, {"2", 2}, {"3", 4.5f}, {"hide", 7.5f}}},
      {"a gap longer than the window", {0, 3.1f}, {{"1", 0}, {"hide", 3}, {"1", 3.1f}, {"hide", 6.1f}}},
      {"two in one frame", {0, 0}, {{"1", 0}, {"2", 0}, {"hide", 3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    heard.clear();
    // The clock runs on from case to case, so times are taken relative to this start.
    const float start = engine::Time::time();
    std::vector<float> eats;
    for (float t : c.eats) eats.push_back(start + t);
    Play(eats, start + 9);
    // Must stop on a mismatch, since the loop indexes both lists by the size of one.
    ASSERT_EQ(heard.size(), c.expected.size());
    for (size_t i = 0; i < heard.size(); ++i) {
      EXPECT_EQ(heard[i].what, c.expected[i].what) << i;
      // A window closes on the first frame at or after its end.
      EXPECT_GE(heard[i].at - start, c.expected[i].at - 1e-3f) << i;
      EXPECT_LE(heard[i].at - start, c.expected[i].at + kFrame + 1e-3f) << i;
    }
    EXPECT_FALSE(combo->startCheck);
    EXPECT_EQ(combo->comobCount, 0);
  }
}

TEST_F(ComobCheckControllerTest, CountsBelowTheMinimumAreNotAnnouncedAndStopIsSilent) {
  // The first eating is still counted but not announced, so the only event heard carries 2.
  combo->minComobCount = 2;
  combo->StartComobCheck();
  combo->StartComobCheck();
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].what, "2");

  combo->StopComobCheck();
  // Four seconds exceed the window, so a hide event that was merely delayed would show up here.
  Play({}, engine::Time::time() + 4);
  EXPECT_EQ(heard.size(), 1u);
  EXPECT_EQ(combo->comobCount, 0);
}

}  // namespace
