/*
 * Fills tables of template paths and sprites once at Awake, then serves lookups and creates props
 * and effects from them. The lookups check their arguments against the table sizes, so before the
 * tables are filled they refuse every request. Alien pictures are held as paths and loaded per
 * request, while level badges are loaded with the tables. Created objects go under the shared
 * parent, and the level-up effect takes its size from the player's current alien.
 */
#include "game/ResManager.h"

#include <fmt/format.h>

#include <optional>
#include <stdexcept>

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "game/AlienManager.h"
#include "game/GameTemplates.h"
#include "player/PlayerManager.h"
#include "zub/InjectionBinder.h"

namespace {
constexpr int kGroups = 3;
// One more than kLevels, so GetLevelSprite accepts level 16 while the alien lookups stop at 15.
constexpr int kLevelBadges = 16;
}  // namespace

void ResManager::Inject(zub::Injector& in) {
  alienManager = in.Get<AlienManager>();
  playerManager = in.Get<PlayerManager>();
}

void ResManager::Awake() { FillTables(); }

void ResManager::FillTables() {
  // Each table is cleared before it is filled, so a repeated call rebuilds it instead of appending
  // duplicates.
  aliens.clear();
  alienSprits.clear();
  // The group loop must stay outside the level loop, because the index formula in the lookups
  // expects all levels of a group side by side.
  for (int group = 1; group <= kGroups; ++group) {
    for (int level = 1; level <= kLevels; ++level) {
      aliens.push_back(GameTemplates::AlienTemplatePath(group, level));
      alienSprits.push_back(GameTemplates::AlienSpritePath(group, level));
    }
  }
  propTemplates.clear();
  for (int type = 0; type < GameTemplates::kPropTypes; ++type) {
    propTemplates.push_back(GameTemplates::PropTemplatePath(type));
  }
  levelSprites.clear();
  for (int level = 1; level <= kLevelBadges; ++level) {
    levelSprites.push_back(engine::Resources::LoadSprite("UI/Level/" + std::to_string(level)));
  }
  biteTemplate = GameTemplates::kBiteEffect;
  levelUpTemplate = GameTemplates::kLevelUpEffect;
}

const std::string& ResManager::GetAlienTemplate(int level, int groupID) const {
  const long index = static_cast<long>(groupID - 1) * kLevels + level - 1;
  // Group 2, level 3 gives 1 * 15 + 3 - 1 = 17, and the last entry, group 3, level 15, is 44. The
  // level needs its own check because group 1, level 16 gives 15, which is a valid index but
  // belongs to group 2, level 1.
  if (level < 1 || level > kLevels || index < 0 || index >= static_cast<long>(aliens.size())) {
    throw std::out_of_range(fmt::format("[Resmanager] no alien template for groupId:{0}, level:{1}", groupID, level));
  }
  return aliens[static_cast<size_t>(index)];
}

engine::Transform* ResManager::GetAlienViewPar() const { return alienViewPar.get(); }

void ResManager::SetAlienViewPar(engine::Transform* parent) {
  alienViewPar =
      parent ? engine::Ref<engine::Transform>(parent->gameObject().handle(), parent) : engine::Ref<engine::Transform>();
}

engine::GameObject* ResManager::CreateBiteEffect(engine::Vector3 pos, float scale) {
  engine::GameObject* effect = engine::Resources::Instantiate(biteTemplate, GetAlienViewPar());
  if (!effect) return nullptr;
  effect->transform().SetPosition(pos);
  // A scale of 0 means the effect keeps the size of its template.
  if (scale != 0) effect->transform().SetLocalScale(scale);
  engine::GameObject::Destroy(effect, GameTemplates::kEffectSeconds);
  return effect;
}

engine::GameObject* ResManager::CreateLevelUpEffect(engine::Vector3 pos) {
  engine::GameObject* effect = engine::Resources::Instantiate(levelUpTemplate, GetAlienViewPar());
  if (!effect) return nullptr;
  effect->transform().SetPosition(pos);
  const float s = CurrentEffectScale();
  effect->transform().SetLocalScale(s);
  engine::Log::Info(fmt::format("[ResManager] level up effect scale: {0}", s));
  engine::GameObject::Destroy(effect, GameTemplates::kEffectSeconds);
  return effect;
}

// Falls back to 1 when a manager or the alien definition is missing, so the level-up effect is
// still shown.
float ResManager::CurrentEffectScale() const {
  if (!playerManager || !alienManager) return 1;
  const int level = playerManager->GetCurrentPlayer().level();
  const std::optional<AlienDef> def = alienManager->GetAlien(level).alienDef;
  if (!def) {
    engine::Log::Error(fmt::format("[ResManager] no alien definition for the player's level {0}", level));
    return 1;
  }
  return def->effectScale;
}

engine::GameObject* ResManager::CreateProp(int type) {
  // The cast from AlienPropType is not checked by the caller, so a type outside the table is
  // refused here.
  if (type < 0 || type >= static_cast<int>(propTemplates.size())) return nullptr;
  engine::GameObject* prop =
      engine::Resources::Instantiate(propTemplates[static_cast<size_t>(type)], GetAlienViewPar());
  if (prop) prop->transform().SetLocalScale(1);
  return prop;
}

std::shared_ptr<engine::Sprite> ResManager::GetAlienSprite(int groupId, int level) const {
  const long index = static_cast<long>(groupId - 1) * kLevels + level - 1;
  // A level outside 1..15 would borrow a neighbouring group's picture, so it is refused too.
  if (index < 0 || level < 1 || level > kLevels || index >= static_cast<long>(alienSprits.size())) {
    // Unlike GetAlienTemplate, a bad request is logged and answered with null instead of an
    // exception.
    engine::Log::Error(fmt::format("[Resmanager] can not get alien sprite by: groupId;{0}, level:{1}", groupId, level));
    return nullptr;
  }
  return engine::Resources::LoadSprite(alienSprits[static_cast<size_t>(index)]);
}

std::shared_ptr<engine::Sprite> ResManager::GetLevelSprite(int level) const {
  if (level < 1 || level > static_cast<int>(levelSprites.size())) {
    engine::Log::Error(fmt::format("[Resmanager] can not get level sprite by: level;{0}", level));
    return nullptr;
  }
  return levelSprites[static_cast<size_t>(level - 1)];
}
