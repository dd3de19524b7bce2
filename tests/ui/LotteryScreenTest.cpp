/*
 * Plays the alien lottery screen inside a running GameWorld, from the events that open it to the
 * level the player ends up with. Pass starts the game at level 1 at once. A draw fixes the level
 * immediately but keeps it in the view while the reels turn, and the game events follow only after
 * the reels have stopped. The tests watch this through recorded events, the positions of the reel
 * strips and the player's level.
 */
#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "core/AppEventType.h"
#include "engine/ui/Button.h"
#include "ui/ScreensTestSupport.h"
#include "ui/lottery/AlienLotteryView.h"

namespace {

using uitest::GameWorld;

// The recorder is given just these keys, so the tests can compare whole lists of names, order
// included.
const std::vector<zub::EventKey> kLotteryEvents = {AppEventType::AlienLevelSet, AppEventType::GameStarted,
                                                   AppEventType::SlotRewarded, "BtnClick"};

class LotteryScreenTest : public ::testing::Test, public GameWorld {
 protected:
  void SetUp() override { Start(); }

  // What the start screen dispatches for a game of that group.
  AlienLotteryView* OpenLottery(int32_t group) {
    // The group goes out before the opening events, so it is known by the time the screen has to
    // choose what to show.
    dispatcher().Dispatch(AppEventType::AlienGroupSet, group);
    dispatcher().Dispatch(AppEventType::GameViewOpen);
    dispatcher().Dispatch(AppEventType::AlienLotteryViewOpen);
    engine.Step();
    engine::GameObject* object = Find("LotteryView");
    return object ? object->GetComponent<AlienLotteryView>() : nullptr;
  }

  float StripY(const std::string& reel) {
    return Child("LotteryView", "panel/machine/" + reel + "/refer").transform().localPosition().y;
  }
};

// The pointer form of any_cast yields null instead of throwing, so an empty payload or one of
// another type becomes -1 and fails the comparison with a readable value.
int32_t LevelIn(const std::any& data) {
  const auto* level = std::any_cast<int32_t>(&data);
  return level ? *level : -1;
}

TEST_F(LotteryScreenTest, PassStartsTheGameAtLevelOneWithoutAnAdvertisement) {
  AlienLotteryView* view = OpenLottery(1);
  ASSERT_NE(view, nullptr);
  uitest::EventRecorder recorder(dispatcher(), kLotteryEvents);

  TapOn("LotteryView", "passBtn");

  // The click is recorded last because the pass button's work, including both game events, is done
  // before BtnClick goes out.
  EXPECT_EQ(recorder.names, (std::vector<std::string>{"AlienLevelSet", "GameStarted", "BtnClick"}));
  ASSERT_FALSE(recorder.data.empty());
  EXPECT_EQ(LevelIn(recorder.data[0]), 1);
  EXPECT_FALSE(view->gameObject().activeSelf());
  EXPECT_EQ(player().GetCurrentPlayer().level(), 1);
}

TEST_F(LotteryScreenTest, ADrawStopsTheReelsOnTheDrawnLevelAndStartsTheGameThere) {
  AlienLotteryView* view = OpenLottery(2);
  ASSERT_NE(view, nullptr);
  uitest::EventRecorder recorder(dispatcher(), kLotteryEvents);

  TapOn("LotteryView", "panel/drawBtn");  // the no-op provider pays at once
  ASSERT_TRUE(view->isLottery());
  // The test does not choose the drawn level, so it reads it here and derives the later
  // expectations from it. StopY is empty for a level without a stop position, and must be checked
  // before it is dereferenced below.
  const int level = view->currentPlayerLevel;
  ASSERT_TRUE(AlienLotteryView::StopY(level).has_value()) << "the shipped rows draw 3 to 6, got " << level;
  EXPECT_EQ(recorder.names, (std::vector<std::string>{"BtnClick"}));
  EXPECT_FALSE(view->passBtn->interactable());

  // Neither button does anything while the reels turn.
  RunFor(3);
  TapOn("LotteryView", "passBtn");
  TapOn("LotteryView", "panel/drawBtn");
  EXPECT_EQ(recorder.names.size(), 1u);
  EXPECT_EQ(view->currentPlayerLevel, level);

  // Together with the 3 above this makes 7, a point between the last reel's stop and the closing
  // of the screen. The next 1.5 carries it past the closing.
  RunFor(4);  // all three reels have stopped, the screen is still up
  for (const char* reel : {"left", "center", "right"})
    EXPECT_FLOAT_EQ(StripY(reel), *AlienLotteryView::StopY(level)) << reel;
  EXPECT_TRUE(view->gameObject().activeSelf());
  EXPECT_TRUE(Child("LotteryView", "panel/result").activeSelf());

  RunFor(1.5f);
  // The second BtnClick comes without a tap, as part of the handover. The level is therefore at
  // index 1, behind the first click.
  EXPECT_EQ(recorder.names,
            (std::vector<std::string>{"BtnClick", "AlienLevelSet", "GameStarted", "BtnClick", "SlotRewarded"}));
  ASSERT_GE(recorder.data.size(), 2u);
  EXPECT_EQ(LevelIn(recorder.data[1]), level);
  EXPECT_FALSE(view->gameObject().activeSelf());
  EXPECT_FALSE(view->isLottery());
  EXPECT_TRUE(view->passBtn->interactable());
  EXPECT_EQ(player().GetCurrentPlayer().level(), level);
}

TEST_F(LotteryScreenTest, EachOpeningShowsOnlyTheCurrentGroupAndPutsTheReelsAtRest) {
  const std::vector<std::pair<std::string, float>> rests = {{"left", -158}, {"center", -167}, {"right", -171}};
  for (int32_t group = 1; group <= 3; ++group) {
    SCOPED_TRACE("group " + std::to_string(group));
    AlienLotteryView* view = OpenLottery(group);
    ASSERT_NE(view, nullptr);
    for (int g = 1; g <= 3; ++g) {
      // For group 2, only group2 is active in the parade, and each reel shows group2_1 and
      // group2_2 while its other four symbols are off.
      EXPECT_EQ(Child("LotteryView", "panel/alienGroup/group" + std::to_string(g)).activeSelf(), g == group);
      for (const auto& [reel, restY] : rests) {
        for (int index = 1; index <= 2; ++index) {
          const std::string symbols = "group" + std::to_string(g) + "_" + std::to_string(index);
          EXPECT_EQ(Child("LotteryView", "panel/machine/" + reel + "/refer/" + symbols).activeSelf(), g == group)
              << reel << "/" << symbols;
        }
      }
    }
    for (const auto& [reel, restY] : rests) EXPECT_FLOAT_EQ(StripY(reel), restY) << reel;

    // The parade moves left from the right-hand side and keeps going.
    engine::Transform& strip = Child("LotteryView", "panel/alienGroup/group" + std::to_string(group)).transform();
    const float startX = strip.localPosition().x;
    RunFor(1);
    EXPECT_LT(strip.localPosition().x, startX);
    EXPECT_GT(strip.localPosition().x, AlienLotteryView::kStripEndX);

    // Pass closes the screen, so the next group is tested on a new opening.
    TapOn("LotteryView", "passBtn");
  }
}

}  // namespace
