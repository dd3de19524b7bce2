/*
 * Checks how the resource manager looks up alien and level art by number, and how it places
 * effects and props in the scene. A bare engine is enough here, with no game running. The lookups
 * are compared with the manager's own tables and with the exact lines it logs on a bad request.
 * The created objects are checked for parent, position, scale and lifetime, both with a field set
 * as their parent and without one.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "app/ArtRegistry.h"
#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "game/GameTemplates.h"
#include "game/ResManager.h"
#include "support/LogRecorder.h"

namespace {

class ResManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ArtRegistry::RegisterAll();
    res = engine::GameObject::Create("Engine")->AddComponent<ResManager>();
    field = engine::GameObject::Create("alienPar");
    // The offset and the half scale make world and local positions differ, so a mix-up of the two
    // shows: world (300, 400) is local (400, 400) under this field.
    field->transform().SetLocalPosition({100, 200, 0});
    field->transform().SetLocalScale(0.5f);
  }

  // As a member, the engine exists before SetUp creates the first object and stays until the test
  // is over.
  engine::Engine engine;
  ResManager* res = nullptr;
  engine::GameObject* field = nullptr;
  LogRecorder log{true};
};

TEST_F(ResManagerTest, TablesFollowTheGroupAndLevelIndex) {
  ASSERT_EQ(res->aliens.size(), 45u);
  ASSERT_EQ(res->alienSprits.size(), 45u);
  ASSERT_EQ(res->propTemplates.size(), 4u);
  struct Case {
    int group, level;
    size_t index;
  };
  // The index is (group - 1) * 15 + (level - 1), so group 2, level 7 gives 15 + 6 = 21. Mind the
  // argument order: the template lookup takes the level first, the sprite lookup the group first.
  for (const Case& c : std::vector<Case>{{1, 1, 0}, {2, 1, 15}, {1, 15, 14}, {3, 15, 44}, {2, 7, 21}}) {
    // Addresses are compared, so the lookup has to return a reference into the table and not a
    // copy.
    EXPECT_EQ(&res->GetAlienTemplate(c.level, c.group), &res->aliens[c.index]) << c.group << "/" << c.level;
    EXPECT_EQ(res->GetAlienTemplate(c.level, c.group), GameTemplates::AlienTemplatePath(c.group, c.level));
    ASSERT_NE(res->GetAlienSprite(c.group, c.level), nullptr);
    EXPECT_EQ(res->GetAlienSprite(c.group, c.level)->name(), res->alienSprits[c.index]);
  }
  EXPECT_EQ(res->GetLevelSprite(1), engine::Resources::LoadSprite("UI/Level/1"));
  EXPECT_EQ(res->GetLevelSprite(15), engine::Resources::LoadSprite("UI/Level/15"));
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ResManagerTest, OutOfRangeRequestsLogTheirErrorAndGiveNothing) {
  struct Case {
    int group, level;
    std::string line;
  };
  // Group and level need a range check each, as a check of the index alone is not enough: group 2,
  // level 0 comes to 14, a real slot that belongs to group 1, level 15.
  const std::vector<Case> alienCases = {
      {4, 1, "[Resmanager] can not get alien sprite by: groupId;4, level:1"},
      {3, 16, "[Resmanager] can not get alien sprite by: groupId;3, level:16"},
      {0, 5, "[Resmanager] can not get alien sprite by: groupId;0, level:5"},
      {2, 0, "[Resmanager] can not get alien sprite by: groupId;2, level:0"},
  };
  for (const Case& c : alienCases) {
    log.Clear();
    EXPECT_EQ(res->GetAlienSprite(c.group, c.level), nullptr);
    EXPECT_EQ(log.Lines(), std::vector<std::string>{c.line});
    // The same bad numbers end differently in the two lookups: the sprite one logs and returns
    // null, the template one throws, so its callers can't test for an empty result.
    EXPECT_THROW(res->GetAlienTemplate(c.level, c.group), std::out_of_range);
  }
  for (int level : {0, 17, -3}) {
    log.Clear();
    EXPECT_EQ(res->GetLevelSprite(level), nullptr);
    EXPECT_EQ(log.Lines(),
              std::vector<std::string>{"[Resmanager] can not get level sprite by: level;" + std::to_string(level)});
  }
}

TEST_F(ResManagerTest, BiteEffectAppearsAtTheWorldPositionUnderTheFieldAndLivesOneSecond) {
  res->SetAlienViewPar(&field->transform());
  engine::GameObject* bite = res->CreateBiteEffect({300, 400, 0}, 2);
  ASSERT_NE(bite, nullptr);
  EXPECT_EQ(bite->transform().parent(), &field->transform());
  EXPECT_NEAR(bite->transform().position().x, 300, 1e-3);
  EXPECT_NEAR(bite->transform().position().y, 400, 1e-3);
  // The scale passed in is the local one and isn't corrected for the field, so under a field of
  // 0.5 this effect has a world scale of 1.
  EXPECT_EQ(bite->transform().localScale(), engine::Vector3(2, 2, 2));

  const engine::ObjectHandle handle = bite->handle();
  // 27 frames are 0.9 seconds, just short of the effect's end; the 6 after them make 1.1 seconds,
  // just past it.
  for (int i = 0; i < 27; ++i) engine.Step(1.0f / 30);
  EXPECT_TRUE(handle.IsValid());
  for (int i = 0; i < 6; ++i) engine.Step(1.0f / 30);
  EXPECT_FALSE(handle.IsValid());
}

TEST_F(ResManagerTest, ScaleZeroKeepsTheTemplateScaleAndNoFieldMeansTheSceneTop) {
  // A scale of 0 means "leave the template's scale alone" and not an effect of no size. Without a
  // parent, the local position is the world position too.
  engine::GameObject* bite = res->CreateBiteEffect({10, 20, 0}, 0);
  ASSERT_NE(bite, nullptr);
  EXPECT_EQ(bite->transform().parent(), nullptr);
  EXPECT_EQ(bite->transform().localScale(), engine::Vector3::one());
  EXPECT_EQ(bite->transform().localPosition(), engine::Vector3(10, 20, 0));
}

TEST_F(ResManagerTest, LevelUpEffectWithoutAPlayerUsesScaleOneAndSaysSo) {
  res->SetAlienViewPar(&field->transform());
  engine::GameObject* effect = res->CreateLevelUpEffect({0, 0, 0});
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->transform().parent(), &field->transform());
  EXPECT_EQ(effect->transform().localScale(), engine::Vector3::one());
  EXPECT_EQ(log.Lines(), std::vector<std::string>{"[ResManager] level up effect scale: 1"});
}

TEST_F(ResManagerTest, PropsAreMadeByKindUnderTheFieldAtScaleOne) {
  res->SetAlienViewPar(&field->transform());
  // The position in this list is the prop type, so type 2 must give the DoubleProp. Types on
  // either side of 0 to 3 give null and don't throw.
  const std::vector<std::string> roots = {"BigProp(Clone)", "ClearProp(Clone)", "DoubleProp(Clone)",
                                          "LevelProp(Clone)"};
  for (int type = 0; type < 4; ++type) {
    engine::GameObject* prop = res->CreateProp(type);
    ASSERT_NE(prop, nullptr) << type;
    EXPECT_EQ(prop->name(), roots[static_cast<size_t>(type)]);
    EXPECT_EQ(prop->transform().parent(), &field->transform());
    EXPECT_EQ(prop->transform().localScale(), engine::Vector3::one());
  }
  EXPECT_EQ(res->CreateProp(4), nullptr);
  EXPECT_EQ(res->CreateProp(-1), nullptr);
}

TEST_F(ResManagerTest, AFieldThatIsDestroyedIsForgotten) {
  res->SetAlienViewPar(&field->transform());
  engine::GameObject::Destroy(field);
  engine.Step();
  // The manager must not hand out a pointer to the dead field. After this it acts as if no field
  // had been set, and new effects go to the scene top.
  EXPECT_EQ(res->GetAlienViewPar(), nullptr);
  engine::GameObject* bite = res->CreateBiteEffect({1, 2, 0}, 1);
  ASSERT_NE(bite, nullptr);
  EXPECT_EQ(bite->transform().parent(), nullptr);
}

}  // namespace
