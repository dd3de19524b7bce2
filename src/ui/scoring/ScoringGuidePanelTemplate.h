#pragma once
// "UI/Panel/ScoringGuidePanel": the rating prompt.
//
//   ScoringGuidePanel    ScoringGuidePanelView, over a dim veil
//     panel
//       title            "rate.title"
//       body             "rate.body"
//       stars            _starGroup: star1 .. star5, buttons drawn by their star picture
//       rateBtn          "rate.rate"
//       laterBtn         "rate.later"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class ScoringGuidePanelTemplate {
 public:
  static constexpr const char* kPath = "UI/Panel/ScoringGuidePanel";
  static engine::GameObject* Build(engine::Transform* parent);
};
