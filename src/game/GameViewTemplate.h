#pragma once
// The object template "UI/Panel/GameView": the field screen built in code, with the child
// names and order the game relies on.
//
//   GameView          GameView (stretched over the design area)
//   ├ alienPar        first child: aliens, props and effects; its scale is the field zoom
//   ├ avatarAlien     the avatar root (screen space)
//   │ └ lifeBar       first child: three segments "hp0".."hp2"
//   ├ basePlate       marker at the avatar's level label
//   └ redNotice       full-screen red Image, inactive except during the damage flash

class GameViewTemplate {
 public:
  static constexpr const char* kPath = "UI/Panel/GameView";

  static void Register();
};
