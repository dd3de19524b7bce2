/*
 * Keeps sprites, their sources and template builders by path in one store held by the services,
 * and reads text files below the assets folder. A sprite registered with a source can be
 * forgotten: its entry is replaced by a fresh sprite that can be drawn again from that source. One
 * registered ready made has no source and stays as it is.
 */
#include "engine/resources/Resources.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <utility>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/services/Services.h"

namespace engine {
namespace {
struct Store {
  std::string assetsDir = "assets";
  std::string lastTextPath;
  std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites;
  // What each sprite registered by its source is made from, to make it again once forgotten.
  std::map<std::string, Sprite::Source, std::less<>> sources;
  std::map<std::string, Resources::TemplateBuilder, std::less<>> templates;
};
Store& S() { return Services::Require("Resources").Get<Store>(); }
}  // namespace

void Resources::SetAssetsDir(std::string dir) { S().assetsDir = std::move(dir); }
const std::string& Resources::AssetsDir() { return S().assetsDir; }
const std::string& Resources::LastTextPath() { return S().lastTextPath; }

// Extensions are appended, not replaced, and tried in order, so "a" finds a.json before a.txt.
// With no match the .json name is returned, which LoadText then fails to open.
std::string Resources::ResolveTextPath(std::string_view path) {
  namespace fs = std::filesystem;
  fs::path base = fs::path(S().assetsDir) / std::string(path);
  for (const char* ext : {".json", ".txt", ""}) {
    fs::path p = base;
    p += ext;
    std::error_code ec;
    if (fs::is_regular_file(p, ec)) return p.string();
  }
  return base.string() + ".json";
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
  std::string file = ResolveTextPath(path);
  // Recorded before opening, so the path is known after a failed load too.
  S().lastTextPath = file;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void Resources::RegisterSprite(const std::string& path, std::shared_ptr<Sprite> sprite) {
  // A source left from an earlier registration would let Forget replace this sprite with the old
  // picture.
  S().sources.erase(path);
  S().sprites[path] = std::move(sprite);
}

void Resources::RegisterSprite(const std::string& path, std::function<Bitmap()> generator) {
  RegisterSprite(path, Sprite::Source([generator = std::move(generator)] {
                   return std::make_shared<const Bitmap>(generator());
                 }));
}

void Resources::RegisterSprite(const std::string& path, Sprite::Source source) {
  // The sprite takes its copy before the source is moved into the map; the other way round it
  // would get an emptied one.
  S().sprites[path] = std::make_shared<Sprite>(path, source);
  S().sources[path] = std::move(source);
}

std::shared_ptr<Sprite> Resources::LoadSprite(std::string_view path) {
  auto it = S().sprites.find(path);
  return it == S().sprites.end() ? nullptr : it->second;
}

// Hands back the replaced sprites, so the caller decides when its hold on them ends; others who
// hold one keep the old object, while later loads get the fresh one.
std::vector<std::shared_ptr<Sprite>> Resources::Forget(const std::function<bool(std::string_view path)>& which) {
  std::vector<std::shared_ptr<Sprite>> forgotten;
  for (auto& [path, sprite] : S().sprites) {
    // One not drawn has nothing to let go (and one a worker is drawing now is left to finish).
    if (!sprite->ready() || !which(path)) continue;
    auto source = S().sources.find(path);
    if (source == S().sources.end()) continue;
    auto fresh = std::make_shared<Sprite>(path, source->second, sprite->pivot());
    fresh->SetTransient(sprite->transient());
    // Swaps the value in place, which leaves the map's iteration valid.
    forgotten.push_back(std::exchange(sprite, std::move(fresh)));
  }
  return forgotten;
}

std::vector<std::string> Resources::SpritePaths() {
  std::vector<std::string> out;
  for (auto& [k, v] : S().sprites) out.push_back(k);
  return out;
}

Resources::SpriteUse Resources::SpritesUse() {
  SpriteUse use;
  use.registered = S().sprites.size();
  for (const auto& [path, sprite] : S().sprites) {
    if (!sprite->ready()) continue;
    ++use.drawn;
    // Counts four bytes a pixel, so a 100 by 50 picture adds 20000.
    use.bytes += sprite->sharedBitmap()->pixels.size() * sizeof(uint32_t);
  }
  return use;
}

void Resources::RegisterTemplate(const std::string& path, TemplateBuilder builder) {
  S().templates[path] = std::move(builder);
}

bool Resources::HasTemplate(std::string_view path) { return S().templates.find(path) != S().templates.end(); }

GameObject* Resources::Instantiate(std::string_view path, Transform* parent) {
  auto it = S().templates.find(path);
  if (it == S().templates.end()) {
    Log::Error("[Resources] no template \"" + std::string(path) + "\"");
    return nullptr;
  }
  return it->second(parent);
}

std::vector<std::string> Resources::TemplatePaths() {
  std::vector<std::string> out;
  for (auto& [k, v] : S().templates) out.push_back(k);
  return out;
}

// The assets folder and the last text path are kept.
void Resources::Clear() {
  S().sprites.clear();
  S().sources.clear();
  S().templates.clear();
}

}  // namespace engine
