#pragma once
// "UI/Panel/LotteryView": the lottery over the freshly opened field.
//
//   LotteryView            AlienLotteryView, over a dim veil
//     panel
//       title              "lottery.title"
//       hint               "lottery.hint"
//       alienGroup         alienGroupTrans (masked): "group1" .. "group3", one strip of aliens each
//       machine
//         left/center/right   the reels (masked); first child "refer" with the symbol strips
//                             "group1_1" .. "group3_2", two per group
//         payline            the gold bars around the winning row
//       result             "lottery.result", shown when the reels have stopped
//       drawBtn            "lottery.spin"
//     passBtn              "lottery.pass"
//
// Each group's two symbol strips stack into one column of its aliens of levels 3 to 6,
// placed so that the view's stopping positions centre the drawn level on the payline.

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class AlienLotteryViewTemplate {
 public:
  static constexpr const char* kPath = "UI/Panel/LotteryView";
  static engine::GameObject* Build(engine::Transform* parent);
};
