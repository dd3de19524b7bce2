/*
 * Feeds one hash in a fixed order, player and field first, then the avatar, then the open screens,
 * and reads its value at the end. Changing what is added, or the order, changes the digests, so
 * older recordings no longer match.
 */
#include "app/StateDigest.h"

#include <fmt/format.h>

#include <cmath>

#include "app/SceneSearch.h"
#include "app/StartScene.h"
#include "engine/scene/GameObject.h"
#include "game/GameStateHash.h"
#include "game/GameView.h"
#include "game/MouseActionController.h"
#include "player/PlayerManager.h"
#include "zub/Context.h"
#include "zub/ContextLocator.h"

uint64_t StateDigest::Current() {
  GameStateHash hash;
  if (zub::Context::Root()) {
    hash.AddPlayer(ContextLocator::GetInstance<PlayerManager>()->GetCurrentPlayer());
    hash.AddField(SceneSearch::First<GameView>());
  }
  const MouseActionController* controller = SceneSearch::First<MouseActionController>();
  const engine::Transform* avatar = controller ? controller->avatarTransform() : nullptr;
  // Added even without an avatar, so that no avatar differs from one standing at (0, 0).
  hash.Add(avatar ? 1 : 0);
  if (avatar) {
    // Rounded to whole units: 11.6 and 12.4 both add 12, so tiny drifts rarely count.
    hash.Add(std::lround(avatar->position().x));
    hash.Add(std::lround(avatar->position().y));
  }
  if (engine::GameObject* canvas = engine::GameObject::Find(StartScene::kCanvasName)) {
    if (engine::Transform* root = canvas->transform().Find(StartScene::kPopupRootName)) {
      for (engine::Transform* screen : root->children()) {
        if (screen->gameObject().activeSelf()) hash.Add(screen->gameObject().name());
      }
    }
  }
  return hash.value();
}

std::string StateDigest::ToHex(uint64_t digest) { return fmt::format("{:016x}", digest); }
