#include "app/ArtRegistry.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

#include "art/AlienArt.h"
#include "art/SpriteCatalog.h"
#include "engine/render/Resample.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/GameTemplates.h"
#include "ui/groupselect/AlienGroupSelectViewTemplate.h"

namespace {

// The art drawn in design units, made the size the window shows it (standing for its size
// in units), so it takes the memory the window needs and is drawn texel for texel.
std::shared_ptr<const engine::Bitmap> Shrunk(std::shared_ptr<const engine::Bitmap> full, float scale) {
  if (!full || full->Empty() || scale >= 0.999f) return full;
  const int w = std::max(1, static_cast<int>(std::lround(full->width * scale)));
  const int h = std::max(1, static_cast<int>(std::lround(full->height * scale)));
  engine::Bitmap shrunk{
      w, h, engine::Resample::Premultiplied(full->pixels.data(), full->width, full->height, full->width, w, h)};
  shrunk.logicalWidth = full->shownWidth();
  shrunk.logicalHeight = full->shownHeight();
  return std::make_shared<const engine::Bitmap>(std::move(shrunk));
}

}  // namespace

float ArtRegistry::ArtScale() {
  const engine::Vector2 screen = engine::Canvas::screenSize();
  const float fit = std::min(screen.x / engine::Canvas::kDesignWidth, screen.y / engine::Canvas::kDesignHeight);
  return std::clamp(fit, 0.25f, 1.0f);
}

void ArtRegistry::RegisterAll() {
  const float scale = ArtScale();
  for (const auto& path : art::SpriteCatalog::Paths()) {
    engine::Resources::RegisterSprite(
        path, engine::Sprite::Source([path, scale] { return Shrunk(art::SpriteCatalog::Draw(path), scale); }));
  }
  GameTemplates::RegisterAll(scale);
}

std::vector<std::shared_ptr<engine::Sprite>> ArtRegistry::WarmupSprites(int group, const std::string& locale) {
  std::vector<std::shared_ptr<engine::Sprite>> sprites;
  auto add = [&sprites](const std::string& path) {
    if (auto found = engine::Resources::LoadSprite(path)) sprites.push_back(std::move(found));
  };
  for (const auto& path : art::SpriteCatalog::Paths()) {
    // Other groups' fields and other languages' titles wait until they are asked for.
    if (path.rfind("UI/Bg/", 0) == 0 || path.rfind("UI/FailText/", 0) == 0) continue;
    add(path);
  }
  add("UI/Bg/" + std::to_string(group));
  add("UI/FailText/" + locale);
  // The lottery shows every level's picture.
  for (int level = 1; level <= art::AlienArt::kLevels; ++level) add(GameTemplates::AlienSpritePath(group, level));
  return sprites;
}

std::vector<std::function<void()>> ArtRegistry::PictureJobs(
    const std::vector<std::shared_ptr<engine::Sprite>>& sprites) {
  std::vector<std::function<void()>> jobs;
  // The sprites are looked up by the caller, on the main thread; the worker only makes their pictures.
  for (const auto& sprite : sprites) jobs.push_back([sprite] { sprite->sharedBitmap(); });
  return jobs;
}

std::vector<std::function<void()>> ArtRegistry::WarmupJobs(int group, const std::string& locale) {
  std::vector<std::function<void()>> jobs = PictureJobs(WarmupSprites(group, locale));
  // The field meets the first levels' aliens first.
  for (int level = 1; level <= kRigsAhead; ++level) {
    jobs.push_back([group, level] { art::AlienArt::Prepare(group, level); });
  }
  for (int other = 1; other <= art::AlienArt::kGroups; ++other) {
    if (other == group) continue;
    jobs.push_back([other] { art::AlienArt::Prepare(other, AlienGroupSelectViewTemplate::kCardAlienLevel); });
  }
  return jobs;
}

std::vector<std::function<void()>> ArtRegistry::RigsAround(int group, int level) {
  std::vector<std::function<void()>> jobs;
  for (int l = std::max(1, level); l <= std::min(art::AlienArt::kLevels, level + kRigsAhead); ++l) {
    jobs.push_back([group, l] { art::AlienArt::Prepare(group, l); });
  }
  return jobs;
}

std::vector<std::function<void()>> ArtRegistry::GroupRigs(int group) {
  std::vector<std::function<void()>> jobs;
  for (int level = 1; level <= art::AlienArt::kLevels; ++level) {
    jobs.push_back([group, level] { art::AlienArt::Prepare(group, level); });
  }
  return jobs;
}

void ArtRegistry::KeepRigsFor(int group) {
  art::AlienArt::KeepOnly(
      [group](int g, int level) { return g == group || level == AlienGroupSelectViewTemplate::kCardAlienLevel; });
}

void ArtRegistry::KeepPicturesFor(int group, const std::string& locale) {
  std::set<std::string, std::less<>> others;
  for (int other = 1; other <= art::AlienArt::kGroups; ++other) {
    if (other == group) continue;
    others.insert("UI/Bg/" + std::to_string(other));
    for (int level = 1; level <= art::AlienArt::kLevels; ++level) others.insert(GameTemplates::AlienSpritePath(other, level));
  }
  const std::string title = "UI/FailText/" + locale;
  const std::vector<std::shared_ptr<engine::Sprite>> letGo = engine::Resources::Forget([&](std::string_view path) {
    return others.count(path) > 0 || (path.rfind("UI/FailText/", 0) == 0 && path != title);
  });
  if (letGo.empty()) return;
  // Screens kept for their next opening (the lottery shows every mission's aliens, only the
  // current one's in view) would hold on to the old pictures: they get the sprites not yet made.
  std::set<const engine::Sprite*> old;
  for (const auto& sprite : letGo) old.insert(sprite.get());
  engine::Scene* scene = engine::Scene::Current();
  if (!scene) return;
  for (engine::Transform* root : scene->roots()) {
    for (engine::Image* image : root->gameObject().GetComponentsInChildren<engine::Image>(true)) {
      if (image->sprite() && old.count(image->sprite().get())) {
        image->SetSprite(engine::Resources::LoadSprite(image->sprite()->name()));
      }
    }
  }
}
