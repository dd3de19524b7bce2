#pragma once
// The shared fixed-step tick host: one TickProcessor driven by every physics step of the
// engine. Reach it through StepTickProcessor::instance().

#include <memory>

#include "runtime/ITickProcessor.h"
#include "runtime/MonoSingleton.h"
#include "runtime/TickProcessor.h"

class StepTickProcessor : public commons::MonoSingleton<StepTickProcessor>, public ITickProcessor {
 public:
  // Throw std::logic_error on a component that never became the instance.
  void Add(TickHandler handler) override;
  void Remove(TickHandler handler) override;

  // Null until Initialize has run.
  TickProcessor* processor() const { return _processor.get(); }

  void Initialize() override;
  void FixedUpdate() override;

 private:
  TickProcessor& Require();

  std::unique_ptr<TickProcessor> _processor;
};
