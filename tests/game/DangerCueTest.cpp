/*
 * Checks which aliens carry a visible danger mark as the avatar's level, its big form and the
 * player's setting change. A row of aliens of known levels stands away from the avatar, so nothing
 * is eaten and only the marks change. Each change is followed by a step, since the marks are
 * brought up to date by the frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "game/AlienView.h"
#include "game/DangerCue.h"
#include "game/MouseActionController.h"
#include "player/PlayerManager.h"
#include "support/GameProbe.h"

namespace {

class DangerCueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    probe.StartGame(1, 5);
    const engine::Vector2 screen = engine::Canvas::screenSize();
    // A row of standing aliens of levels 3 to 8, away from the avatar.
    for (int level = 3; level <= 8; ++level) {
      // Spreads the row from 10 percent of the screen width for level 3 to 0.1 + 0.15 * 5 = 85
      // percent for level 8. The entry at index i has level i + 3.
      aliens.push_back(
          probe.SpawnAlien(level, {screen.x * (0.1f + 0.15f * static_cast<float>(level - 3)), screen.y * 0.85f}));
      ASSERT_NE(aliens.back(), nullptr);
    }
  }

  // The levels of the aliens whose cue shows.
  std::vector<int> Marked() const {
    std::vector<int> levels;
    for (AlienView* alien : aliens) {
      DangerCue* cue = DangerCue::Of(*alien);
      if (cue && cue->shown()) levels.push_back(alien->alien->level);
    }
    return levels;
  }

  GameProbe probe;
  std::vector<AlienView*> aliens;
};

TEST_F(DangerCueTest, ExactlyTheAliensAboveTheAvatarAreMarkedAndALevelUpMovesTheLineAtOnce) {
  probe.Step();
  EXPECT_EQ(Marked(), (std::vector<int>{6, 7, 8}));
  EXPECT_EQ(DangerCue::Of(*probe.Avatar()), nullptr) << "the avatar carries no cue";

  // However large the gain, it raises the avatar by one level only, which the next line makes sure
  // of before the marks are judged.
  probe.player().UserUpdateExp(1000000);  // one level up
  ASSERT_EQ(probe.player().player.level(), 6);
  probe.Step();
  EXPECT_EQ(Marked(), (std::vector<int>{7, 8})) << "the level-6 alien is food now, in the same frame";
}

TEST_F(DangerCueTest, TheBigPropsAlienCanEatAllSoNoneIsMarked) {
  probe.controller().SetBigAlien();
  probe.Step();
  EXPECT_TRUE(Marked().empty());
  // Ends the big form, after which the avatar's own level 5 decides again.
  probe.controller().ReviewAlienScale(false);
  probe.Step();
  EXPECT_EQ(Marked(), (std::vector<int>{6, 7, 8}));
}

TEST_F(DangerCueTest, TheDangerHintsSettingHidesEveryCue) {
  probe.player().dangerHintState = 0;
  probe.Step();
  EXPECT_TRUE(Marked().empty());
  probe.player().dangerHintState = 1;
  probe.Step();
  EXPECT_EQ(Marked(), (std::vector<int>{6, 7, 8}));
}

TEST_F(DangerCueTest, TheBadgeStaysReadableOnASmallAlienInAZoomedOutField) {
  probe.Step();
  AlienView* small = aliens[3];  // level 6, the smallest marked
  engine::Transform* badge = small->transform().Find("danger/badge");
  ASSERT_NE(badge, nullptr);
  // The badge hangs below the alien and would shrink with it to a twentieth. The cue has to make
  // up for this in the next frame.
  small->transform().SetLocalScale(0.05f);
  probe.Step();
  const float pixels = 96 * badge->WorldMatrix().ScaleY();
  // The minimum is given in percent of the screen height, hence the division by 100.
  EXPECT_NEAR(pixels, engine::Canvas::screenSize().y * DangerCue::kBadgeMinShare / 100, 0.5f);
}

}  // namespace
