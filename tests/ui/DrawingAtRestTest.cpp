// What the screens cost to draw once they are up: a screen at rest makes no new pictures
// (textures or rasterised texts) frame after frame, only when something on it changes.

#include <gtest/gtest.h>

#include <memory>

#include "core/AppEventType.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "support/TestGame.h"

namespace {

class DrawingAtRestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto renderer = std::make_unique<engine::SdlRenderer>(game.engine().options(), true);
    if (!renderer->ok()) GTEST_SKIP() << "no offscreen renderer";
    _renderer = renderer.get();
    game.engine().SetRenderer(std::move(renderer));
    engine::Canvas::SetScreenSize(_renderer->width(), _renderer->height());
  }
  int MadeOver(int frames) {
    int made = 0;
    for (int i = 0; i < frames; ++i) {
      game.Step();
      made += _renderer->texturesMade();
    }
    return made;
  }
  // Frames that made any picture at all.
  int FramesMakingOver(int frames) {
    int making = 0;
    for (int i = 0; i < frames; ++i) {
      game.Step();
      making += _renderer->texturesMade() > 0;
    }
    return making;
  }

  TestGame game{3};

 private:
  engine::SdlRenderer* _renderer = nullptr;
};

// Its title pulses and its aliens move and bite; only an alien it has not shown before (the
// animation brings in a new one every few seconds) costs pictures.
TEST_F(DrawingAtRestTest, TheStartScreenMakesPicturesOnlyForAliensItHasNotShownYet) {
  MadeOver(4 * 30);
  // An alien coming in for the first time brings its parts in a frame or two; a text redrawn
  // as it pulses, or a copy made again, would be a picture every frame.
  EXPECT_LE(FramesMakingOver(6 * 30), 12);
}

TEST_F(DrawingAtRestTest, ThePausedGameMakesNothing) {
  // The start screen steps aside for the game, as its own button would have it.
  if (engine::GameObject* start = engine::GameObject::Find("Canvas/Root/StartView")) start->SetActive(false);
  game.OpenGame(1);
  game.StartGame(1);
  MadeOver(60);
  game.Dispatch(AppEventType::GamePause);
  MadeOver(60);
  EXPECT_EQ(MadeOver(60), 0);
}

}  // namespace
