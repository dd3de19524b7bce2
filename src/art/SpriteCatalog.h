#pragma once
// Every sprite of the game by resource path, each drawn on first request and kept for the
// run. The table in SpriteCatalog.cpp is the one list of names; aliens live in AlienArt.
//
// Paths:
//   "UI/Level/1" .. "UI/Level/16"            level badges
//   "UI/Bg/1" .. "UI/Bg/3"                   field backgrounds, one colour world per group
//   "UI/FailText/<locale>"                   revive titles (en, rus, prot, span, thai, indon, mela, vietn, turk)
//   "UI/Prop/big|boom|exp|levelup", "UI/Prop/ad"       prop bubbles by AlienPropType name, the ad badge
//   "UI/Button/green|blue|orange|grey", "UI/Kit/panel"  buttons, panel background
//   "UI/Toggle/on|off", "UI/Heart/full|empty", "UI/Star/full|grey"
//   "UI/Icon/settings|sound|vibration|language|home|play|pause|close|back|danger"
//   "UI/Finger"                              the tutorial hand
//   "UI/Danger/ring", "UI/Danger/badge"      the danger cue of aliens the avatar cannot eat
//   "UI/Lottery/group{g}_1", "UI/Lottery/group{g}_2" for g = 1..3   reel symbols
//   "UI/Exp/frame", "UI/Exp/fill"            experience bar
//   "UI/White/circle", "UI/White/rect"       plain white shapes for tinting
//   "Effect/Bite/particle", "Effect/Bite/ring", "Effect/LevelUp/ring", "Effect/LevelUp/sparkle"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/Bitmap.h"

namespace art {

class SpriteCatalog {
 public:
  // All paths in table order.
  static const std::vector<std::string>& Paths();
  static bool Has(std::string_view path);
  // The sprite, or nullptr for a path that is not in the table. Drawn once and kept (the
  // gallery, tools). Safe from any thread.
  static std::shared_ptr<const engine::Bitmap> Get(std::string_view path);
  // Drawn afresh and not kept, for a caller that keeps (or shrinks) it itself.
  static std::shared_ptr<const engine::Bitmap> Draw(std::string_view path);
};

}  // namespace art
