#pragma once
// The tick host of the batching channel: one TickProcessor at 10 virtual frames per second,
// driven every frame (not by the physics step).

#include <memory>

#include "runtime/ITickProcessor.h"
#include "runtime/MonoSingleton.h"
#include "runtime/TickProcessor.h"

class OpOnUpdateHttpServiceView : public commons::MonoSingleton<OpOnUpdateHttpServiceView>, public ITickProcessor {
 public:
  static constexpr float kTickSeconds = 0.1f;

  // The registered host of the engine in use, never creating one (for code that is going
  // away).
  static OpOnUpdateHttpServiceView* Registered();

  void Add(TickHandler handler) override;
  void Remove(TickHandler handler) override;
  TickProcessor* processor() const { return _processor.get(); }

  void Initialize() override;
  void Destroy() override;
  void Update() override;

 private:
  std::unique_ptr<TickProcessor> _processor;
};
