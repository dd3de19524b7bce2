#pragma once
// "UI/Panel/AlienGroupSelectView": the mission choice, three cards down a path.
//
//   AlienGroupSelectView      AlienGroupSelectView
//     title                   "group.title"
//     line2, line3            the path between cards 1-2 and 2-3, drawn once unlocked
//     group1Btn .. group3Btn  MissionSelectItemView; children in this order:
//       alien                 the mission's alien (SkeletonAnimation below it), frozen until chosen
//       label, name           "mission.label" with the number, "mission.<n>"
//       icon                  the group's emblem (MissionSelectItemView.icon)
//       lock                  "group.locked" and "group.unlock", over a locked card
//       selected/marker       the gold frame of the chosen mission
//     confirmBtn              "group.confirm"
//
// Mission n shows the aliens of group n, as the shipped missions are made.

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class AlienGroupSelectViewTemplate {
 public:
  static constexpr const char* kPath = "UI/Panel/AlienGroupSelectView";
  // The level of the alien on each card: grown enough to look the part.
  static constexpr int kCardAlienLevel = 10;
  static engine::GameObject* Build(engine::Transform* parent);
};
