#pragma once
// "UI/Panel/LanguageSelectView": a dimmed full screen with a card of nine language buttons.
//
//   LanguageSelectView     LanguageSelectView
//     dim
//     panel
//       title              "language.title"
//       quitBtn            the close icon in the card's corner
//       yingYuBtn .. tuErQiBtn   one per language, top to bottom, each labelled "lang.<locale>"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class LanguageSelectViewTemplate {
 public:
  static constexpr const char* kPath = "UI/Panel/LanguageSelectView";
  static engine::GameObject* Build(engine::Transform* parent);
};
