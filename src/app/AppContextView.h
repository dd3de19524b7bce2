#pragma once
// The component on the start scene's root object that brings the application to life:
// when its object awakes it creates the context (manual launch) and then launches it.

#include <memory>

#include "app/AppContext.h"
#include "engine/scene/Component.h"

class AppContextView : public engine::Component {
 public:
  void Awake() override;

  // Null until the object has awoken. The context lives as long as this component.
  AppContext* context() const { return _context.get(); }

 private:
  std::unique_ptr<AppContext> _context;
};
