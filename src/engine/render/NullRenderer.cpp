/*
 * Runs frames without a display: each is counted and either built into a draw list or only laid
 * out, while screenshots report failure.
 */
#include "engine/render/NullRenderer.h"

#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"

namespace engine {

NullRenderer::NullRenderer(int width, int height, bool buildDrawList)
    : _width(width), _height(height), _buildDrawList(buildDrawList) {}

void NullRenderer::Render(Scene& scene) {
  ++_frames;
  Canvas::SetScreenSize(_width, _height);
  if (_buildDrawList) {
    _drawList.Build(scene);
  } else {
    // Leaves the draw list untouched, so one built before building was switched off remains.
    Canvas::ApplyAllLayouts(scene);
  }
}

bool NullRenderer::SaveScreenshot(const std::string& path) {
  Log::Warning("[Renderer] no screenshot without a display renderer: " + path);
  return false;
}

}  // namespace engine
