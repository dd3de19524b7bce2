#pragma once
// Clips everything below it to its rect (the bounding box on screen when rotated), as
// drawn and as hit by the pointer. The masking object's own graphic still shows unless
// showMaskGraphic is off.

#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"

namespace engine {

class Mask : public Component {
 public:
  bool showMaskGraphic() const { return _showMaskGraphic; }
  void SetShowMaskGraphic(bool on) { _showMaskGraphic = on; }
  // The clip rectangle in screen pixels (y up).
  Rect ScreenClip() const;

 private:
  bool _showMaskGraphic = true;
};

}  // namespace engine
