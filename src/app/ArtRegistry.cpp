#include "app/ArtRegistry.h"

#include "art/AlienArt.h"
#include "art/SpriteCatalog.h"
#include "engine/resources/Resources.h"
#include "game/GameTemplates.h"
#include "ui/groupselect/AlienGroupSelectViewTemplate.h"

void ArtRegistry::RegisterAll() {
  for (const auto& path : art::SpriteCatalog::Paths()) {
    engine::Resources::RegisterSprite(path, engine::Sprite::Source([path] { return art::SpriteCatalog::Get(path); }));
  }
  GameTemplates::RegisterAll();
}

std::vector<std::function<void()>> ArtRegistry::WarmupJobs(int group, const std::string& locale) {
  std::vector<std::function<void()>> jobs;
  auto sprite = [&jobs](const std::string& path) { jobs.push_back([path] { art::SpriteCatalog::Get(path); }); };
  for (const auto& path : art::SpriteCatalog::Paths()) {
    // Other groups' fields and other languages' titles wait until they are asked for.
    if (path.rfind("UI/Bg/", 0) == 0 || path.rfind("UI/FailText/", 0) == 0) continue;
    sprite(path);
  }
  sprite("UI/Bg/" + std::to_string(group));
  sprite("UI/FailText/" + locale);
  for (int level = 1; level <= art::AlienArt::kLevels; ++level) {
    jobs.push_back([group, level] {
      art::AlienArt::Rig(group, level);
      art::AlienArt::Picture(group, level, GameTemplates::kAlienPicturePx);
    });
  }
  for (int other = 1; other <= art::AlienArt::kGroups; ++other) {
    if (other == group) continue;
    jobs.push_back([other] { art::AlienArt::Rig(other, AlienGroupSelectViewTemplate::kCardAlienLevel); });
  }
  return jobs;
}
