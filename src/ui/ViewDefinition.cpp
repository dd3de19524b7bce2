/*
 * Reads the template by the form it is held in, so at most one of the two getters yields
 * something.
 */
#include "ui/ViewDefinition.h"

std::optional<std::string> ViewDefinition::templatePath() const {
  if (const auto* path = std::get_if<std::string>(&_template)) return *path;
  return std::nullopt;
}

ViewDefinition::TemplateObject ViewDefinition::templateObject() const {
  if (const auto* builder = std::get_if<TemplateObject>(&_template)) return *builder;
  return {};
}
