#include "net/OpOnUpdateHttpServiceView.h"

#include <stdexcept>

void OpOnUpdateHttpServiceView::Initialize() {
  _processor = std::make_unique<TickProcessor>();
  _processor->SetTickDeltaTime(kTickSeconds);
  _registered = this;
}

void OpOnUpdateHttpServiceView::Destroy() {
  if (_registered == this) _registered = nullptr;
}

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
