#pragma once
// The art of the field in one place: the templates of every alien, prop and effect, the
// alien pictures and the level badges, and the two short-lived effects of eating and
// growing. Lives on the start scene's "Engine" object for the whole run.
//
// Tables of aliens are indexed (group - 1) * 15 + level - 1; props by AlienPropType.

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Math.h"

class AlienManager;
class PlayerManager;

namespace engine {
class GameObject;
class Sprite;
class Transform;
}  // namespace engine

namespace zub {
class Injector;
}

class ResManager : public engine::Component {
 public:
  static constexpr int kLevels = 15;

  void Inject(zub::Injector& in);
  // Fills the tables from the registered templates and sprites; nothing is drawn yet.
  void Awake() override;
  void FillTables();

  // The template path of an alien; throws std::out_of_range for an alien the table lacks.
  const std::string& GetAlienTemplate(int level, int groupID) const;
  // Both create under alienViewPar (at the top of the scene while it is unset) and destroy
  // the effect a second later. Null when the template is missing.
  engine::GameObject* CreateBiteEffect(engine::Vector3 pos, float scale);
  engine::GameObject* CreateLevelUpEffect(engine::Vector3 pos);
  // Null for a kind outside the table.
  engine::GameObject* CreateProp(int type);
  std::shared_ptr<engine::Sprite> GetAlienSprite(int groupId, int level) const;
  std::shared_ptr<engine::Sprite> GetLevelSprite(int level) const;

  engine::Transform* GetAlienViewPar() const;
  void SetAlienViewPar(engine::Transform* parent);

  std::vector<std::string> aliens;
  engine::Ref<engine::Transform> alienViewPar;
  std::string levelUpTemplate;
  std::string biteTemplate;
  std::vector<std::string> propTemplates;
  // Sprite paths, looked up when asked for: a mission's pictures are let go when another is
  // played, and made again if it comes back.
  std::vector<std::string> alienSprits;
  std::vector<std::shared_ptr<engine::Sprite>> levelSprites;

  std::shared_ptr<AlienManager> alienManager;
  std::shared_ptr<PlayerManager> playerManager;

 private:
  // effectScale of the player's current alien; 1 when it cannot be read.
  float CurrentEffectScale() const;
};
