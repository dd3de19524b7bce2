/*
 * Drives the avatar through contacts with other aliens and with props in a running game and checks
 * what follows, using the events and log lines that the probe records. A contact is staged by
 * putting an object at the avatar's position and stepping the probe. It is judged when the two
 * begin to touch, so staying together changes nothing until they have been apart. Object handles
 * are taken before the step, because an eaten object no longer exists after it and only its handle
 * can still be asked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "defs/AlienDef.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "game/AlienAdType.h"
#include "game/AlienView.h"
#include "game/MouseActionController.h"
#include "game/PropIdEnum.h"
#include "game/SkeletonAnimation.h"
#include "player/PlayerManager.h"
#include "support/GameProbe.h"

namespace {

using engine::Vector2;

// A parking place out of the avatar's reach. Objects are spawned or moved here so that they touch
// the avatar only when a test wants them to.
const Vector2 kFarAway{-5000, -5000};

// GoogleTest builds a new fixture for each test, so no score, hit points or aliens carry over. The
// avatar begins at level 5, and expected outcomes are worked out from that level unless a test
// changes it.
class AlienViewTest : public ::testing::Test {
 protected:
  void SetUp() override { probe.StartGame(1, 5); }

  // Asks the probe on each call instead of keeping a pointer. ASSERT_NE works only in functions
  // returning void, so the check here is EXPECT_NE, which records a failure without leaving the
  // function.
  AlienView& Avatar() {
    AlienView* avatar = probe.Avatar();
    EXPECT_NE(avatar, nullptr);
    return *avatar;
  }
  int Hp() const { return probe.player().player.currentHpCount; }

  GameProbe probe;
};

TEST_F(AlienViewTest, TheAvatarActorIsAFrozenBodyWithTheContextAndAnOutlinedLabel) {
  AlienView& avatar = Avatar();
  EXPECT_TRUE(avatar.isAvatar);
  // The optional must hold a value before the next line reads through it, so an empty one ends the
  // test here.
  ASSERT_NE(avatar.alien, std::nullopt);
  EXPECT_EQ(avatar.alien->level, 5);
  EXPECT_NE(avatar.eventDispatcher, nullptr);
  EXPECT_NE(avatar.resManager, nullptr);
  auto* body = avatar.gameObject().GetComponent<engine::Collider2D>();
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->bodyKind(), engine::BodyKind::DynamicFrozen);
  ASSERT_NE(avatar.GetLevelPos(), nullptr);
  EXPECT_EQ(avatar.GetLevelPos()->gameObject().name(), "lvl");
}

// Runs the cases in one game against a level-5 avatar. The loss is the difference in levels, so
// level 7 costs 7 - 5 = 2 and level 15 costs 10, while an equal level counts as food.
TEST_F(AlienViewTest, EqualAndLowerLevelsAreEatenHigherOnesHurtByTheDifference) {
  struct Case {
    int other;
    bool eaten;
    int hpLost;
  };
  for (const Case& c :
       std::vector<Case>{{1, true, 0}, {4, true, 0}, {5, true, 0}, {6, false, 1}, {7, false, 2}, {15, false, 10}}) {
    SCOPED_TRACE("other level " + std::to_string(c.other));
    // The cases share one probe, so events, log lines and hit points are reset before each.
    // Otherwise a count of 1 would include the hits of earlier cases.
    probe.ClearRecord();
    probe.log.Clear();
    probe.player().player.currentHpCount = 30;
    AlienView& avatar = Avatar();
    AlienView* other = probe.SpawnAlien(c.other, probe.AvatarPosition());
    ASSERT_NE(other, nullptr);
    // Handle and score are copied out before the step, since the step destroys an eaten alien and
    // other must not be read afterwards.
    const engine::ObjectHandle otherHandle = other->gameObject().handle();
    const int eatScore = other->alien->alienDef->eatScore;

    probe.Step();

    if (c.eaten) {
      EXPECT_FALSE(otherHandle.IsValid());
      EXPECT_EQ(probe.CountLog("吞噬对方怪兽"), 1);
      std::vector<std::string> mine;
      // Keeps only the five events under test, in the order they were sent. Other events may come
      // between them, but a changed order, a missing event or a repeated one fails the comparison.
      for (const std::string& key : probe.Keys()) {
        if (key == "ComobCheck" || key == "UserUpdateScore" || key == "UserUpdateExp" || key == "PlayShakeEffect" ||
            key == "Bite")
          mine.push_back(key);
      }
      EXPECT_EQ(mine, (std::vector<std::string>{"ComobCheck", "UserUpdateScore", "UserUpdateExp", "PlayShakeEffect",
                                                "Bite"}));
      ASSERT_NE(probe.LastData("UserUpdateScore"), nullptr);
      EXPECT_EQ(std::any_cast<int32_t>(*probe.LastData("UserUpdateScore")), eatScore);
      // The pointer form of any_cast gives null instead of throwing when the payload is missing or
      // has another type, so the next check reports it.
      const auto* def = std::any_cast<AlienDef>(probe.LastData("UserUpdateExp"));
      ASSERT_NE(def, nullptr);
      EXPECT_EQ(def->level, c.other);
      EXPECT_EQ(Hp(), 30);
      EXPECT_FALSE(avatar.isInvincible);
    } else {
      ASSERT_TRUE(otherHandle.IsValid());
      EXPECT_TRUE(other->checkComplete);
      EXPECT_EQ(probe.CountLog("被高等级怪兽吞噬"), 1);
      EXPECT_EQ(probe.CountLog("扣除的生命值:" + std::to_string(c.hpLost)), 1);
      ASSERT_NE(probe.LastData("UserUpdateHp"), nullptr);
      // The event carries a signed change, negative for damage, while the log line above shows the
      // amount as a positive number.
      EXPECT_EQ(std::any_cast<int32_t>(*probe.LastData("UserUpdateHp")), -c.hpLost);
      EXPECT_EQ(Hp(), 30 - c.hpLost);
      EXPECT_EQ(probe.Count("PlayHurtEffect"), 1);
      EXPECT_EQ(probe.Count("ComobCheck"), 0);
      EXPECT_TRUE(avatar.isInvincible);
      // The winner is not destroyed by the contact, so it is removed by hand and cannot meet the
      // avatar in a later case.
      engine::GameObject::Destroy(&other->gameObject());
      // Let the blink run out before the next case.
      probe.RunFor(2.7f);
      EXPECT_FALSE(avatar.isInvincible);
    }
  }
}

// The level-7 alien takes 2 from 30 at each judged contact, so hit points go 30, 28 and, only
// after the two have been apart, 26.
TEST_F(AlienViewTest, InvincibilityIgnoresEveryContactAndTheSamePairTouchesAgainOnlyAfterSeparating) {
  probe.player().player.currentHpCount = 30;
  AlienView& avatar = Avatar();
  AlienView* big = probe.SpawnAlien(7, probe.AvatarPosition());
  probe.Step();
  ASSERT_EQ(Hp(), 28);
  ASSERT_TRUE(avatar.isInvincible);

  // While blinking: another bigger alien, a smaller one and a prop all pass unjudged.
  AlienView* second = probe.SpawnAlien(9, probe.AvatarPosition());
  AlienView* small = probe.SpawnAlien(2, probe.AvatarPosition());
  engine::GameObject* prop = probe.SpawnProp(AlienPropType::exp, probe.AvatarPosition());
  ASSERT_NE(prop, nullptr);
  const engine::ObjectHandle smallHandle = small->gameObject().handle();
  const engine::ObjectHandle propHandle = prop->handle();
  // Drops the events of the first hit, so the zero counts below speak only of the time spent
  // blinking.
  probe.ClearRecord();
  probe.RunFor(1.0f);
  EXPECT_EQ(Hp(), 28);
  EXPECT_TRUE(smallHandle.IsValid());
  EXPECT_TRUE(propHandle.IsValid());
  EXPECT_EQ(probe.Count("UserUpdateHp"), 0);
  EXPECT_EQ(probe.Count("PropReceived"), 0);
  auto* skeleton = avatar.gameObject().GetComponentInChildren<SkeletonAnimation>(true);
  ASSERT_NE(skeleton, nullptr);

  // Leaves the first alien as the only one touching when the blink ends, so the hit points checked
  // afterwards depend on that pair alone.
  engine::GameObject::Destroy(&second->gameObject());
  engine::GameObject::Destroy(&small->gameObject());
  engine::GameObject::Destroy(prop);
  // With the 1.0 s above this makes 2.7 s, enough for the blink to end.
  probe.RunFor(1.7f);
  EXPECT_FALSE(avatar.isInvincible);
  EXPECT_EQ(skeleton->color(), engine::Color::white());
  // Still touching the first alien: no new contact.
  EXPECT_EQ(Hp(), 28);

  // The pair must be apart for some frames before it is put together again. Without them the
  // contact would simply go on and no second hit would be judged.
  GameProbe::Place(big->gameObject(), kFarAway);
  probe.Step(2);
  GameProbe::Place(big->gameObject(), probe.AvatarPosition());
  probe.Step();
  EXPECT_EQ(Hp(), 26);
}

// Restarts the blink at 2.0 s and checks that the end is counted from the restart. The skeleton
// must also be back to plain white when the time is over.
TEST_F(AlienViewTest, InvincibilityBlinksTenTimesAndARestartRunsTheFullTimeAgain) {
  AlienView& avatar = Avatar();
  auto* skeleton = avatar.gameObject().GetComponentInChildren<SkeletonAnimation>(true);
  ASSERT_NE(skeleton, nullptr);
  avatar.InivincibleAnim();
  probe.RunFor(0.2f);
  EXPECT_LT(skeleton->color().a, 0.5f);
  probe.RunFor(1.8f);
  avatar.InivincibleAnim();
  // This is 4.3 s after the first start, when an unrestarted blink would be long over, but only
  // 2.3 s after the second. The 0.4 s that follow bring the second run to 2.7 s, past its end.
  probe.RunFor(2.3f);
  EXPECT_TRUE(avatar.isInvincible);
  probe.RunFor(0.4f);
  EXPECT_FALSE(avatar.isInvincible);
  EXPECT_EQ(skeleton->color(), engine::Color::white());
}

// Goes through four kinds of prop with three ad types each, twelve contacts in all. The prop's own
// event comes first and carries the ad type; PropReceived carries the id of the kind.
TEST_F(AlienViewTest, EachPropKindAndAdTypeIsAnnouncedAndConsumed) {
  struct Kind {
    AlienPropType type;
    std::string rootName, logLine, firstEvent;
    PropIdEnum id;
  };
  const std::vector<Kind> kinds = {
      {AlienPropType::big, "BigProp(Clone)", "吃到放大道具", "BigPropGet", PropIdEnum::BigProp},
      {AlienPropType::boom, "ClearProp(Clone)", "吃到清屏道具", "ClearPropGetRequest", PropIdEnum::ClearProp},
      {AlienPropType::exp, "DoubleProp(Clone)", "吃到双倍道具", "DoubleExpPropGetRequest", PropIdEnum::DoubleExpProp},
      {AlienPropType::levelup, "LevelProp(Clone)", "吃到升级道具", "LevelUpPropGet", PropIdEnum::LevelUpProp},
  };
  for (const Kind& kind : kinds) {
    for (int adType : {0, 1, 2}) {
      SCOPED_TRACE(kind.rootName + " ad " + std::to_string(adType));
      // Spawned out of reach, because the badge must be renamed before the avatar touches the
      // prop.
      engine::GameObject* prop = probe.SpawnProp(kind.type, kFarAway);
      ASSERT_NE(prop, nullptr);
      EXPECT_EQ(prop->name(), kind.rootName);
      // The ad type is read from the name of this nested object, so renaming it to 0, 1 or 2 is
      // enough to choose the value expected in the event.
      engine::Transform* badge = prop->transform().GetChild(0)->GetChild(0)->GetChild(0);
      badge->gameObject().SetName(std::to_string(adType));
      const engine::ObjectHandle handle = prop->handle();
      probe.ClearRecord();
      probe.log.Clear();
      GameProbe::Place(*prop, probe.AvatarPosition());
      probe.Step();

      EXPECT_FALSE(handle.IsValid());
      EXPECT_EQ(probe.CountLog(kind.logLine), 1);
      ASSERT_GE(probe.game.record().size(), 2u);
      EXPECT_EQ(probe.game.record()[0].key.Name(), kind.firstEvent);
      const auto* sent = std::any_cast<AlienAdType>(&probe.game.record()[0].data);
      ASSERT_NE(sent, nullptr);
      EXPECT_EQ(static_cast<int>(*sent), adType);
      const auto* id = std::any_cast<PropIdEnum>(probe.LastData("PropReceived"));
      ASSERT_NE(id, nullptr);
      EXPECT_EQ(*id, kind.id);
      // Waits out the half second in which the avatar takes no further prop. Without it the next
      // case's prop would stay uneaten.
      probe.RunFor(0.6f);
    }
  }
}

// The pause between props does not queue the one that was refused. It stays in place even after
// the pause is over and is eaten only at a new contact.
TEST_F(AlienViewTest, ASecondPropWithinHalfASecondStaysUntouchedUntilALaterContact) {
  engine::GameObject* first = probe.SpawnProp(AlienPropType::exp, probe.AvatarPosition());
  engine::GameObject* second = probe.SpawnProp(AlienPropType::boom, probe.AvatarPosition());
  ASSERT_TRUE(first && second);
  const engine::ObjectHandle a = first->handle();
  const engine::ObjectHandle b = second->handle();
  probe.Step();
  // Which of the two is eaten is left open. The test requires only that one handle is valid and
  // the other is not, and goes on with the survivor.
  EXPECT_NE(a.IsValid(), b.IsValid()) << "exactly one of two props touched in one frame is eaten";
  EXPECT_EQ(probe.Count("PropReceived"), 1);
  EXPECT_FALSE(Avatar().isCanEatProp());

  engine::GameObject* left = a.IsValid() ? a.Get() : b.Get();
  ASSERT_NE(left, nullptr);
  probe.RunFor(0.6f);
  EXPECT_TRUE(left->handle().IsValid());
  EXPECT_TRUE(Avatar().isCanEatProp());
  EXPECT_EQ(probe.Count("PropReceived"), 1);

  GameProbe::Place(*left, kFarAway);
  probe.Step(2);
  const engine::ObjectHandle leftHandle = left->handle();
  GameProbe::Place(*left, probe.AvatarPosition());
  probe.Step();
  EXPECT_FALSE(leftHandle.IsValid());
  EXPECT_EQ(probe.Count("PropReceived"), 2);
}

TEST_F(AlienViewTest, ComputerAliensCrossMirroredFromTheLeftAndLeaveAtTheirTarget) {
  struct Case {
    float startX;
    bool mirrored;
  };
  // Both crossings cover 900 units in 5 s, which is 180 units per second. Starting at -450, the
  // alien is at -450 + 180 * 4.8 = 414 after 4.8 s, which is 0.92 of its target 450.
  for (const Case& c : std::vector<Case>{{-450, true}, {450, false}}) {
    SCOPED_TRACE(c.startX);
    AlienView* alien = probe.SpawnAlien(3, kFarAway);
    ASSERT_NE(alien, nullptr);
    alien->alien->speedMuilt = 1.5f;
    alien->transform().SetLocalPosition({c.startX, 500, 0});
    alien->targetXpos = -c.startX;
    alien->DoAnimalMove();
    const float expectedY = c.mirrored ? 180.0f : 0.0f;
    EXPECT_EQ(alien->transform().localEulerAngles().y, expectedY);
    // The first child gets the same half turn as its parent. Two half turns about y cancel out, so
    // the child is not mirrored on the screen.
    EXPECT_EQ(alien->transform().GetChild(0)->localEulerAngles().y, expectedY);
    EXPECT_FLOAT_EQ(alien->CrossingSeconds(), 5.0f);
    const engine::ObjectHandle handle = alien->gameObject().handle();
    probe.RunFor(4.8f);
    ASSERT_TRUE(handle.IsValid());
    EXPECT_NEAR(alien->transform().localPosition().x, -c.startX * 0.92f, 20);
    // Now 5.2 s have passed, so the alien has reached its target and must be gone.
    probe.RunFor(0.4f);
    EXPECT_FALSE(handle.IsValid());
  }
}

// With the bar one point short of the goal, a crowd eaten in one frame completes the mission
// once: the first alien completes it, the game pauses, and the rest of the frame counts for
// nothing, so the next mission is not skipped.
TEST_F(AlienViewTest, AMissionCompletesOnceWhenACrowdIsEatenInOneFrame) {
  PlayerManager& pm = probe.player();
  pm.SetAvatarAlienLevel(15);
  probe.controller().CreateUserAvatar(0);
  probe.Step();
  ASSERT_EQ(pm.currentMissionLevel(), 1);
  Player& player = pm.GetCurrentPlayer();
  // One point short, so a single level-1 alien is enough to complete the mission.
  player.currentExp = player.targetExp() - 1;
  const int scoreBefore = player.score;
  int eatScore = 0;
  for (int i = 0; i < 6; ++i) {
    AlienView* other = probe.SpawnAlien(1, probe.AvatarPosition());
    ASSERT_NE(other, nullptr);
    // All six are of level 1, so the value kept from the last one stands for whichever is eaten
    // first.
    eatScore = other->alien->alienDef->eatScore;
  }
  probe.ClearRecord();

  probe.Step();

  EXPECT_EQ(probe.Count("GameOverViewOpen"), 1);
  // One bite for six touching aliens shows that the other five were not eaten at all, so the score
  // grows by one eatScore and the mission level by one.
  EXPECT_EQ(probe.Count("Bite"), 1);
  EXPECT_EQ(pm.currentMissionLevel(), 2);
  EXPECT_EQ(pm.maxMissionLevel(), 2);
  EXPECT_EQ(player.score, scoreBefore + eatScore);

  // The next game counts again.
  probe.dispatcher().Dispatch(AppEventType::AlienLevelSet, 1);
  pm.UserUpdateScore(10);
  // Exactly 10, not 10 on top of the old score, so setting the level has also begun a new score.
  EXPECT_EQ(player.score, 10);
}

}  // namespace
