#pragma once
// The environment's source list. Sources are compared by identity: two distinct sources
// may share a name, and re-adding the same object moves it instead of duplicating it.

#include <memory>
#include <string>
#include <vector>

#include "env/PropertySources.h"

class MutablePropertySources : public PropertySources {
 public:
  void AddFirst(SourcePtr source);
  void AddLast(SourcePtr source);

  bool Contains(const std::string& name) const override;
  SourcePtr Get(const std::string& name) const override;
  const std::vector<SourcePtr>& Items() const override { return _propertySourceList; }

 private:
  void Remove(const SourcePtr& source);

  std::vector<SourcePtr> _propertySourceList;
};
