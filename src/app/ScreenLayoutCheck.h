#pragma once
// Looks at what the screens draw right now and names what a player would see as broken:
// a text that runs out of its box or off the screen, two texts of one screen whose boxes
// meet, and an image drawn without a picture (a bare grey square). Texts are measured with
// the renderer's own layout, so translations are judged as they are drawn. Labels on the
// field's aliens move with them and are left out, and so are canvases other than the game's
// (an outside service's overlay).
//
// The tour runs it on every screen it visits, and the tests run it in every language.

#include <string>
#include <vector>

namespace engine {
class Scene;
class TextRenderer;
}  // namespace engine

class ScreenLayoutCheck {
 public:
  // Pixels by which a text may pass its box before it counts; rounding of the renderer.
  static constexpr float kTolerance = 1.5f;

  explicit ScreenLayoutCheck(engine::TextRenderer& text) : _text(text) {}

  // One line per problem ("SettingView: ..."), in drawing order; empty when all is well.
  std::vector<std::string> Check(engine::Scene& scene);

 private:
  engine::TextRenderer& _text;
};
