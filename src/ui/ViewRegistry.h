#pragma once
// The screens by key: definitions registered at start-up and the instances made from them.

#include <string>

#include "ui/PanelKeys.h"
#include "ui/ViewDefinition.h"

class BasedView;

class ViewRegistry {
 public:
  virtual ~ViewRegistry() = default;

  // Puts an instance in the cache; it serves every later opening of the key.
  virtual void AddView(PanelKeys name, BasedView* view) = 0;
  // A later definition of the same key replaces the earlier one.
  virtual void AddViewDef(PanelKeys name, ViewType type) = 0;
  virtual void AddViewDef(PanelKeys name, ViewType type, std::string templatePath) = 0;
  virtual void AddViewDef(PanelKeys name, ViewType type, ViewDefinition::TemplateObject templateObject) = 0;

  template <class V>
  void AddViewDef(PanelKeys name, std::string templatePath) {
    AddViewDef(name, ViewType::Of<V>(), std::move(templatePath));
  }
};
