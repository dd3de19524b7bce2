#pragma once
// Resources by path without extension: text files from the assets folder, sprites and
// object templates registered in code (the art is procedural, so a "prefab" is a
// builder function that constructs the object tree with the names the game looks up).
// Each engine has its own (the one in use on this thread, see engine/Engine.h): a run
// registers what it uses, and sprites keep the pixels and textures of that run alone.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/Sprite.h"

namespace engine {

class GameObject;
class Transform;

class Resources {
 public:
  using TemplateBuilder = std::function<GameObject*(Transform* parent)>;

  static void SetAssetsDir(std::string dir);
  static const std::string& AssetsDir();

  // "Config/AppMulti" reads <assets>/Config/AppMulti.json (or .txt, or no extension).
  // Empty when no such file exists; the path tried is in LastTextPath().
  static std::optional<std::string> LoadText(std::string_view path);
  static const std::string& LastTextPath();
  static std::string ResolveTextPath(std::string_view path);

  static void RegisterSprite(const std::string& path, std::shared_ptr<Sprite> sprite);
  static void RegisterSprite(const std::string& path, std::function<Bitmap()> generator);
  static void RegisterSprite(const std::string& path, Sprite::Source source);
  static std::shared_ptr<Sprite> LoadSprite(std::string_view path);
  // Lets go of the pictures made for the sprites `which` picks: each path gets a sprite not yet
  // drawn, made again from the same source when next asked for. Whoever still holds the old
  // sprite keeps its picture until it lets go. Sprites registered ready-made stay. Returns the
  // sprites let go, for the caller to point their holders at the new ones.
  static std::vector<std::shared_ptr<Sprite>> Forget(const std::function<bool(std::string_view path)>& which);
  static std::vector<std::string> SpritePaths();
  // How many registered sprites have their picture made, and its bytes.
  struct SpriteUse {
    size_t registered = 0, drawn = 0, bytes = 0;
  };
  static SpriteUse SpritesUse();

  static void RegisterTemplate(const std::string& path, TemplateBuilder builder);
  static bool HasTemplate(std::string_view path);
  // Builds the template under `parent`; null (with an error line) for an unknown path.
  static GameObject* Instantiate(std::string_view path, Transform* parent = nullptr);
  static std::vector<std::string> TemplatePaths();

  static void Clear();
};

}  // namespace engine
