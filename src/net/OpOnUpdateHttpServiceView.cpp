/*
 * Passes each frame's update on to a TickProcessor, which runs the added handlers at a step of
 * kTickSeconds. Initialize creates the processor; before that, Add and Remove throw while Update
 * does nothing.
 */
#include "net/OpOnUpdateHttpServiceView.h"

#include <stdexcept>

#include "engine/services/Services.h"

OpOnUpdateHttpServiceView* OpOnUpdateHttpServiceView::Registered() {
  // MonoSingleton keeps the one instance with the engine's services.
  engine::Services* services = engine::Services::Current();
  // Null without a current engine or a registered host, so callers have to check the result, as
  // the channel's destructor does.
  return services ? services->Find<OpOnUpdateHttpServiceView>() : nullptr;
}

void OpOnUpdateHttpServiceView::Initialize() {
  _processor = std::make_unique<TickProcessor>();
  _processor->SetTickDeltaTime(kTickSeconds);
}

void OpOnUpdateHttpServiceView::Destroy() {}

void OpOnUpdateHttpServiceView::Update() {
  if (_processor) _processor->OnUpdate();
}

void OpOnUpdateHttpServiceView::Add(TickHandler handler) {
  if (!_processor) throw std::logic_error("OpOnUpdateHttpServiceView: not the registered instance");
  _processor->Add(std::move(handler));
}

void OpOnUpdateHttpServiceView::Remove(TickHandler handler) {
  if (!_processor) throw std::logic_error("OpOnUpdateHttpServiceView: not the registered instance");
  _processor->Remove(std::move(handler));
}
