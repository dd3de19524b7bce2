#pragma once
// An ordered sequence of property sources; the first is consulted first.

#include <memory>
#include <string>
#include <vector>

#include "env/PropertySource.h"

class PropertySources {
 public:
  using SourcePtr = std::shared_ptr<PropertySource>;

  virtual ~PropertySources() = default;

  virtual bool Contains(const std::string& name) const = 0;
  // The first source of that name, or null.
  virtual SourcePtr Get(const std::string& name) const = 0;
  virtual const std::vector<SourcePtr>& Items() const = 0;

  auto begin() const { return Items().begin(); }
  auto end() const { return Items().end(); }
  size_t Size() const { return Items().size(); }
};
