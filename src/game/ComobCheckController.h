#pragma once
// Counts the aliens eaten in quick succession. Each eating opens (or extends) a window of
// checkDelay seconds; the running count is announced with ShowComobEffect, and the end of
// the combo with HideComobEffect once a window passes without a new eating. Engine time keeps
// running during the game's pause, so a combo open at a pause ends while paused.

#include <cstdint>
#include <memory>

#include "engine/scene/Component.h"

namespace zub {
class IEventDispatcher;
class Injector;
}  // namespace zub

class ComobCheckController : public engine::Component {
 public:
  void Inject(zub::Injector& in);

  // Called for every eaten alien (the bomb's aliens do not count).
  void StartComobCheck();
  void HideComobEffect();
  // Ends the combo silently.
  void StopComobCheck();

  void Update() override;

  std::shared_ptr<zub::IEventDispatcher> dispatcher;

  bool startCheck = false;
  float checkDelay = 3;
  // Engine time at which the open window closes.
  float finishCheckTime = 0;
  int32_t minComobCount = 1;
  int32_t comobCount = 0;
};
