/*
 * Ties each sprite path to a function that draws it, and draws nothing until a sprite is asked
 * for. BuildTable lists the pairs once, and Catalog adds an index by path and a slot for each
 * finished bitmap. Get draws a sprite on its first request and then shares the stored bitmap,
 * while Draw makes a new one on each call and stores nothing. All of them work on the one Catalog
 * that TheCatalog builds on first use, and its table does not change afterwards.
 */
#include "art/SpriteCatalog.h"

#include <functional>
#include <map>
#include <mutex>

#include "art/BackgroundArt.h"
#include "art/BadgeArt.h"
#include "art/DangerArt.h"
#include "art/PropArt.h"
#include "art/UiKitArt.h"

namespace art {
namespace {

using Generator = std::function<engine::Bitmap()>;

// The generator takes no arguments: whatever the art function needs is already captured in it.
struct Entry {
  std::string path;
  Generator make;
};

// The order here is the order of Paths(), and so of the gallery sheet. Each path must be unique,
// since the index keeps only the first of two equal ones while both would still be listed.
std::vector<Entry> BuildTable() {
  std::vector<Entry> t;
  for (int level = 1; level <= 16; ++level) {
    // Captured by value because the generators run long after the loop variable is gone; the loops
    // below do the same.
    t.push_back({"UI/Level/" + std::to_string(level), [level] { return BadgeArt::Level(level); }});
  }
  for (int group = 1; group <= 3; ++group) {
    t.push_back({"UI/Bg/" + std::to_string(group), [group] { return BackgroundArt::Field(group); }});
  }
  for (const char* locale : {"en", "rus", "prot", "span", "thai", "indon", "mela", "vietn", "turk"}) {
    const std::string name = locale;
    t.push_back({"UI/FailText/" + name, [name] { return BadgeArt::ReviveTitle(name); }});
  }
  // These names must be ones that PropArt::Bubble accepts; a wrong one goes unnoticed here and
  // throws std::out_of_range when the sprite is first drawn.
  for (const char* kind : {"big", "boom", "exp", "levelup"}) {
    const std::string name = kind;
    t.push_back({"UI/Prop/" + name, [name] { return PropArt::Bubble(name); }});
  }
  t.push_back({"UI/Prop/ad", [] { return PropArt::AdBadge(); }});
  for (const char* colour : {"green", "blue", "orange", "grey"}) {
    const std::string name = colour;
    t.push_back({"UI/Button/" + name, [name] { return UiKitArt::Button(name); }});
  }
  t.push_back({"UI/Kit/panel", [] { return UiKitArt::Panel(); }});
  t.push_back({"UI/Toggle/on", [] { return UiKitArt::Toggle(true); }});
  t.push_back({"UI/Toggle/off", [] { return UiKitArt::Toggle(false); }});
  t.push_back({"UI/Heart/full", [] { return UiKitArt::Heart(true); }});
  t.push_back({"UI/Heart/empty", [] { return UiKitArt::Heart(false); }});
  t.push_back({"UI/Star/full", [] { return UiKitArt::Star(true); }});
  t.push_back({"UI/Star/grey", [] { return UiKitArt::Star(false); }});
  for (const char* icon :
       {"settings", "sound", "vibration", "language", "home", "play", "pause", "close", "back", "danger"}) {
    const std::string name = icon;
    t.push_back({"UI/Icon/" + name, [name] { return UiKitArt::Icon(name); }});
  }
  t.push_back({"UI/Finger", [] { return UiKitArt::Finger(); }});
  t.push_back({"UI/Danger/ring", [] { return DangerArt::Ring(); }});
  t.push_back({"UI/Danger/badge", [] { return DangerArt::Badge(); }});
  for (int group = 1; group <= 3; ++group) {
    for (int index = 1; index <= 2; ++index) {
      // Gives "UI/Lottery/group1_1" up to "UI/Lottery/group3_2".
      t.push_back({"UI/Lottery/group" + std::to_string(group) + "_" + std::to_string(index),
                   [group, index] { return UiKitArt::ReelSymbol(group, index); }});
    }
  }
  t.push_back({"UI/Exp/frame", [] { return UiKitArt::ExpFrame(); }});
  t.push_back({"UI/Exp/fill", [] { return UiKitArt::ExpFill(); }});
  t.push_back({"UI/White/circle", [] { return UiKitArt::WhiteCircle(); }});
  t.push_back({"UI/White/rect", [] { return UiKitArt::WhiteRect(); }});
  t.push_back({"Effect/Bite/particle", [] { return PropArt::BiteParticle(); }});
  t.push_back({"Effect/Bite/ring", [] { return PropArt::ChompRing(); }});
  t.push_back({"Effect/LevelUp/ring", [] { return PropArt::LevelUpRing(); }});
  t.push_back({"Effect/LevelUp/sparkle", [] { return PropArt::Sparkle(); }});
  t.push_back({"Effect/Avatar/halo", [] { return PropArt::AvatarHalo(); }});
  return t;
}

// One position i means the same sprite in table, once and drawn. Members are initialised in the
// order they are declared, so table must stay ahead of the two that take their size from it.
struct Catalog {
  std::vector<Entry> table = BuildTable();
  // The transparent comparison lets a string_view be looked up without building a string.
  std::map<std::string, size_t, std::less<>> index;
  std::vector<std::string> paths;
  // One drawing per sprite, however many threads ask; different sprites draw side by side.
  std::unique_ptr<std::once_flag[]> once = std::make_unique<std::once_flag[]>(table.size());
  // A slot is null until its sprite is drawn. The vector is never resized, so threads can fill
  // different slots at the same time.
  std::vector<std::shared_ptr<const engine::Bitmap>> drawn =
      std::vector<std::shared_ptr<const engine::Bitmap>>(table.size());

  Catalog() {
    for (size_t i = 0; i < table.size(); ++i) {
      index.emplace(table[i].path, i);
      paths.push_back(table[i].path);
    }
  }
};

// A local static is built by the first caller while any others wait, so no setup call is needed
// before the catalogue is used.
Catalog& TheCatalog() {
  static Catalog catalog;
  return catalog;
}

}  // namespace

const std::vector<std::string>& SpriteCatalog::Paths() { return TheCatalog().paths; }

bool SpriteCatalog::Has(std::string_view path) { return TheCatalog().index.count(path) > 0; }

// Returns null for an unknown path. Threads that ask for the same undrawn sprite wait for the
// first to finish and then share its bitmap. If the generator throws, the exception reaches the
// caller and the flag stays unset, so the next call tries again.
std::shared_ptr<const engine::Bitmap> SpriteCatalog::Get(std::string_view path) {
  Catalog& catalog = TheCatalog();
  auto it = catalog.index.find(path);
  if (it == catalog.index.end()) return nullptr;
  const size_t i = it->second;
  std::call_once(catalog.once[i],
                 [&] { catalog.drawn[i] = std::make_shared<const engine::Bitmap>(catalog.table[i].make()); });
  return catalog.drawn[i];
}

// Leaves the flags and slots alone, so the caller is the sole owner and the memory is freed when
// it lets go. The cost is a full drawing on each call, even if Get already holds the same sprite.
// Unknown paths give null here too.
std::shared_ptr<const engine::Bitmap> SpriteCatalog::Draw(std::string_view path) {
  Catalog& catalog = TheCatalog();
  auto it = catalog.index.find(path);
  if (it == catalog.index.end()) return nullptr;
  return std::make_shared<const engine::Bitmap>(catalog.table[it->second].make());
}

}  // namespace art
