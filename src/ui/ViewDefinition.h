#pragma once
// What the view registry knows of one screen: its key, its view class and its template,
// given either as a resource path or as a template builder of its own.

#include <functional>
#include <optional>
#include <string>
#include <typeindex>
#include <variant>

#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "ui/PanelKeys.h"
#include "util/TypeName.h"

class BasedView;

// A view class as a value: C++ cannot look components up by a runtime type, so the class
// carries its own search.
struct ViewType {
  std::type_index id{typeid(void)};
  std::string name;
  // The first view of the class on the object or below it, inactive objects included.
  std::function<BasedView*(engine::GameObject&)> findIn;

  template <class V>
  static ViewType Of() {
    return {typeid(V), zub::ShortTypeName<V>(),
            [](engine::GameObject& object) -> BasedView* { return object.GetComponentInChildren<V>(true); }};
  }
};

class ViewDefinition {
 public:
  using TemplateObject = engine::Resources::TemplateBuilder;

  ViewDefinition(PanelKeys name, ViewType type) : _name(name), _type(std::move(type)) {}
  ViewDefinition(PanelKeys name, ViewType type, std::string templatePath)
      : _name(name), _type(std::move(type)), _template(std::move(templatePath)) {}
  ViewDefinition(PanelKeys name, ViewType type, TemplateObject templateObject)
      : _name(name), _type(std::move(type)), _template(std::move(templateObject)) {}

  PanelKeys name() const { return _name; }
  const ViewType& type() const { return _type; }
  // Each is empty unless the template was given in that form.
  std::optional<std::string> templatePath() const;
  TemplateObject templateObject() const;

 private:
  PanelKeys _name;
  ViewType _type;
  std::variant<std::monostate, std::string, TemplateObject> _template;
};
