#pragma once
// The object templates of the field: aliens, props and the two effects, registered with
// engine::Resources as builders. Builders draw nothing until an object is first made, so
// registering costs nothing at start-up.
//
// Alien "Alien/<group>/<level>" (1..3, 1..15), root "Alien<group>_<level>":
//   root           Collider2D (circle over the body, kinematic, trigger) and the place for
//                  the gameplay's AlienView (added by the code that spawns or builds the actor)
//   ├ "lvl"        first child: the level number (Text, bold). Being first, it is the child
//   │              the actor turns back when it mirrors the root, so it always reads left to right.
//   └ "skeleton"   SkeletonAnimation and its part Images
// Props "BigProp", "ClearProp", "DoubleProp", "LevelProp", roots named "<name>(Clone)":
//   root
//   └ "bg"         tag "Prop", Collider2D (kinematic, trigger); the object that bobs
//     └ "prop"     the bubble picture
//       └ "ad"     the ad badge (renamed to the ad type and shown by the prop spawner)
// Effects "Effect/Bite" (a chomp ring and a burst of particles) and "Effect/LevelUp" (a
// rising golden ring with sparkles) play for a second and then destroy themselves.
//
// Alien pictures for the HUD are registered as sprites "UI/Alien/<group>/<level>".

#include <string>

class GameTemplates {
 public:
  static constexpr const char* kBiteEffect = "Effect/Bite";
  static constexpr const char* kLevelUpEffect = "Effect/LevelUp";
  static constexpr float kEffectSeconds = 1.0f;
  static constexpr int kAlienPicturePx = 256;

  // Alien pictures are drawn `artScale` times their size in units (the window's scale).
  static void RegisterAll(float artScale = 1);

  static std::string AlienTemplatePath(int group, int level);
  static std::string AlienSpritePath(int group, int level);
  // By AlienPropType: 0 big, 1 boom, 2 exp, 3 levelup; empty outside 0..3.
  static std::string PropTemplatePath(int propType);
  static constexpr int kPropTypes = 4;
};
