/*
 * Wraps a TickProcessor that is created in Initialize, which MonoSingleton::Awake skips for a
 * duplicate; a duplicate therefore ignores fixed steps, and its Add and Remove throw.
 */
#include "runtime/StepTickProcessor.h"

#include <stdexcept>

void StepTickProcessor::Initialize() { _processor = std::make_unique<TickProcessor>(); }

void StepTickProcessor::FixedUpdate() {
  if (_processor) _processor->OnUpdate();
}

void StepTickProcessor::Add(TickHandler handler) { Require().Add(std::move(handler)); }
void StepTickProcessor::Remove(TickHandler handler) { Require().Remove(std::move(handler)); }

TickProcessor& StepTickProcessor::Require() {
  if (!_processor) throw std::logic_error("StepTickProcessor: not the registered instance");
  return *_processor;
}
