#include "app/ArtRegistry.h"

#include "art/SpriteCatalog.h"
#include "engine/resources/Resources.h"
#include "game/GameTemplates.h"

void ArtRegistry::RegisterAll() {
  for (const auto& path : art::SpriteCatalog::Paths()) {
    engine::Resources::RegisterSprite(path, [path] {
      auto bitmap = art::SpriteCatalog::Get(path);
      return bitmap ? *bitmap : engine::Bitmap{};
    });
  }
  GameTemplates::RegisterAll();
}
