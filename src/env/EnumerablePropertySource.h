#pragma once
// A property source that can list its keys, which is what the dump needs.

#include <string>
#include <vector>

#include "env/PropertySource.h"

class EnumerablePropertySource : public PropertySource {
 public:
  using PropertySource::PropertySource;

  // Every key of the source, in the source's own order.
  virtual std::vector<std::string> GetPropertyNames() const = 0;
};
