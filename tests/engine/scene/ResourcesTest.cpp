#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/resources/Resources.h"

using namespace engine;

namespace {

TEST(ResourcesTest, AForgottenSpriteIsMadeAgainWhileItsOldHoldersKeepTheirPicture) {
  Engine engine;
  int drawn = 0;
  Resources::RegisterSprite("field", Sprite::Source([&drawn] {
                              ++drawn;
                              return std::make_shared<const Bitmap>(Bitmap{8, 4, std::vector<uint32_t>(32, 0xff0000ffu)});
                            }));
  Resources::RegisterSprite("kit", [] { return Bitmap{2, 2, std::vector<uint32_t>(4)}; });
  Resources::RegisterSprite("icon", std::make_shared<Sprite>("icon", Bitmap{1, 1, {7u}}, Vector2{0, 1}));
  Resources::RegisterSprite("unseen", [] { return Bitmap{2, 2, std::vector<uint32_t>(4)}; });

  std::shared_ptr<Sprite> shown = Resources::LoadSprite("field");
  const auto picture = shown->sharedBitmap();
  auto kit = Resources::LoadSprite("kit");
  kit->sharedBitmap();
  auto icon = Resources::LoadSprite("icon");
  auto unseen = Resources::LoadSprite("unseen");
  EXPECT_EQ(Resources::SpritesUse().drawn, 3u);

  // Every sprite is picked: only those drawn from a source have a picture to let go.
  const auto letGo = Resources::Forget([](std::string_view) { return true; });
  ASSERT_EQ(letGo.size(), 2u);
  EXPECT_EQ(letGo[0], shown);  // in path order
  EXPECT_EQ(letGo[1], kit);
  EXPECT_EQ(Resources::SpritesUse().drawn, 1u);  // the ready-made one
  EXPECT_EQ(Resources::LoadSprite("icon"), icon);
  EXPECT_EQ(Resources::LoadSprite("unseen"), unseen);

  // The field on screen still draws the picture it has; the next one asking gets it made again.
  EXPECT_EQ(shown->sharedBitmap(), picture);
  auto again = Resources::LoadSprite("field");
  ASSERT_NE(again, shown);
  EXPECT_EQ(again->name(), "field");
  EXPECT_FALSE(again->ready());
  EXPECT_EQ(drawn, 1);
  EXPECT_EQ(again->bitmap().width, 8);
  EXPECT_EQ(again->bitmap().pixels, picture->pixels);
  EXPECT_EQ(drawn, 2);
  EXPECT_EQ(Resources::LoadSprite("kit")->bitmap().width, 2);

  // Only the sprites picked go, and a sprite registered ready-made again is never made over.
  EXPECT_EQ(Resources::Forget([](std::string_view path) { return path == "kit"; }).size(), 1u);
  EXPECT_TRUE(Resources::LoadSprite("field")->ready());
  Resources::RegisterSprite("field", std::make_shared<Sprite>("field", Bitmap{1, 1, {1u}}));
  EXPECT_TRUE(Resources::Forget([](std::string_view) { return true; }).empty());
  EXPECT_EQ(Resources::LoadSprite("field")->bitmap().pixels, std::vector<uint32_t>{1u});
}

}  // namespace
