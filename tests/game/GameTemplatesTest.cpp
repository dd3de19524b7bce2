/*
 * Builds the aliens, props and effects from their templates and checks the object trees and
 * pictures that come out. The fixture registers the art and gives the engine a physics world,
 * after which the tests instantiate paths from GameTemplates and walk the result both by child
 * position and by name. Position is part of the contract, since other game code reaches for the
 * first child directly. Sprites are shared through Resources, so the tests compare sprite pointers
 * to see whether two pictures are one and the same. The last test uses this to tell the pictures
 * kept for a new mission from those that were let go.
 */
#include <gtest/gtest.h>

#include "app/ArtRegistry.h"
#include "engine/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameTemplates.h"
#include "game/SkeletonAnimation.h"

namespace {

class GameTemplatesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must come before the first Instantiate or LoadSprite, as it is what makes the paths known.
    // The physics world is built on the engine's own scene and is there before any template brings
    // in a collider.
    ArtRegistry::RegisterAll();
    engine.SetPhysics(std::make_unique<engine::PhysicsWorld>(engine.scene()));
  }
  // The member has the same name as the namespace. Names such as engine::Image still work inside
  // the tests, because the lookup of a name before :: passes over variables.
  engine::Engine engine;
};

TEST_F(GameTemplatesTest, EveryAlienHasItsLabelFirstThenItsSkeletonAndABodyCircle) {
  for (int group = 1; group <= 3; ++group) {
    // The lowest, a middle and the highest level, for each of the three groups: nine templates in
    // all.
    for (int level : {1, 8, 15}) {
      SCOPED_TRACE(GameTemplates::AlienTemplatePath(group, level));
      engine::GameObject* alien = engine::Resources::Instantiate(GameTemplates::AlienTemplatePath(group, level));
      ASSERT_NE(alien, nullptr);
      ASSERT_GE(alien->transform().childCount(), 2);
      engine::Transform* first = alien->transform().GetChild(0);
      EXPECT_EQ(first->gameObject().name(), "lvl");
      // The label has to be reachable in both ways and be the same object, so it may neither move
      // from first place nor lose its name.
      EXPECT_EQ(alien->transform().Find("lvl"), first);
      auto* text = first->gameObject().GetComponent<engine::Text>();
      ASSERT_NE(text, nullptr);
      EXPECT_EQ(text->text(), std::to_string(level));
      EXPECT_TRUE(text->bold());

      auto* skeleton = alien->GetComponentInChildren<SkeletonAnimation>();
      ASSERT_NE(skeleton, nullptr);
      EXPECT_EQ(skeleton->group(), group);
      EXPECT_EQ(skeleton->level(), level);
      EXPECT_GT(skeleton->partCount(), 1);

      auto* body = alien->GetComponent<engine::Collider2D>();
      ASSERT_NE(body, nullptr);
      EXPECT_EQ(body->bodyKind(), engine::BodyKind::Kinematic);
      EXPECT_GT(body->radius(), 0);
    }
  }
}

TEST_F(GameTemplatesTest, MirroringTheAlienAndItsFirstChildKeepsTheLabelReadable) {
  engine::GameObject* alien = engine::Resources::Instantiate(GameTemplates::AlienTemplatePath(2, 4));
  ASSERT_NE(alien, nullptr);
  alien->transform().SetLocalEulerAngles({0, 180, 0});
  alien->transform().GetChild(0)->SetLocalEulerAngles({0, 180, 0});
  // The label turns by 180 degrees with its parent and by another 180 of its own, 360 in all, so
  // it reads normally. The skeleton has only the parent's turn and stays mirrored.
  EXPECT_FALSE(alien->transform().GetChild(0)->IsMirrored());
  EXPECT_TRUE(alien->transform().Find("skeleton")->IsMirrored());
}

TEST_F(GameTemplatesTest, PropsHaveTheStructureTheAvatarReads) {
  // Indexed by prop type, so 0 is BigProp and 3 is LevelProp. The loop runs to kPropTypes, so a
  // new type needs its name added here in the same order.
  const std::vector<std::string> names = {"BigProp", "ClearProp", "DoubleProp", "LevelProp"};
  for (int type = 0; type < GameTemplates::kPropTypes; ++type) {
    const std::string& name = names[static_cast<size_t>(type)];
    SCOPED_TRACE(name);
    EXPECT_EQ(GameTemplates::PropTemplatePath(type), name);
    engine::GameObject* prop = engine::Resources::Instantiate(name);
    ASSERT_NE(prop, nullptr);
    EXPECT_EQ(prop->name(), name + "(Clone)");
    engine::Transform* bg = prop->transform().GetChild(0);
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->gameObject().name(), "bg");
    // The tag and the collider sit on the bg child and not on the prop's root, so a collision
    // reports bg.
    EXPECT_TRUE(bg->gameObject().CompareTag("Prop"));
    EXPECT_NE(bg->gameObject().GetComponent<engine::Collider2D>(), nullptr);
    // The way through the first children and the path by name must end at the same object. Another
    // child put in front of prop or ad would break the first without breaking the second.
    engine::Transform* ad = bg->GetChild(0)->GetChild(0);
    EXPECT_EQ(prop->transform().Find("bg/prop/ad"), ad);
    EXPECT_NE(ad->gameObject().GetComponent<engine::Image>(), nullptr);
    // The ad mark starts hidden, so whoever needs it has to switch it on.
    EXPECT_FALSE(ad->gameObject().activeSelf());
  }
  EXPECT_EQ(GameTemplates::PropTemplatePath(4), "");
}

TEST_F(GameTemplatesTest, EffectsAnimateAndDestroyThemselvesAfterASecond) {
  for (const char* path : {GameTemplates::kBiteEffect, GameTemplates::kLevelUpEffect}) {
    SCOPED_TRACE(path);
    engine::GameObject* effect = engine::Resources::Instantiate(path);
    ASSERT_NE(effect, nullptr);
    ASSERT_NE(effect->transform().Find("ring"), nullptr);
    auto images = effect->GetComponentsInChildren<engine::Image>();
    EXPECT_GT(images.size(), 5u);
    const engine::Vector3 ringScale = effect->transform().Find("ring")->localScale();
    const engine::ObjectHandle handle = effect->handle();
    // The steps add up to 0.3, 0.9 and 1.1 seconds. The ring has changed at the first, the effect
    // still exists at the second and has removed itself at the third.
    engine.Step(0.3f);
    EXPECT_NE(effect->transform().Find("ring")->localScale(), ringScale);
    engine.Step(0.6f);
    EXPECT_TRUE(handle.IsValid());
    engine.Step(0.2f);
    EXPECT_FALSE(handle.IsValid());
  }
}

TEST_F(GameTemplatesTest, AlienPicturesAreRegisteredAsSprites) {
  for (int group = 1; group <= 3; ++group) {
    auto sprite = engine::Resources::LoadSprite(GameTemplates::AlienSpritePath(group, 15));
    ASSERT_NE(sprite, nullptr);
    // Makes sure that the path leads to a registered picture and not to one that was generated.
    EXPECT_FALSE(sprite->generated());
  }
  auto sprite = engine::Resources::LoadSprite(GameTemplates::AlienSpritePath(1, 3));
  EXPECT_EQ(sprite->width(), GameTemplates::kAlienPicturePx);
}

TEST_F(GameTemplatesTest, EightyAliensLiveOnOneFieldAndShareTheirPartSprites) {
  engine::GameObject* field = engine::GameObject::Create("alienPar");
  std::vector<engine::GameObject*> aliens;
  for (int i = 0; i < 80; ++i) {
    // Both numbers repeat after 15 aliens, so the 80 are of 15 different kinds. Index 45 is a
    // multiple of 3 and of 15 and therefore gives group 1 and level 1 again, as index 0 does.
    const int group = 1 + i % 3, level = 1 + i % 15;
    engine::GameObject* alien =
        engine::Resources::Instantiate(GameTemplates::AlienTemplatePath(group, level), &field->transform());
    ASSERT_NE(alien, nullptr);
    alien->transform().SetLocalPosition({static_cast<float>(i * 40 - 1600), static_cast<float>(i % 7) * 90, 0});
    aliens.push_back(alien);
  }
  // A few frames of normal running, after which all 80 must still hang under the field.
  for (int i = 0; i < 10; ++i) engine.Step();
  EXPECT_EQ(field->transform().childCount(), 80);

  // Two aliens of one kind draw their parts with the very same sprites.
  auto partsOf = [](engine::GameObject* alien) { return alien->GetComponentsInChildren<engine::Image>(); };
  auto a = partsOf(aliens[0]), b = partsOf(aliens[45]);  // both group 1, level 1
  ASSERT_EQ(a.size(), b.size());
  // Compares pointers, not contents: equal pictures loaded twice would fail.
  for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i]->sprite(), b[i]->sprite());
}

}  // namespace

namespace {

TEST_F(GameTemplatesTest, AnotherMissionLetsGoOfTheFieldsAndPicturesOnlyOtherMissionsAndLanguagesShow) {
  const std::vector<std::string> paths = {"UI/Bg/1", "UI/Bg/2", GameTemplates::AlienSpritePath(1, 3),
                                          GameTemplates::AlienSpritePath(2, 3), GameTemplates::AlienSpritePath(3, 15),
                                          "UI/FailText/en", "UI/FailText/rus", "UI/Level/3", "UI/Lottery/group2_2"};
  std::vector<std::shared_ptr<engine::Sprite>> before;
  for (const std::string& path : paths) {
    before.push_back(engine::Resources::LoadSprite(path));
    ASSERT_NE(before.back(), nullptr) << path;
    // Brings each picture's bitmap into memory. The checks of ready() below can tell kept from
    // released pictures only because all of them were loaded first.
    before.back()->sharedBitmap();
  }
  // A screen kept hidden for its next opening shows an old mission's alien.
  engine::GameObject* hidden = engine::GameObject::Create("lottery");
  auto* picture = hidden->AddComponent<engine::Image>();
  picture->SetSprite(before[2]);
  hidden->SetActive(false);
  // Watches the old sprite without keeping it alive, which the last check of the test needs.
  const std::weak_ptr<engine::Sprite> old = before[2];

  ArtRegistry::KeepPicturesFor(2, "rus");
  // The hidden image was moved to the new sprite that the path now leads to, so it no longer holds
  // the old one. The new sprite has no bitmap yet, as nothing has drawn it.
  EXPECT_EQ(picture->sprite(), engine::Resources::LoadSprite(paths[2]));
  EXPECT_FALSE(picture->sprite()->ready());
  // In the order of paths: field 2, the aliens of group 2 and the Russian text stay for mission 2.
  // The level and lottery pictures stay as well, while fields, aliens and texts of other missions
  // and languages go.
  const std::vector<bool> kept = {false, true, false, true, false, false, true, true, true};
  for (size_t i = 0; i < paths.size(); ++i) {
    auto now = engine::Resources::LoadSprite(paths[i]);
    // A released path still loads, but gives a new sprite object, so a differing pointer means
    // that the old one was let go.
    EXPECT_EQ(now == before[i], kept[i]) << paths[i];
    EXPECT_EQ(now->ready(), kept[i]) << paths[i];
  }
  // This list holds the old sprites too and has to be emptied before the weak pointer can expire.
  before.clear();
  EXPECT_TRUE(old.expired());  // nothing holds the old picture any more
}

}  // namespace
