#pragma once
// Picks the renderer for a run: headless without screenshots draws nothing; offscreen
// draws into a hidden window that needs no display; otherwise a real window. A window
// that cannot be opened falls back to the null renderer with an error line.

#include <memory>

#include "engine/Engine.h"

namespace engine {

std::unique_ptr<IRenderer> CreateRenderer(const EngineOptions& options, bool offscreen);

}  // namespace engine
