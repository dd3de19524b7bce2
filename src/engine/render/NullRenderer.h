#pragma once
// Draws nothing: for headless runs. It still gives the canvases their screen size and,
// when asked, builds the frame's draw list so tests can see what would be shown.

#include "engine/Engine.h"
#include "engine/render/DrawList.h"

namespace engine {

class NullRenderer : public IRenderer {
 public:
  NullRenderer(int width = 450, int height = 800, bool buildDrawList = false);

  bool PumpEvents() override { return true; }
  void Render(Scene& scene) override;
  bool SaveScreenshot(const std::string& path) override;
  int width() const override { return _width; }
  int height() const override { return _height; }

  void SetBuildDrawList(bool on) { _buildDrawList = on; }
  // The last frame's draw list (empty unless building is on).
  const DrawList& drawList() const { return _drawList; }
  int framesRendered() const { return _frames; }

 private:
  int _width, _height;
  bool _buildDrawList;
  DrawList _drawList;
  int _frames = 0;
};

}  // namespace engine
